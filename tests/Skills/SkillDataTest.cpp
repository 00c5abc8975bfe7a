// Checks the shipped skill files: the index, their format, the joint ranges, and that a robot whose
// joints follow the commands reaches the last step of every skill.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "Commands/Command.h"
#include "Skills/ConfigReader.h"
#include "Skills/ConfigSkill.h"
#include "SkillFixture.h"
#include "support/JointRanges.h"
#include "Utilities/Config.h"
#include "World/Body.h"
#include "World/Self.h"

namespace
{

const std::string source = VELMOR_SOURCE_DIR;
const float radToDeg = 57.29577951308232f;
const float cycle = 0.02f;

struct Range
{
    float min;
    float max;
    float maxSpeed; // rad/s
};

std::map<std::string, Range> const& jointRanges()
{
    static std::map<std::string, Range> ranges;
    if (ranges.empty())
        for (testsupport::JointRange const& r : testsupport::readJointRanges(source + "/tests/data/joint-ranges.tsv"))
            ranges[r.effector] = Range{static_cast<float>(r.min), static_cast<float>(r.max),
                                       static_cast<float>(r.maxSpeed)};
    return ranges;
}

std::string skillPath(std::string const& name)
{
    return source + "/Data/SkillData/" + name + ".conf";
}

template <typename F>
void forEachLimbJoint(Body& body, F f)
{
    for (unsigned int i = 0; i < 4; ++i)
    {
        f(body.getRightArm().getHingeJoint(i));
        f(body.getLeftArm().getHingeJoint(i));
    }
    for (unsigned int i = 0; i < 6; ++i)
    {
        f(body.getRightLeg().getHingeJoint(i));
        f(body.getLeftLeg().getHingeJoint(i));
    }
}

TEST(SkillDataTest, IndexListsTheRequestedSkills)
{
    ConfigFile index(source + "/Data/ConfigurationData/Config_FileAddresses.conf");
    int count = static_cast<int>(index["DefultSet"]["SkillDataFileCount"][0].b_value(0.0f));
    std::vector<std::string> const& requested = skilltest::requestedSkillNames();
    ASSERT_EQ(static_cast<int>(requested.size()), count);
    std::set<std::string> listed;
    for (int i = 1; i <= count; ++i)
        listed.insert(index["SkillDataFileName"][std::to_string(i)][0].b_value(std::string()));
    EXPECT_EQ(std::set<std::string>(requested.begin(), requested.end()), listed);

    int files = static_cast<int>(index["DefultSet"]["ConfigurationDataFileCount"][0].b_value(0.0f));
    for (int i = 1; i <= files; ++i)
        EXPECT_EQ(0u, listed.count(index["ConfigurationDataFileName"][std::to_string(i)][0].b_value(std::string())));
}

TEST(SkillDataTest, FilesHoldCompleteStepsWithinTheJointRanges)
{
    struct Limb
    {
        const char* target;
        const char* speed;
        const char* prefix;
        int joints;
    };
    const Limb limbs[] = {{"Leg::Left", "Leg::PLeft", "lle", 6},
                          {"Leg::Right", "Leg::PRight", "rle", 6},
                          {"Arm::Left", "Arm::PLeft", "lae", 4},
                          {"Arm::Right", "Arm::PRight", "rae", 4}};
    const char* flags[] = {"precision", "leftFootParallerGround", "rightFootParallerGround", "leftRaise2",
                           "rightRaise2"};
    for (std::string const& name : skilltest::requestedSkillNames())
    {
        SCOPED_TRACE(name);
        ConfigFile file(skillPath(name));
        int steps = file["DefaultSet"]["StepCount"][0].b_value(0);
        int loop = file["DefaultSet"]["LoopStepNumber"][0].b_value(0);
        ASSERT_GE(steps, 1);
        EXPECT_GE(loop, 1);
        EXPECT_LE(loop, steps);
        for (int s = 1; s <= steps; ++s)
        {
            SCOPED_TRACE("Step" + std::to_string(s));
            ConfigGroup& step = file["Step" + std::to_string(s)];
            for (const char* flag : flags)
                ASSERT_TRUE(step.exists(flag)) << flag;
            // the wait clock is shared by every skill: shipped skills do not wait
            EXPECT_FALSE(step.exists("wait"));
            ASSERT_TRUE(step.exists("Head::Instance"));
            if (step["precision"][0].b_value(false))
            {
                ASSERT_EQ(2, step["precision"].size());
            }
            for (Limb const& limb : limbs)
            {
                SCOPED_TRACE(limb.target);
                ASSERT_TRUE(step.exists(limb.target) && step.exists(limb.speed));
                ConfigValue& target = step[limb.target];
                ConfigValue& speed = step[limb.speed];
                ASSERT_EQ(limb.joints, target.size());
                ASSERT_EQ(limb.joints, speed.size());
                for (int j = 0; j < limb.joints; ++j)
                {
                    Range const& range = jointRanges().at(limb.prefix + std::to_string(j + 1));
                    float angle = target[j].b_value(0.0f);
                    float v = speed[j].b_value(0.0f);
                    EXPECT_NE("LT", target[j].b_value(std::string()));
                    EXPECT_LE(range.min, angle) << "joint " << j;
                    EXPECT_GE(range.max, angle) << "joint " << j;
                    EXPECT_GT(v, 0.0f) << "joint " << j;
                    EXPECT_LE(v, range.maxSpeed * cycle * radToDeg) << "joint " << j;
                }
            }
        }
    }
}

TEST(SkillDataTest, DatabaseHoldsEveryShippedSkill)
{
    ASSERT_TRUE(skilltest::ensureSkillDatabase()) << "the skill database was made before ensureSkillDatabase()";
    ConfigSkillCommandDataBase db = ConfigReader::instance()->getConfigSkillCommandDataBase();
    for (std::string const& name : skilltest::requestedSkillNames())
    {
        SCOPED_TRACE(name);
        ConfigFile file(skillPath(name));
        ASSERT_EQ(1u, db.count(name));
        std::vector<Command*> const& steps = db.at(name);
        ASSERT_EQ(static_cast<size_t>(file["DefaultSet"]["StepCount"][0].b_value(0)), steps.size());
        for (Command* c : steps)
        {
            EXPECT_EQ(static_cast<unsigned int>(file["DefaultSet"]["LoopStepNumber"][0].b_value(0) - 1),
                      c->getLoopStepNumber());
            Body pose = c->toBody();
            forEachLimbJoint(pose, [](HingeJoint& joint) {
                Range const& range = jointRanges().at(joint.getJointName());
                EXPECT_LE(range.min, joint.getJointAlphaValue()) << joint.getJointName();
                EXPECT_GE(range.max, joint.getJointAlphaValue()) << joint.getJointName();
            });
        }
    }
}

// Leg kinematics of the robot as the skill files assume it: thigh 0.100 m, shank 0.1029 m, hips
// 0.110 m apart, torso frame x forward, y left, z up. Hip yaw-pitch turns about an axis halfway
// between the lateral and the vertical one (mirrored between the legs; a negative angle turns the
// toes out and swings the leg forward, as measured on the simulation server), hip and ankle roll
// about x (positive moves the foot to the left), hip pitch, knee and ankle pitch about -y
// (positive hip pitch moves the foot forward).
struct Vec
{
    double x, y, z;
};

struct Rot
{
    double m[3][3];

    Rot operator*(Rot const& o) const
    {
        Rot r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k)
                    r.m[i][j] += m[i][k] * o.m[k][j];
        return r;
    }
    Vec operator*(Vec const& v) const
    {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
};

Rot rotation(Vec axis, double degrees)
{
    double n = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    double x = axis.x / n, y = axis.y / n, z = axis.z / n;
    double a = degrees * 3.141592653589793 / 180.0, c = std::cos(a), s = std::sin(a), t = 1 - c;
    return {{{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
             {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
             {t * x * z - s * y, t * y * z + s * x, t * z * z + c}}};
}

struct Foot
{
    Vec ankle;   // relative to the middle between the hips (m)
    double yaw;  // toes' direction, counter-clockwise positive (degrees)
    double tilt; // angle between the sole's normal and the vertical (degrees)
    double lean; // forward pitch of the torso over this sole (degrees)
    double roll; // sideways tilt of the sole (degrees)
};

Foot footOf(ConfigValue const& angles, bool left)
{
    double q[6];
    for (int j = 0; j < 6; ++j)
        q[j] = angles[j].b_value(0.0f);
    const Vec roll{1, 0, 0}, pitch{0, -1, 0};
    Rot hip = rotation(left ? Vec{0, 1, -1} : Vec{0, 1, 1}, q[0]) * rotation(roll, q[1]) * rotation(pitch, q[2]);
    Vec knee = hip * Vec{0, 0, -0.100};
    Rot shank = hip * rotation(pitch, q[3]);
    Vec ankle = shank * Vec{0, 0, -0.1029};
    Rot sole = shank * rotation(pitch, q[4]) * rotation(roll, q[5]);
    Vec toes = sole * Vec{1, 0, 0};
    Vec up = sole * Vec{0, 0, 1};
    Foot f;
    f.ankle = {knee.x + ankle.x, (left ? 0.055 : -0.055) + knee.y + ankle.y, knee.z + ankle.z};
    f.yaw = std::atan2(toes.y, toes.x) * 180.0 / 3.141592653589793;
    f.tilt = std::acos(std::max(-1.0, std::min(1.0, up.z))) * 180.0 / 3.141592653589793;
    f.lean = std::atan2(-up.x, up.z) * 180.0 / 3.141592653589793;
    f.roll = std::asin(std::max(-1.0, std::min(1.0, up.y))) * 180.0 / 3.141592653589793;
    return f;
}

// In every step of the skills played standing, the feet on the ground (the lower foot, or both
// when level) are flat, and while one foot is raised the body stands over the other. A turn
// turns the body over a standing foot: while the other foot is raised, the standing foot's hip
// undoes its turn. Over one replay this turns the body by at least the named angle (the feet
// slip on the real ground, so the files turn the feet further), and by at most one and a half
// times it, counter-clockwise for TurnLeft and clockwise for TurnRight. The walks may lean the torso
// forward over flat soles (the real server's robot walks leaning a few degrees). The walks and the
// side steps are dynamic: they only sway the body towards the standing foot instead of over it, and
// the foot is lifted while the sway's momentum carries the weight onto the other one.
TEST(SkillDataTest, StandingSkillsKeepTheBodyOverAFlatStandingFoot)
{
    for (std::string const& name : skilltest::requestedSkillNames())
    {
        if (name == "FrontStandUp" || name == "BackStandUp")
            continue;
        SCOPED_TRACE(name);
        bool const walk = name == "Walk" || name == "ShortWalk";
        // Greatest forward lean of the torso, and greatest sideways distance of the standing foot
        // from the middle of the body, that a skill may take.
        double const maxLean = walk ? 10.0 : 0.0;
        bool const side = name == "LeftSideWalk" || name == "RightSideWalk";
        double const maxBeside = walk || side ? 0.05 : 0.03;
        ConfigFile file(skillPath(name));
        int steps = file["DefaultSet"]["StepCount"][0].b_value(0);
        double turned = 0;
        int lastSupport = -1;
        double lastYaw = 0;
        for (int s = 1; s <= steps; ++s)
        {
            SCOPED_TRACE("Step" + std::to_string(s));
            ConfigGroup& step = file["Step" + std::to_string(s)];
            Foot feet[] = {footOf(step["Leg::Left"], true), footOf(step["Leg::Right"], false)};
            // The ankles seen from the ground under the lower sole, whose lean the torso takes.
            double const lean = (feet[0].ankle.z < feet[1].ankle.z ? feet[0] : feet[1]).lean;
            for (Foot& foot : feet)
                foot.ankle = rotation({0, 1, 0}, lean) * foot.ankle;
            double ground = std::min(feet[0].ankle.z, feet[1].ankle.z);
            int standing = 0;
            for (Foot const& foot : feet)
            {
                if (foot.ankle.z - ground > 0.005)
                    continue;
                ++standing;
                if (maxLean == 0.0)
                {
                    EXPECT_LT(foot.tilt, 2.0) << "foot at y " << foot.ankle.y;
                }
                else
                {
                    EXPECT_LT(std::fabs(foot.roll), 2.0) << "foot at y " << foot.ankle.y;
                    EXPECT_GT(foot.lean, -2.0) << "torso leaning back, foot at y " << foot.ankle.y;
                    EXPECT_LT(foot.lean, maxLean) << "foot at y " << foot.ankle.y;
                }
            }
            if (standing == 2)
            {
                EXPECT_NEAR(feet[0].lean, feet[1].lean, 2.0) << "soles not parallel";
            }
            int support = -1;
            if (standing == 1)
            {
                support = feet[0].ankle.z < feet[1].ankle.z ? 0 : 1;
                Foot const& foot = feet[support];
                EXPECT_LT(std::fabs(foot.ankle.y), maxBeside) << "body beside the standing foot";
                EXPECT_LT(std::fabs(foot.ankle.x), 0.05) << "body before or behind the standing foot";
                // The standing foot stays where it is on the ground: the body turns the other way.
                if (support == lastSupport)
                    turned -= foot.yaw - lastYaw;
                lastYaw = foot.yaw;
            }
            lastSupport = support;
        }
        double named = 0;
        if (name.compare(0, 8, "TurnLeft") == 0)
            named = std::stod(name.substr(8));
        if (name.compare(0, 9, "TurnRight") == 0)
            named = -std::stod(name.substr(9));
        if (named == 0)
        {
            EXPECT_NEAR(0.0, turned, 1.5);
            continue;
        }
        EXPECT_GE(turned / named, 0.98) << "turned " << turned; // the files round to 0.1 degree
        EXPECT_LE(turned / named, 1.5) << "turned " << turned;
    }
}

// A robot whose joints follow the velocities sent: each cycle a joint turns by its command
// (clamped to the server's speed limit) for 0.02 s and stops at its range.
class FollowingRobot
{
public:
    FollowingRobot() : self(zero, zero, zero, 0, 0), rest(), last(new Command(&rest)) { self.setLastCommand(last); }
    ~FollowingRobot() { delete last; }

    Body& body() { return *self.getBody(); }

    void follow(Command* step)
    {
        Command* sent = new Command(step);
        if (sent->isSendCommand())
        {
            move(body().getRightArm(), sent->getRightArmCommand(), 4);
            move(body().getLeftArm(), sent->getLeftArmCommand(), 4);
            move(body().getRightLeg(), sent->getRightLegCommand(), 6);
            move(body().getLeftLeg(), sent->getLeftLegCommand(), 6);
        }
        self.setLastCommand(sent);
        delete last;
        last = sent;
    }

    math::Vector3<float> zero{0, 0, 0};
    Self self;

private:
    template <typename Limb, typename LimbCommand>
    void move(Limb& limb, LimbCommand* command, unsigned int joints)
    {
        for (unsigned int i = 0; i < joints; ++i)
        {
            HingeJoint& joint = limb.getHingeJoint(i);
            Range const& range = jointRanges().at(joint.getJointName());
            float v = command->getHingeJointCommand(i)->getJointCommandAlphaValue();
            v = std::max(-range.maxSpeed, std::min(range.maxSpeed, v));
            float angle = joint.getJointAlphaValue() + v * cycle * radToDeg;
            joint.setJointAlphaValue(std::max(range.min, std::min(range.max, angle)));
        }
    }

    Body rest;
    Command* last;
};

class SkillReplayTest : public testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(skilltest::ensureSkillDatabase()) << "the skill database was made before ensureSkillDatabase()";
    }
};

// From standing upright and from the ready stand, every skill passes its last step, and passes
// it again after continuing at its loop step.
TEST_P(SkillReplayTest, RobotFollowingTheCommandsReachesTheLastStep)
{
    const std::string name = GetParam();
    const int bound = 1500; // 30 s of play for one pass
    Body ready = ConfigReader::instance()->getConfigSkillCommandDataBase().at("Stop").back()->toBody();
    const Body starts[] = {Body(), ready};
    for (Body const& start : starts)
    {
        FollowingRobot robot;
        robot.body() = start;
        ConfigSkill player;
        player.setCurrentConfigStepNumber(0);
        int passes = 0;
        int cycles = 0;
        unsigned int furthest = 0;
        while (passes < 2 && cycles < 2 * bound)
        {
            robot.follow(player.getConfigCommandSkill(name, &robot.self));
            furthest = std::max(furthest, player.getCurrentConfigStepNumber());
            ++cycles;
            if (player.isFinished())
                ++passes;
        }
        EXPECT_EQ(2, passes) << "stalled before step " << player.getCurrentConfigStepNumber() + 1
                             << " after " << cycles << " cycles (furthest step " << furthest + 1 << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, SkillReplayTest, testing::ValuesIn(skilltest::requestedSkillNames()),
                         [](testing::TestParamInfo<std::string> const& info) { return info.param; });

} // namespace
