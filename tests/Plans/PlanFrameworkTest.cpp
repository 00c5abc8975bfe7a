/*
 * Runs the three role plans through their shared base interface, then through the agent cycle that
 * picks one by uniform number. The roles keep their progress in static members that outlive the
 * plan objects, so every run starts from a reset and the checks read those statics afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Agent/AgentModel.h"
#include "Commands/Command.h"
#include "Plans/DefencePlan.h"
#include "Plans/GoalKeeperPlan.h"
#include "Plans/OffensePlan.h"
#include "Plans/PlanTestSupport.h"

namespace {

// Names pass through getName and setName, apart from the role statics; every plan is finished
// with rate 0, before and after it decides; the command a role chose outlives its plan.
TEST(PlanFrameworkTest, NameRateFinishedAndCommand) {
    plantest::resetSharedState();
    plantest::World world;
    world.see(1, -2, 0.5, 0, 3, 1);
    BasicPlan basic("Basic", &world.model());
    AdvancePlan* roles[] = {new GoalKeeperPlan("Goalie", &world.model()), new DefencePlan("Defence", &world.model()),
                            new OffensePlan("Offense", &world.model())};
    // Both pointers name the same object; a null role marks the basic plan, which lives on the
    // stack and must not be deleted.
    struct Case {
        BasicPlan* plan;
        AdvancePlan* role;
        char const* name;
    } const cases[] = {
        {&basic, nullptr, "Basic"}, {roles[0], roles[0], "Goalie"}, {roles[1], roles[1], "Defence"},
        {roles[2], roles[2], "Offense"}};
    for (Case const& c : cases) {
        EXPECT_EQ(c.plan->getName(), c.name);
        EXPECT_TRUE(c.plan->isFinished()) << c.name;
        EXPECT_EQ(c.plan->successRate(), 0.0f) << c.name;
        c.plan->decide();
        EXPECT_TRUE(c.plan->isFinished()) << c.name;
        EXPECT_EQ(c.plan->successRate(), 0.0f) << c.name;
        EXPECT_EQ(c.plan->getName(), c.name);
        c.plan->setName("Other");
        EXPECT_EQ(c.plan->getName(), "Other");
        if (c.role == nullptr)
            continue;
        std::unique_ptr<Command> command(c.role->getCommand());
        ASSERT_NE(command, nullptr) << c.name;
        // The plan goes first, so the next line would read freed memory if the command still
        // belonged to it. The plan pointer dangles from here on.
        delete c.role;
        EXPECT_FALSE(command->toString().empty()) << c.name;
    }
    // The ball at x 3 is past the keeper's dive bound, -5 on side 1 and 5 on side 2, hence the
    // side step. Offense stays unnamed because its first cycle only plays the opening motion.
    EXPECT_EQ(GoalKeeperPlan::name, "sideWalk");
    EXPECT_EQ(OffensePlan::name, "");
    EXPECT_FALSE(GoalKeeperPlan::first);
    EXPECT_FALSE(DefencePlan::first);
    EXPECT_FALSE(OffensePlan::first);
}

// The agent cycle builds the plan of the uniform number: the first cycle in play clears that role's
// "first" only.
TEST(PlanFrameworkTest, EachUniformNumberBuildsItsRole) {
    struct Case {
        int number;
        bool goalKeeperFirst;
        bool defenceFirst;
        bool offenseFirst;
    } const cases[] = {{1, false, true, true}, {2, true, false, true}, {3, true, true, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.number);
        // Without this, the flag cleared for number 1 would still be false in the row for number
        // 2, which expects true.
        plantest::resetSharedState();
        plantest::World world;
        world.see(1, -2, 0.5, 0, 3, 1);
        AgentModel agent;
        std::unique_ptr<Command> command(agent.planAct(c.number, &world.model()));
        EXPECT_NE(command, nullptr);
        EXPECT_EQ(GoalKeeperPlan::first, c.goalKeeperFirst);
        EXPECT_EQ(DefencePlan::first, c.defenceFirst);
        EXPECT_EQ(OffensePlan::first, c.offenseFirst);
    }
}

}  // namespace
