#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "Actions/BasicDash.h"
#include "Actions/BasicTurn.h"
#include "Commands/Command.h"
#include "Skills/ConfigSkill.h"
#include "Skills/SkillFixture.h"
#include "Utilities/BasicCMath.h"
#include "Utilities/Config.h"
#include "Utilities/Debugger.h"
#include "Utilities/Logger.h"
#include "World/SeeFixture.h"
#include "World/WorldModel.h"
#include "World/WorldTestSupport.h"

namespace
{

const double pi = 3.141592653589793;

// The replay requests that a log shows.
int requests(std::string const& text)
{
    int n = 0;
    for (size_t at = text.find("mCurrentSkillName : "); at != std::string::npos;
         at = text.find("mCurrentSkillName : ", at + 1))
        ++n;
    return n;
}

// What a walk construction leaves behind in the statics.
struct Outcome
{
    std::string walkSkill;
    unsigned int counter;
    bool turning;
    std::string turnSkill;
    float doAngle;
    float successRate;
};

std::ostream& operator<<(std::ostream& os, Outcome const& o)
{
    return os << "{" << o.walkSkill << ", counter " << o.counter << ", turning " << o.turning << ", "
              << o.turnSkill << ", doAngle " << o.doAngle << ", success " << o.successRate << "}";
}

bool operator==(Outcome const& a, Outcome const& b)
{
    return a.walkSkill == b.walkSkill && a.counter == b.counter && a.turning == b.turning &&
           a.turnSkill == b.turnSkill && a.doAngle == b.doAngle && a.successRate == b.successRate;
}

// A world model whose robot stands in a pose that matches no skill step, so that the step counter
// moves only where the walk sets it; the walk and turn statics start idle with the first decision
// taken. "Main" is captured while the test runs.
class WalkTest : public testing::Test
{
protected:
    WalkTest() : mainText(), aside({"Main", "MainOff"}), last(&rest)
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(skilltest::ensureSkillDatabase()) << "the skill database was made before ensureSkillDatabase()";
        worldtest::prepare();
        version = server()["Version"].asString();
        Debugger::logStreams()->getStreams()["Main"] = new LogStream(&mainText, nullptr);
        self().setLastCommand(&last);
        self().getBody()->getLeftArm().getHingeJoint(0).setJointAlphaValue(123.0f);
        resetStatics(true);
    }

    void TearDown() override
    {
        server().add("Version", version);
        clearKeptTurnAngle();
        resetStatics(false);
    }

    // The kept turn angle is local to the walk's constructor: a turn completed facing the target
    // sets it to 0, as a fresh process has it, so that later tests' first walks do not turn. A first
    // decision 90 degrees off at 1 m then walks.
    void clearKeptTurnAngle()
    {
        resetStatics(true);
        place(0, 0, 0);
        walkPlayer("Stop", true);
        finishedTurn();
        walk(math::Point(1, 0, 0));
        resetStatics(false);
        EXPECT_EQ((Outcome{"Walk", 0, false, "@", 0, 0}), walk(math::Point(0, 1, 0)))
            << "a turn angle is kept";
        command.reset();
    }

    static ConfigGroup& server()
    {
        Config config;
        return config["ServerInitialize"]["Server"];
    }

    static void resetStatics(bool firstTaken)
    {
        DashNormalGotoPoint::isAction = false;
        DashNormalGotoPoint::finished = false;
        DashNormalGotoPoint::firstFinished = firstTaken;
        DashNormalGotoPoint::turnAngle = TurnAngle();
        BasicDash::configSkill.setCurrentSkillName("@");
        BasicDash::configSkill.setFinishedSkill(false);
        resetTurn();
        BasicDash::configSkill.setCurrentConfigStepNumber(0);
    }

    static void resetTurn()
    {
        BasicTurn::doAngle = 0.0f;
        BasicTurn::turnAngle = 0.0f;
        BasicTurn::configSkill.setCurrentSkillName("@");
        BasicTurn::configSkill.setFinishedSkill(false);
    }

    Self& self() { return *world.getSelf(); }

    // The walk player as one request of the skill leaves it, then with the finished flag given, and
    // the step counter at the given step.
    void walkPlayer(std::string const& skill, bool finished, unsigned int counter = 1)
    {
        BasicDash::configSkill.setCurrentConfigStepNumber(0);
        BasicDash::configSkill.getConfigCommandSkill(skill, &world);
        BasicDash::configSkill.setFinishedSkill(finished);
        BasicDash::configSkill.setCurrentConfigStepNumber(counter);
    }

    // The turn kept by the walk reports its "Stop" completed, as on the cycle after it completed.
    void finishedTurn()
    {
        BasicTurn::configSkill.setCurrentConfigStepNumber(0);
        BasicTurn::configSkill.getConfigCommandSkill("Stop", &world);
        BasicTurn::configSkill.setFinishedSkill(true);
        DashNormalGotoPoint::turnAngle = TurnAngle(BasicTurn::doAngle, world, 0.0f, true);
        ASSERT_TRUE(DashNormalGotoPoint::turnAngle.isFinished());
        DashNormalGotoPoint::isAction = true;
    }

    void place(float x, float y, float bodyDirection)
    {
        self().setPosition(math::Vector3<float>(x, y, 0.0f));
        self().setBodyDirection(bodyDirection);
    }

    // The point at the distance and the angle (degrees, counter-clockwise) from the body direction.
    math::Point toward(double distance, double degrees) const
    {
        math::Vector3<float> p = world.getSelf()->getPosition();
        double a = (world.getSelf()->getBodyDirection() + degrees) / 180.0 * pi;
        return math::Point(static_cast<float>(p.x + distance * std::cos(a)),
                           static_cast<float>(p.y + distance * std::sin(a)), 0.0f);
    }

    // One construction; the test owns its command.
    Outcome walk(math::Point const& target, bool discard = false)
    {
        DashNormalGotoPoint dash(target, world, discard);
        command.reset(dash.getCommand());
        return outcome(dash.getSuccessRate());
    }

    static Outcome outcome(float successRate)
    {
        return Outcome{BasicDash::configSkill.getCurrentSkillName(), BasicDash::configSkill.getCurrentConfigStepNumber(),
                       DashNormalGotoPoint::isAction, BasicTurn::configSkill.getCurrentSkillName(),
                       BasicTurn::doAngle, successRate};
    }

    std::string log() const { return mainText.str(); }

    bool firstConstructionWalks()
    {
        DashNormalGotoPoint::firstFinished = false;
        place(0, 0, 0);
        BasicDash::configSkill.setCurrentConfigStepNumber(4);
        Outcome got = walk(math::Point(-10, 0, 0));
        std::cerr << got << std::endl;
        return got == Outcome{"Walk", 4, false, "@", 0, 0} && command != nullptr && DashNormalGotoPoint::firstFinished;
    }

    std::ostringstream mainText;
    worldtest::StreamsAside aside;
    std::string version;
    WorldModel world;
    Body rest;
    Command last;
    std::unique_ptr<Command> command;
};

// The later decision, after the walk player's skill completed (counter at 1 before), with the
// debug line of its branch.
TEST_F(WalkTest, LaterDecision)
{
    struct Case
    {
        const char* what;
        double distance;
        double degrees;
        const char* completed;
        Outcome expected;
        const char* line;
    };
    const Case cases[] = {
        {"stopped within reach", 0.2, 0, "Stop", {"Stop", 1, false, "@", 0, 100}, "Walk Angle Else : \nWalk Angle Else if 1 : \n"},
        {"walking into reach", 0.2, 0, "Walk", {"Stop", 0, false, "@", 0, 0}, "Walk Angle Else : \nWalk Angle Else if 2 : \n"},
        {"sideways offset within 0.2", 0.45, 20, "Stop", {"ShortWalk", 0, false, "@", 0, 0}, "WWALAK : \n"},
        {"walk goes on in its loop", 3, 5, "Walk", {"Walk", 5, false, "@", 0, 0}, "WWALAK : \n"},
        {"short walk follows the walk", 0.45, 0, "Walk", {"ShortWalk", 0, false, "@", 0, 0}, "WWALAK : \n"},
        {"short walk off the heading turns at once", 0.45, 60, "Walk", {"Walk", 0, true, "TurnLeft40", -40, 0},
         " turn angle ; 60 body dir : (0.866025, 0.5, 0)target : ("},
        {"walking off the heading stops first", 3, 120, "Walk", {"Stop", 0, false, "@", 0, 0},
         "Stop in turn : abs : 120 minTurnAngle : 15\nWalk Angle Else if 2 : \n"},
        {"stopped, turns left at most 40", 3, 120, "Stop", {"Stop", 0, true, "TurnLeft40", -40, 0},
         "Stop in turn : abs : 120 minTurnAngle : 15\nGGGGGGGGGGGGGGGGGGGGGGGGGG 40\n"},
        {"stopped, turns right by 25", 1, -25, "Stop", {"Stop", 0, true, "TurnRight25", 25, 0},
         "GGGGGGGGGGGGGGGGGGGGGGGGGG -25\n"},
        {"stopped, turns right at most 40", 3, -100, "Stop", {"Stop", 0, true, "TurnRight40", 40, 0},
         "GGGGGGGGGGGGGGGGGGGGGGGGGG -40\n"},
        {"behind has no sideways offset", 0.35, 175, "Stop", {"Stop", 0, true, "TurnLeft40", -40, 0}, " D: 100\n"},
        {"short walk with the target behind stops", 0.35, 175, "ShortWalk", {"Stop", 0, false, "@", 0, 0},
         "Walk Angle Else if 2 : \n"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        resetStatics(true);
        place(1.0f, -2.0f, 30.0f);
        walkPlayer(c.completed, true);
        mainText.str("");
        EXPECT_EQ(c.expected, walk(toward(c.distance, c.degrees)));
        ASSERT_NE(nullptr, command);
        // The turn step's command has gone to the caller: the kept turn holds none.
        EXPECT_EQ(nullptr, DashNormalGotoPoint::turnAngle.getCommand());
        EXPECT_EQ(0u, log().find("getBodyDirection : 30\nBodyDir: (0.866025, 0.5, 0)\nBB : ")) << log();
        EXPECT_NE(std::string::npos, log().find(" DIST: ")) << log();
        EXPECT_NE(std::string::npos, log().find(c.line)) << log();
        EXPECT_EQ(1, requests(log()));
    }
}

// Every threshold, exactly at it and one float below it.
TEST_F(WalkTest, DistanceThresholds)
{
    struct Case
    {
        float distance;
        float bodyDirection;
        Outcome expected;
    };
    const Case cases[] = {
        {0.3f, 0, {"ShortWalk", 0, false, "@", 0, 0}},
        {std::nextafter(0.3f, 0.0f), 0, {"Stop", 1, false, "@", 0, 100}},
        {0.5f, 0, {"Walk", 0, false, "@", 0, 0}},
        {std::nextafter(0.5f, 0.0f), 0, {"ShortWalk", 0, false, "@", 0, 0}},
        // 12 degrees off: within 15 from 2.5 on, outside 10 below it
        {2.5f, -12, {"Walk", 0, false, "@", 0, 0}},
        {std::nextafter(2.5f, 0.0f), -12, {"Stop", 0, true, "TurnLeft10", -10, 0}},
        // 20 degrees off: within 30 from 5 on, outside 15 below it
        {5.0f, -20, {"Walk", 0, false, "@", 0, 0}},
        {std::nextafter(5.0f, 0.0f), -20, {"Stop", 0, true, "TurnLeft15", -15, 0}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.distance << " at body direction " << c.bodyDirection);
        ASSERT_EQ(c.distance, math::Vector3<float>(c.distance, 0, 0).length());
        resetStatics(true);
        place(0, 0, c.bodyDirection);
        walkPlayer("Stop", true);
        EXPECT_EQ(c.expected, walk(math::Point(c.distance, 0, 0)));
    }
}

// A heading error of exactly the tolerance walks; the next one above it does not. The robot faces
// -x, where the heading error's steps are fine enough to meet 10 degrees exactly.
TEST_F(WalkTest, HeadingErrorAtTheTolerance)
{
    const math::Vector3<float> facing(-1.0f, static_cast<float>(std::sin(pi)), 0), origin(0, 0, 0);
    auto degrees = [&](float y) {
        return math::getDegree<float>(facing, origin, math::Vector3<float>(-1.97f, y, 0)) * 57.2957763671875f;
    };
    float y = -1.97f * static_cast<float>(std::tan(10.0 / 180.0 * pi));
    for (int i = 0; i < 1000 && degrees(y) != 10.0f; ++i)
        y = std::nextafter(y, degrees(y) < 10.0f ? -1.0f : 0.0f);
    ASSERT_EQ(10.0f, degrees(y));
    float above = y;
    while (degrees(above) == 10.0f)
        above = std::nextafter(above, -1.0f);

    place(0, 0, 180);
    walkPlayer("Stop", true);
    EXPECT_EQ((Outcome{"Walk", 0, false, "@", 0, 0}), walk(math::Point(-1.97f, y, 0)));
    resetStatics(true);
    walkPlayer("Stop", true);
    EXPECT_EQ((Outcome{"Stop", 0, true, "TurnLeft10", -10, 0}), walk(math::Point(-1.97f, above, 0)));
}

// The sideways bound is the double 0.2: an offset of the float nearest 0.2 lies above it and turns,
// the float below it walks. About 11.5 degrees off at 1 m, outside the heading tolerance 10; the
// robot faces -x, where the offset's steps meet 0.2 exactly.
TEST_F(WalkTest, LateralOffsetBound)
{
    const math::Vector3<float> facing(-1.0f, static_cast<float>(std::sin(pi)), 0), origin(0, 0, 0);
    auto offset = [&](float y) {
        math::Vector3<float> v(-0.98f, y, 0);
        return v.length() * std::sin(math::getDegree<float>(facing, origin, v));
    };
    float y = -0.2f;
    for (int i = 0; i < 1000 && offset(y) != 0.2f; ++i)
        y = std::nextafter(y, offset(y) < 0.2f ? -1.0f : 0.0f);
    ASSERT_EQ(0.2f, offset(y));
    float below = y;
    while (offset(below) >= 0.2f)
        below = std::nextafter(below, 0.0f);

    place(0, 0, 180);
    walkPlayer("Stop", true);
    EXPECT_EQ((Outcome{"Stop", 0, true, "TurnLeft10", -10, 0}), walk(math::Point(-0.98f, y, 0)));
    resetStatics(true);
    walkPlayer("Stop", true);
    EXPECT_EQ((Outcome{"Walk", 0, false, "@", 0, 0}), walk(math::Point(-0.98f, below, 0)));
}

// A heading error of the float nearest a quarter turn lies above the double quarter turn: the target
// counts as behind, with the sideways offset 100.
TEST_F(WalkTest, QuarterTurnOffCountsAsBehind)
{
    const math::Vector3<float> facing(-1.0f, static_cast<float>(std::sin(pi)), 0), origin(0, 0, 0);
    ASSERT_EQ(1.5707963705062866f, math::getDegree<float>(facing, origin, math::Vector3<float>(0, -1, 0)));
    place(0, 0, 180);
    walkPlayer("Stop", true);
    walk(math::Point(0, -1, 0));
    EXPECT_NE(std::string::npos, log().find("TargetD: 1 D: 100\n")) << log();
}

// "6.0.0" steers by the negated localised heading, any other version by the body direction.
TEST_F(WalkTest, BodyDirectionSourceFollowsTheVersion)
{
    struct Case
    {
        const char* version;
        float bodyDirection;
        float heading;
        const char* bodyDir;
        Outcome expected;
    };
    const float quarter = 1.5707963705062866f;
    const Case cases[] = {
        {"0.7", 90, quarter, "BodyDir: (6.12323e-17, 1, 0)", {"Walk", 5, false, "@", 0, 0}},
        {"6.0", 90, quarter, "BodyDir: (6.12323e-17, 1, 0)", {"Walk", 5, false, "@", 0, 0}},
        {"6.0.0", 90, quarter, "BodyDir: (-4.37114e-08, -1, 0)", {"Stop", 0, false, "@", 0, 0}},
        {"6.0.0", -90, -quarter, "BodyDir: (-4.37114e-08, 1, 0)", {"Walk", 5, false, "@", 0, 0}},
        {"6.0.0", 0, 0.5f, "BodyDir: (0.877583, -0.479426, 0)", {"Stop", 0, false, "@", 0, 0}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.bodyDirection << " " << c.heading);
        resetStatics(true);
        server().add("Version", c.version);
        place(0, 0, c.bodyDirection);
        self().setPolarPosition(math::Vector3<float>(c.heading, 0, 0));
        walkPlayer("Walk", true);
        mainText.str("");
        EXPECT_EQ(c.expected, walk(math::Point(0, 3, 0)));
        EXPECT_NE(std::string::npos, log().find(std::string(c.bodyDir) + "\n")) << log();
    }
}

TEST_F(WalkTest, ContinuationDecidesNothing)
{
    place(0, 0, 0);
    // A walk skill still playing goes on where it is, wherever the target lies.
    walkPlayer("Walk", false, 3);
    EXPECT_EQ((Outcome{"Walk", 3, false, "@", 0, 0}), walk(math::Point(-3, 0, 0)));
    EXPECT_NE(nullptr, command);
    EXPECT_EQ(std::string::npos, log().find(" DIST: "));

    // A turn in progress is built again with the same angle until it completes.
    walkPlayer("Stop", true);
    EXPECT_EQ((Outcome{"Stop", 0, true, "TurnLeft40", -40, 0}), walk(math::Point(-3, 1, 0)));
    BasicTurn::configSkill.setCurrentConfigStepNumber(4);
    mainText.str("");
    EXPECT_EQ((Outcome{"Stop", 4, true, "TurnLeft40", -40, 0}), walk(math::Point(3, 0, 0)));
    EXPECT_NE(nullptr, command);
    EXPECT_EQ(nullptr, DashNormalGotoPoint::turnAngle.getCommand());
    EXPECT_EQ(std::string::npos, log().find(" DIST: "));

    // Cleared from outside, the turn gives way to the walk player, whose "Stop" had completed.
    {
        DashNormalGotoPoint dash(math::Point(3, 0, 0), world, true);
        EXPECT_TRUE(dash.isActionBoolean());
        EXPECT_EQ(nullptr, dash.getCommand());
        dash.setActionBoolean(false);
        EXPECT_FALSE(dash.isActionBoolean());
    }
    EXPECT_EQ((Outcome{"Walk", 0, false, "TurnLeft40", -40, 0}), walk(math::Point(3, 0, 0)));
}

TEST_F(WalkTest, FinishedFlagIsRecomputedFirst)
{
    place(0, 0, 0);
    walkPlayer("Walk", false, 3);
    DashNormalGotoPoint first(math::Point(-3, 0, 0), world, true);
    EXPECT_FALSE(first.isFinishedBoolean());
    EXPECT_FALSE(first.isFinished());
    EXPECT_FALSE(first.isCurrentSkillFinished());

    // The walk skill completes: setFinishedBoolean(false) does not hold the decision back.
    BasicDash::configSkill.setFinishedSkill(true);
    EXPECT_TRUE(first.isCurrentSkillFinished());
    first.setFinishedBoolean(false);
    EXPECT_EQ((Outcome{"Stop", 0, false, "@", 0, 0}), walk(math::Point(-3, 0, 0)));
    EXPECT_TRUE(first.isFinishedBoolean());

    // Nor does setFinishedBoolean(true) make a decision while "Stop" plays.
    first.setFinishedBoolean(true);
    BasicDash::configSkill.setCurrentConfigStepNumber(1);
    mainText.str("");
    EXPECT_EQ((Outcome{"Stop", 1, false, "@", 0, 0}), walk(math::Point(-3, 0, 0)));
    EXPECT_EQ(std::string::npos, log().find(" DIST: "));
}

// The first decision tests the turn angle kept from earlier constructions, not the fresh heading:
// after a started turn the signed heading error, after a completed turn the unsigned angle to the
// target.
TEST_F(WalkTest, FirstDecisionTestsTheKeptTurnAngle)
{
    place(2, 1, -45);
    walkPlayer("Stop", true);
    EXPECT_EQ((Outcome{"Stop", 0, true, "TurnRight25", 25, 0}), walk(toward(1, -25)));

    struct Step
    {
        const char* what;
        bool first;
        bool completeTurn;
        double distance;
        double degrees;
        Outcome expected;
        const char* line;
    };
    const Step steps[] = {
        {"kept -25 outside 10", true, false, 1, 40, {"Stop", 0, true, "TurnRight25", 25, 0}, "LLL : "},
        {"turn completes 20 clockwise", false, true, 0.55, -20, {"Walk", 0, false, "@", 0, 0}, "WWALAK : "},
        {"kept 20 outside 10", true, false, 1, 40, {"Walk", 0, true, "TurnLeft15", -15, 0}, "LLL : "},
        {"close enough to stop", true, false, 0.2, 40, {"Stop", 0, false, "@", 0, 0}, " PPP : "},
        {"kept 20 within 30, behind", true, false, 6, 170, {"Walk", 0, false, "@", 0, 0}, "BodyDir"},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.what);
        if (step.completeTurn)
            finishedTurn();
        if (step.first)
        {
            resetTurn();
            DashNormalGotoPoint::firstFinished = false;
        }
        mainText.str("");
        EXPECT_EQ(step.expected, walk(toward(step.distance, step.degrees)));
        EXPECT_TRUE(DashNormalGotoPoint::firstFinished);
        EXPECT_NE(std::string::npos, log().find(step.line)) << log();
    }
}

// A turn completed facing the target keeps the angle 0, so that a first decision walks: at -176
// degrees, where the cosine of the angle to the target rounds to just above 1, and standing on the
// target, where it is 0/0. A kept angle that is not a number would turn for ever.
TEST_F(WalkTest, TurnCompletedFacingTheTargetKeepsNoAngle)
{
    const double r = -176 / 180.0 * pi;
    const struct
    {
        const char* what;
        math::Point target;
        Outcome afterTurn;
    } cases[] = {
        {"1 m ahead", math::Point(static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r)), 0),
         {"Walk", 0, false, "@", 0, 0}},
        {"on the target", math::Point(0, 0, 0), {"Stop", 0, false, "@", 0, 100}},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        resetStatics(true);
        place(0, 0, -176);
        walkPlayer("Stop", true);
        finishedTurn();
        EXPECT_EQ(c.afterTurn, walk(c.target));
        DashNormalGotoPoint::firstFinished = false;
        EXPECT_EQ((Outcome{"Walk", 0, false, "@", 0, 0}), walk(toward(1, 40)));
    }
}

// One walk through its modes, cycle by cycle: stop, turn step, the turn's own "Stop", cleared turn
// and a further turn, then walking once the target lies ahead.
TEST_F(WalkTest, TurnLastsAcrossCycles)
{
    place(0, 0, 0);
    const math::Point target = toward(3, 120);
    walkPlayer("Walk", true);
    EXPECT_EQ((Outcome{"Stop", 0, false, "@", 0, 0}), walk(target)) << "walking: stop first";
    EXPECT_EQ((Outcome{"Stop", 0, false, "@", 0, 0}), walk(target)) << "stopping";
    BasicDash::configSkill.setFinishedSkill(true);
    EXPECT_EQ((Outcome{"Stop", 0, true, "TurnLeft40", -40, 0}), walk(target)) << "stopped: turn";
    EXPECT_EQ((Outcome{"Stop", 0, true, "TurnLeft40", -40, 0}), walk(target)) << "turn step playing";
    BasicTurn::configSkill.setFinishedSkill(true);
    EXPECT_EQ((Outcome{"Stop", 0, true, "Stop", -40, 0}), walk(target)) << "turn step done";
    BasicTurn::configSkill.setFinishedSkill(true);
    EXPECT_EQ((Outcome{"Stop", 0, true, "Stop", -40, 0}), walk(target)) << "turn's stop done";
    EXPECT_TRUE(DashNormalGotoPoint::turnAngle.isFinished());

    place(0, 0, 40);
    mainText.str("");
    EXPECT_EQ((Outcome{"Stop", 0, true, "TurnLeft40", -40, 0}), walk(target)) << "cleared, turns again";
    EXPECT_NE(std::string::npos, log().find("GGGGGGGGGGGGGGGGGGGGGGGGGG 40\n")) << log();
    EXPECT_FALSE(DashNormalGotoPoint::turnAngle.isFinished());

    place(0, 0, 120);
    finishedTurn();
    EXPECT_EQ((Outcome{"Walk", 0, false, "@", 0, 0}), walk(target)) << "facing the target: walk";
    EXPECT_EQ((Outcome{"Walk", 0, false, "@", 0, 0}), walk(target)) << "walking";
}

// A discarding construction changes the statics as a keeping one does and leaves no command.
TEST_F(WalkTest, DiscardedCommand)
{
    struct Case
    {
        const char* completed;
        double distance;
        double degrees;
    };
    const Case cases[] = {{"Stop", 0.2, 0}, {"Stop", 3, 120}, {"Walk", 3, 0}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.completed << " " << c.distance << " " << c.degrees);
        Outcome kept, discarded;
        for (bool discard : {false, true})
        {
            resetStatics(true);
            place(0, 0, 0);
            walkPlayer(c.completed, true);
            DashNormalGotoPoint dash(toward(c.distance, c.degrees), world, discard);
            std::unique_ptr<Command> taken(dash.getCommand());
            EXPECT_EQ(discard, taken == nullptr);
            (discard ? discarded : kept) = outcome(dash.getSuccessRate());
            EXPECT_EQ(kept.successRate == 100.0f, dash.isFinished());
        }
        EXPECT_EQ(kept, discarded);
    }
}

// Position and body direction as the world model localises them from a See block.
TEST_F(WalkTest, SteersByTheLocalisedRobot)
{
    seefixture::Pose pose{-3.0, 1.0, 0.3, 0.5, 20.0};
    const seefixture::Field field = seefixture::shippedField();
    world.update(seefixture::message(1.0, pose, seefixture::seeBlock(pose, field, seefixture::allLandmarks())));
    ASSERT_NEAR(-3.0, self().getPosition().x, 0.05);
    ASSERT_NEAR(17.19, self().getBodyDirection(), 1.0);

    walkPlayer("Walk", true);
    EXPECT_EQ((Outcome{"Walk", 5, false, "@", 0, 0}), walk(math::Point(-3 + 4 * std::cos(0.3), 1 + 4 * std::sin(0.3), 0)));
    resetStatics(true);
    walkPlayer("Walk", true);
    EXPECT_EQ((Outcome{"Stop", 0, false, "@", 0, 0}), walk(math::Point(-3 - 4 * std::cos(0.3), 1 - 4 * std::sin(0.3), 0)));
}

class WalkToBallTest : public WalkTest
{
protected:
    void ball(float x, float y, float z)
    {
        world.getBall()->setPosition(math::Vector3<float>(x, y, z));
        world.getBall()->setRadius(0.04f);
    }

    // The target vectors of the walks that one construction ran.
    std::vector<std::string> walkToBall()
    {
        mainText.str("");
        DashNormalGotoBall dash(world, true);
        command.reset(dash.getCommand());
        EXPECT_FALSE(dash.isFinished());
        std::vector<std::string> targets;
        std::string text = log();
        const std::string key = "  TargetVector: ";
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
            targets.push_back(text.substr(at + key.size(), text.find('\n', at) - at - key.size()));
        return targets;
    }

    bool ballSideKept()
    {
        using Targets = std::vector<std::string>;
        place(3, 0, 0);
        ball(2.9f, 0.1f, 0.04f);
        walkPlayer("Stop", true);
        Targets before = walkToBall();
        place(0, 0, 0);
        ball(2, 1, 0.04f);
        walkPlayer("Walk", false);
        Targets ahead = walkToBall();
        place(3, 0, 0);
        ball(2.9f, 0.1f, 0.04f);
        walkPlayer("Stop", true);
        Targets after = walkToBall();
        for (Targets const* t : {&before, &ahead, &after})
        {
            for (std::string const& v : *t)
                std::cerr << v << " ";
            std::cerr << std::endl;
        }
        return before == Targets{"(-0.0999999, 0.1, 0.04)"} && ahead == Targets{"(2, 1.14, 0)"} &&
               after == (Targets{"(-0.0999999, 0.1, 0.04)", "(-0.2, 0.1, 0)"});
    }
};

TEST_F(WalkToBallTest, TargetBesideOrAtTheBall)
{
    using Targets = std::vector<std::string>;
    place(0, 0, 0);
    ball(2, 1, 0.04f);
    walkPlayer("Walk", false);
    EXPECT_EQ(Targets{"(2, 1.14, 0)"}, walkToBall()) << "ahead: beside the ball";
    EXPECT_NE(nullptr, command);

    place(3, 0, 0);
    EXPECT_EQ(Targets{"(-1, 1, 0.04)"}, walkToBall()) << "behind: the ball itself";
    EXPECT_NE(nullptr, command);

    place(2, 0, 0);
    EXPECT_EQ(Targets{}, walkToBall()) << "level: no walk";
    EXPECT_EQ(nullptr, command);

    // Reached beside the ball: a second walk, to just behind it, gives the command.
    place(0, 0, 0);
    ball(0.1f, 0.05f, 0.04f);
    walkPlayer("Stop", true);
    EXPECT_EQ((Targets{"(0.1, 0.19, 0)", "(1.49012e-09, 0.05, 0)"}), walkToBall());
    EXPECT_EQ(2, requests(log()));
    EXPECT_NE(nullptr, command);
    EXPECT_EQ((Outcome{"Stop", 1, false, "@", 0, 0}), outcome(0));
}

// The ball seen ahead once makes every later reached walk go on behind the ball.
TEST_F(WalkToBallTest, BallSeenAheadIsKept)
{
    std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(_exit(ballSideKept() ? 0 : 1), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

// In a fresh process the kept turn angle is 0: the first construction walks even with the target
// behind, and leaves the step counter where it is.
TEST_F(WalkTest, FirstConstructionOfTheProcessNeverTurns)
{
    std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(_exit(firstConstructionWalks() ? 0 : 1), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

} // namespace
