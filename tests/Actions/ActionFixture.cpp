/*
 * Drives a real WorldModel from a simulated body. ActionWorld keeps a pose and a clock; holdPose
 * and holdAway overwrite the pose and call perceive, which writes it as one text message for
 * WorldModel::update. The actions keep their progress in statics, so constructor and destructor
 * both reset them and one test's progress does not reach the next.
 */
#include "Actions/ActionFixture.h"

#include <iomanip>
#include <locale>
#include <sstream>

#include "Actions/BasicKick.h"
#include "Actions/BasicSideWalk.h"
#include "Actions/BasicStandUp.h"
#include "Actions/BasicStyle.h"
#include "Actions/BasicTurn.h"
#include "Skills/ConfigReader.h"
#include "Skills/SkillFixture.h"
#include "World/Self.h"
#include "World/WorldTestSupport.h"

namespace actiontest
{

namespace
{

void idle(ConfigSkill& player)
{
    player.setCurrentSkillName("@");
    player.setFinishedSkill(false);
}

} // namespace

void resetActionStatics()
{
    idle(BasicStyle::configSkill);
    idle(BasicKick::configSkill);
    idle(BasicSideWalk::configSkill);
    idle(BasicStandUp::configSkill);
    idle(BasicTurn::configSkill);
    BasicKick::kickSide = "";
    BasicSideWalk::sideWalkSide = "";
    BasicSideWalk::firstFinished = false;
    BasicTurn::doAngle = 0.0f;
    BasicTurn::turnAngle = 0.0f;
    // The step counter is shared by the players, so setting it through one sets it for the others.
    BasicStyle::configSkill.setCurrentConfigStepNumber(0);
}

std::vector<Command*> const& steps(std::string const& name)
{
    static ConfigSkillCommandDataBase table;
    // An empty result is not kept: the next call fetches the table again. An unknown name throws
    // std::out_of_range below.
    if (table.empty())
        table = ConfigReader::instance()->getConfigSkillCommandDataBase();
    return table.at(name);
}

// Makes one forward pass in which a text line satisfies at most one expected line and other lines
// may lie between. For the text a, b, a the list {a, a} matches but {b, b} does not; an empty list
// matches.
bool linesInOrder(std::string const& text, std::vector<std::string> const& lines)
{
    std::istringstream in(text);
    std::string line;
    size_t next = 0;
    while (next < lines.size() && std::getline(in, line))
        if (line == lines[next])
            ++next;
    return next == lines.size();
}

ActionWorld::ActionWorld() : wm(), rest(), last(&rest), pose(), now(0.0f)
{
    worldtest::prepare();
    skilltest::ensureSkillDatabase();
    wm.getSelf()->setLastCommand(&last);
    resetActionStatics();
}

ActionWorld::~ActionWorld()
{
    resetActionStatics();
}

void ActionWorld::perceive(std::string const& extra)
{
    now += 0.02f;
    std::ostringstream text;
    // Numbers need a decimal point whatever the global locale, and nine significant digits let a
    // float survive the trip through text.
    text.imbue(std::locale::classic());
    text << std::setprecision(9) << "(time (now " << now << "))";
    char const* const head[] = {"hj1", "hj2"};
    for (int i = 0; i < 2; ++i)
        text << "(HJ (n " << head[i] << ") (ax " << pose.getHead().getHingeJoint(i).getJointAlphaValue() << "))";
    for (int i = 0; i < 4; ++i)
        text << "(HJ (n laj" << i + 1 << ") (ax " << pose.getLeftArm().getHingeJoint(i).getJointAlphaValue() << "))"
             << "(HJ (n raj" << i + 1 << ") (ax " << pose.getRightArm().getHingeJoint(i).getJointAlphaValue() << "))";
    for (int i = 0; i < 6; ++i)
        text << "(HJ (n llj" << i + 1 << ") (ax " << pose.getLeftLeg().getHingeJoint(i).getJointAlphaValue() << "))"
             << "(HJ (n rlj" << i + 1 << ") (ax " << pose.getRightLeg().getHingeJoint(i).getJointAlphaValue() << "))";
    text << extra;
    wm.update(text.str());
}

void ActionWorld::holdPose(std::string const& skill, unsigned int step)
{
    // Replaces the whole body, head included, so nothing of an earlier holdAway remains.
    pose = steps(skill).at(step)->toBody();
    perceive();
}

void ActionWorld::holdAway()
{
    for (int i = 0; i < 4; ++i)
    {
        pose.getLeftArm().getHingeJoint(i).setJointAlphaValue(123.0f);
        pose.getRightArm().getHingeJoint(i).setJointAlphaValue(123.0f);
    }
    for (int i = 0; i < 6; ++i)
    {
        pose.getLeftLeg().getHingeJoint(i).setJointAlphaValue(123.0f);
        pose.getRightLeg().getHingeJoint(i).setJointAlphaValue(123.0f);
    }
    perceive();
}

} // namespace actiontest
