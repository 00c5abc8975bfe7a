/*
 * Puts the plan tests on known ground and feeds them a simulated world. The roles and actions keep
 * their state in statics, so resetSharedState() has to run before a test that counts on start
 * values. World turns a pose and a ball position into text messages for its world model, on which
 * a plan then decides. The step checks look the resulting command up in the skill database, by
 * pose or by address.
 */
#include "Plans/PlanTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

#include "Actions/BasicDash.h"
#include "Actions/BasicKick.h"
#include "Actions/BasicSideWalk.h"
#include "Actions/BasicStandUp.h"
#include "Actions/BasicStyle.h"
#include "Actions/BasicTurn.h"
#include "Actions/LeftDiv.h"
#include "Actions/RightDiv.h"
#include "Plans/DefencePlan.h"
#include "Plans/GoalKeeperPlan.h"
#include "Plans/OffensePlan.h"
#include "Skills/ConfigReader.h"
#include "Skills/SkillFixture.h"
#include "Utilities/Debugger.h"
#include "Utilities/Logger.h"
#include "World/SeeFixture.h"

namespace plantest {

void resetSharedState() {
    // ASSERT_TRUE leaves only this function: without the database the statics below keep their old
    // values, and the calling test goes on unless it checks for the failure.
    ASSERT_TRUE(skilltest::ensureSkillDatabase());
    worldtest::prepare();
    GoalKeeperPlan::first = true;
    GoalKeeperPlan::name = "";
    GoalKeeperPlan::mPoint = math::Point(0, 0, 0);
    DefencePlan::first = true;
    DefencePlan::name = "";
    DefencePlan::mPoint = math::Point(0, 0, 0);
    OffensePlan::first = true;
    OffensePlan::name = "";
    OffensePlan::mPoint = math::Point(0, 0, 0);
    for (ConfigSkill* player : {&BasicStyle::configSkill, &BasicKick::configSkill, &BasicSideWalk::configSkill,
                                &BasicStandUp::configSkill, &BasicTurn::configSkill,
                                &BasicDash::configSkill}) {
        player->setCurrentSkillName("@");
        player->setFinishedSkill(false);
    }
    // The players share one step counter, so setting it through one of them is enough.
    BasicStyle::configSkill.setCurrentConfigStepNumber(0);
    BasicKick::kickSide = "";
    BasicSideWalk::sideWalkSide = "";
    BasicSideWalk::firstFinished = false;
    BasicTurn::doAngle = 0;
    BasicTurn::turnAngle = 0;
    DashNormalGotoPoint::turnAngle = TurnAngle();
    DashNormalGotoPoint::isAction = false;
    DashNormalGotoPoint::finished = false;
    DashNormalGotoPoint::firstFinished = false;
    LeftDiv::time = -1.0f;
    RightDiv::time = -1.0f;
    // The wait clock is static in Command, so a wait begun in one test would otherwise run on into
    // the next.
    Command::setTime(-1.0f);
}

// The members are built in the order rest, blank, wm, so the model that is handed a pointer to
// blank is destroyed before it.
World::World() : blank(&rest) {
    wm.getSelf()->setLastCommand(&blank);
}

World::~World() {}

void World::side(int value) {
    if (value == 1)
        wm.update("(GS (team left))");
    else if (value == 2)
        wm.update("(GS (team right))");
}

void World::see(double now, double x, double y, double heading, double ballX, double ballY) {
    gravity(now, "0 0 9.81");
    seefixture::Pose const pose{x, y, heading, 0.5, 0};
    wm.update(seefixture::message(
        now, pose, seefixture::seeBlock(pose, seefixture::shippedField(), seefixture::allLandmarks(), ballX, ballY, 0.04)));
}

void World::fall(double now) {
    gravity(now, "0 9.81 0");
}

void World::gravity(double now, char const* reading) {
    // As many readings as the accelerometer's smoothing needs.
    std::ostringstream message;
    message << "(time (now " << now << "))(ACC (n torso) (a " << reading << "))";
    // The ten messages carry the same time, so they stand for one instant and not for ten cycles.
    for (int i = 0; i < 10; ++i)
        wm.update(message.str());
}

// Writes into the model directly, with no message and no new time, at the ball height see() uses.
void World::ball(float x, float y) {
    wm.getBall()->setPosition(math::Vector3<float>(x, y, 0.04f));
}

bool isStepOf(Command const* command, std::string const& skill) {
    ConfigSkillCommandDataBase const db = ConfigReader::instance()->getConfigSkillCommandDataBase();
    auto const found = db.find(skill);
    if (command == nullptr || found == db.end())
        return false;
    Body const pose = command->toBody();
    // Asked both ways, so a pose passes only when each body accepts the other within 0.001.
    for (Command const* step : found->second)
        if (pose.isequal(step->toBody(), 0.001f) && step->toBody().isequal(pose, 0.001f))
            return true;
    return false;
}

bool isDatabaseStep(Command const* command) {
    for (auto const& skill : ConfigReader::instance()->getConfigSkillCommandDataBase())
        for (Command const* step : skill.second)
            if (step == command)
                return true;
    return false;
}

// A clock started less than 1 s before now also holds the flag off, so the answer tells something
// only when now lies further than that from earlier starts.
bool waitClockStopped(float now) {
    Body body;
    Command probe(&body);
    probe.doWait(1.0f, now);
    return !probe.isSendCommand();
}

// out is declared before aside, so the buffer still exists when aside is destroyed.
MainCapture::MainCapture() : aside({"Main"}) {
    Debugger::logStreams()->getStreams()["Main"] = new LogStream(&out, nullptr);
}

// A last line without a line break counts too, and an empty start matches each line.
int MainCapture::lines(std::string const& start) const {
    std::istringstream in(out.str());
    int found = 0;
    for (std::string text; std::getline(in, text);)
        if (text.compare(0, start.size(), start) == 0)
            ++found;
    return found;
}

}  // namespace plantest
