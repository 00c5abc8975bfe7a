#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Commands/Command.h"
#include "Plans/DefencePlan.h"
#include "Plans/GoalKeeperPlan.h"
#include "Plans/OffensePlan.h"
#include "World/WorldModel.h"
#include "World/WorldTestSupport.h"

namespace {

// A plan's name passes through getName and setName; the role statics are apart from it.
TEST(PlanFrameworkTest, NameRateAndFinished) {
    worldtest::prepare();
    WorldModel wm;
    BasicPlan basic("Basic", &wm);
    GoalKeeperPlan goalie("Goalie", &wm);
    DefencePlan defence("Defence", &wm);
    OffensePlan offense("Offense", &wm);
    struct Case {
        BasicPlan* plan;
        char const* name;
    } const cases[] = {{&basic, "Basic"}, {&goalie, "Goalie"}, {&defence, "Defence"}, {&offense, "Offense"}};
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
    }
    for (AdvancePlan* plan : {static_cast<AdvancePlan*>(&goalie), static_cast<AdvancePlan*>(&defence),
                              static_cast<AdvancePlan*>(&offense)})
        delete plan->getCommand();
}

}  // namespace
