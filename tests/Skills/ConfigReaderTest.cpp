/*
 * Checks how ConfigReader turns skill files into step commands, which values it accepts and which
 * ones stop the process. A test writes its files into a temporary data directory, points the skill
 * index at them and then builds a reader, in this order, because the reader loads while it is
 * constructed. SkillText makes the file text from StepCount, LoopStepNumber and the number of step
 * groups to write; set() and drop() then change single keys. Accepted files are loaded through
 * Loaded and inspected step by step, while refused ones are loaded in death tests, where the
 * process that ends is a child of the test.
 */
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "Agent/Share.h"
#include "Commands/Command.h"
#include "Skills/ConfigReader.h"
#include "SkillFixture.h"
#include "World/Body.h"

using skilltest::SkillText;

namespace
{

// A database built by a reader of its own on the current index; frees the step commands after the test.
struct Loaded
{
    // What the reader printed on standard output while loading, which is where its status lines
    // go.
    std::string out;
    ConfigSkillCommandDataBase db;

    Loaded()
    {
        // The capture spans the constructor alone, since that is where the reader loads, so later
        // output of the test does not get into out.
        testing::internal::CaptureStdout();
        ConfigReader reader;
        out = testing::internal::GetCapturedStdout();
        // The map is copied and the reader ends with this constructor; the step commands the map
        // points to live on until the destructor below frees them.
        db = reader.getConfigSkillCommandDataBase();
    }
    ~Loaded()
    {
        // Should one command stand in the map more than once, insert() reports it as new only the
        // first time, so it is deleted once; a second delete would be undefined behaviour.
        std::set<Command*> seen;
        for (auto& entry : db)
            for (Command* c : entry.second)
                if (seen.insert(c).second)
                    delete c;
    }
    // at() throws for a skill that was not loaded, so a misspelt name fails the test instead of
    // passing as a skill without steps.
    std::vector<Command*> const& steps(std::string const& name) const { return db.at(name); }
};

HingeJointCommand* legJoint(Command* c, bool left, unsigned int j)
{
    return (left ? c->getLeftLegCommand() : c->getRightLegCommand())->getHingeJointCommand(j);
}

// googletest builds the fixture anew for each test. When it ends, dir is destroyed before guard,
// the reverse of their declaration.
class ConfigReaderTest : public testing::Test
{
protected:
    skilltest::IndexGuard guard;
    skilltest::TempDataDir dir;
};

// A flag is on for "1" and for "true" in the spellings tried here, and the values after it are
// then read. "yes" and "on" leave it off without an error, so the 7 and the 4 behind them have no
// effect.
TEST_F(ConfigReaderTest, StepFlagsAndValues)
{
    dir.writeSkill("RdFlags", SkillText("6", "2", 6)
                                  .set(2, "precision", "true 2.5")
                                  .set(2, "wait", "0.5")
                                  .set(3, "precision", "TRUE 1.5")
                                  .set(4, "precision", "1 3")
                                  .set(5, "precision", "yes 7")
                                  .set(6, "leftRaise2", "true 20 3")
                                  .set(6, "rightRaise2", "True 30 2")
                                  .set(6, "leftFootParallerGround", "1 2.5")
                                  .set(6, "rightFootParallerGround", "on 4")
                                  .str());
    skilltest::setSkillIndex({"RdFlags"});
    Loaded loaded;
    std::vector<Command*> const& steps = loaded.steps("RdFlags");
    ASSERT_EQ(6u, steps.size());

    struct Case
    {
        bool precision;
        float value;
        bool wait;
    };
    // One row for each step, in file order. The 0 in rows without the flag only fills the place
    // and is not compared.
    const Case cases[] = {{false, 0, false}, {true, 2.5f, true}, {true, 1.5f, false},
                          {true, 3.0f, false}, {false, 0, false}, {false, 0, false}};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i + 1);
        Command* c = steps[i];
        EXPECT_TRUE(c->isSendCommand());
        // LoopStepNumber 2 in the file counts from 1, the command's number from 0, and each step
        // of the skill carries it.
        EXPECT_EQ(1u, c->getLoopStepNumber());
        EXPECT_EQ(cases[i].precision, c->isPrecision());
        if (cases[i].precision)
        {
            EXPECT_EQ(cases[i].value, c->getPrecisionValue());
        }
        EXPECT_EQ(cases[i].wait, c->isWait());
    }
    EXPECT_EQ(0.5f, steps[1]->getWaitValue());

    // A raise rule reads flag, value and speed in this order, so "true 20 3" gives value 20 and
    // speed 3. A foot rule reads the flag and a speed.
    Command* rules = steps[5];
    EXPECT_TRUE(rules->isLeftRaise2());
    EXPECT_EQ(20.0f, rules->getLeftRaise2Value());
    EXPECT_EQ(3.0f, rules->getLeftRaise2Speed());
    EXPECT_TRUE(rules->isRightRaise2());
    EXPECT_EQ(30.0f, rules->getRightRaise2Value());
    EXPECT_EQ(2.0f, rules->getRightRaise2Speed());
    EXPECT_TRUE(rules->isLeftFootParallerGround());
    EXPECT_EQ(2.5f, rules->getLeftFootParallerGroundVelocityValue());
    EXPECT_FALSE(rules->isRightFootParallerGround());
    EXPECT_FALSE(steps[0]->isLeftRaise2() || steps[0]->isRightRaise2() || steps[0]->isLeftFootParallerGround());
}

// The precision of a step is the dead band of every joint it sets: 1 degree off moves the joint
// with 0.1 and leaves it still with 2.5; without a flag 0.3 degrees off still moves it.
TEST_F(ConfigReaderTest, PrecisionIsTheJointsDeadBand)
{
    dir.writeSkill("RdBand", SkillText("2", "1", 2)
                                 .set(1, "Arm::Left", "1 0 0 0")
                                 .set(2, "Arm::Left", "1 0 0 0")
                                 .set(2, "precision", "true 2.5")
                                 .str());
    skilltest::setSkillIndex({"RdBand"});
    Loaded loaded;
    Body rest;
    Command last(&rest);
    // Half the distance is commanded: with target 1 and the body at 0 that is 1 / 1.1459156 * 0.5,
    // about 0.436. In the second step the same degree lies within the band of 2.5, so the command
    // is 0.
    const float expected[] = {1.0f / 1.1459156f * 0.5f, 0.0f};
    for (int i = 0; i < 2; ++i)
    {
        Command* c = loaded.steps("RdBand")[i];
        // The body and the last command have to be in place before setAllCommands(), which works
        // out the joint commands.
        c->setCurrentBody(rest);
        c->setCurrentLastCommand(&last);
        c->setAllCommands();
        EXPECT_FLOAT_EQ(expected[i], c->getLeftArmCommand()->getHingeJointCommand(0)->getJointCommandAlphaValue());
    }
    Command* plain = loaded.steps("RdBand")[0];
    // The target is changed in the loaded step itself and the commands are worked out again. The
    // body still stands at 0, so the joint is 0.3 off and gets about 0.131.
    plain->getLeftArmCommand()->getHingeJointCommand(0)->setJointTargetAlphaValue(0.3f);
    plain->setAllCommands();
    EXPECT_FLOAT_EQ(0.3f / 1.1459156f * 0.5f,
                    plain->getLeftArmCommand()->getHingeJointCommand(0)->getJointCommandAlphaValue());
}

// "LT" at token 2 or 3 of Leg::Left takes that joint's target from the last command, with speed 0,
// and it does so for the right leg too, whose own number is then ignored: joint 2 of step 1 gets
// -22 and not -3. A left leg marked 9999 stays at 0 while its "LT" still sets the right leg, to
// -23 in step 2. In lower case or in Leg::Right it is read as the number 0 and the joint keeps its
// listed speed.
TEST_F(ConfigReaderTest, LtTakesTheLastCommandsTargets)
{
    dir.writeSkill("RdLt", SkillText("3", "1", 3)
                               // both legs driven, "LT" at token 2, lower-case "lt" at token 3
                               .set(1, "Leg::Left", "1 2 LT lt 5 6")
                               .set(1, "Leg::PLeft", "1.5 1.5 1.5 1.5 1.5 1.5")
                               .set(1, "Leg::Right", "-1 -2 -3 -4 -5 -6")
                               .set(1, "Leg::PRight", "2 2 2 2 2 2")
                               // the left leg left alone, "LT" at token 3
                               .set(2, "Leg::Left", "9999 2 3 LT 5 6")
                               .set(2, "Leg::Right", "-1 -2 -3 -4 -5 -6")
                               // "LT" in the right leg is no number
                               .set(3, "Leg::Right", "-1 LT -3 -4 -5 -6")
                               .str());
    skilltest::setSkillIndex({"RdLt"});
    Body rest;
    Command last(&rest);
    // Each joint gets a target of its own, 10 to 15 on the left and -20 to -25 on the right, so a
    // value found in a step tells which joint it was taken from.
    for (unsigned int j = 0; j < 6; ++j)
    {
        legJoint(&last, true, j)->setJointTargetAlphaAndVelocityValue(10.0f + j, 1, 0.1f);
        legJoint(&last, false, j)->setJointTargetAlphaAndVelocityValue(-20.0f - j, 1, 0.1f);
    }
    Command* saved = Share::lastCommand;
    // "LT" is resolved during loading, so the pointer has to be set before Loaded is built. It is
    // put back straight after, because last is a local and the pointer would outlive it.
    Share::lastCommand = &last;
    Loaded loaded;
    Share::lastCommand = saved;
    std::vector<Command*> const& steps = loaded.steps("RdLt");

    struct Case
    {
        int step;
        bool left;
        unsigned int joint;
        float target;
        float speed;
    };
    const Case cases[] = {
        {1, true, 2, 12.0f, 0.0f},   {1, false, 2, -22.0f, 0.0f}, {1, true, 1, 2.0f, 1.5f},
        {1, false, 1, -2.0f, 2.0f},  {1, true, 3, 0.0f, 1.5f},    {1, false, 3, -4.0f, 2.0f},
        {2, true, 3, 0.0f, 0.0f},    {2, true, 1, 0.0f, 0.0f},    {2, false, 3, -23.0f, 0.0f},
        {2, false, 2, -3.0f, 1.0f},  {3, false, 1, 0.0f, 1.0f},   {3, false, 2, -3.0f, 1.0f},
    };
    for (Case const& k : cases)
    {
        SCOPED_TRACE("step " + std::to_string(k.step) + (k.left ? " left " : " right ") + std::to_string(k.joint));
        // The cases number the steps from 1 as the file does, the vector from 0.
        HingeJointCommand* joint = legJoint(steps[k.step - 1], k.left, k.joint);
        EXPECT_EQ(k.target, joint->getJointTargetAlphaValue());
        EXPECT_EQ(k.speed, joint->getJointVelocityValue());
    }
}

// A 9999 at token 0 of either list, angles or speeds, leaves the whole limb at its 0 targets: the
// right arm is marked only in its speeds, and its 10 -10 20 30 are still not taken. For the head,
// marked in its angles, the speed key can even be absent.
TEST_F(ConfigReaderTest, LimbsMarked9999AreLeftAlone)
{
    dir.writeSkill("RdAlone", SkillText("1", "1", 1)
                                  .set(1, "Head::Instance", "9999 5")
                                  .drop(1, "Head::PInstance")
                                  .set(1, "Arm::Right", "10 -10 20 30")
                                  .set(1, "Arm::PRight", "9999 1 1 1")
                                  .set(1, "Arm::Left", "10 9999 20 -30")
                                  .set(1, "Arm::PLeft", "2 9999 2 2")
                                  .str());
    skilltest::setSkillIndex({"RdAlone"});
    Loaded loaded;
    Command* c = loaded.steps("RdAlone")[0];
    for (unsigned int j = 0; j < 4; ++j)
        EXPECT_EQ(0.0f, c->getRightArmCommand()->getHingeJointCommand(j)->getJointTargetAlphaValue());
    for (unsigned int j = 0; j < 2; ++j)
        EXPECT_EQ(0.0f, c->getHeadCommand()->getHingeJointCommand(j)->getJointTargetAlphaValue());
    // 9999 past token 0 is an ordinary angle and speed
    EXPECT_EQ(9999.0f, c->getLeftArmCommand()->getHingeJointCommand(1)->getJointTargetAlphaValue());
    EXPECT_EQ(9999.0f, c->getLeftArmCommand()->getHingeJointCommand(1)->getJointVelocityValue());
    EXPECT_EQ(-30.0f, c->getLeftArmCommand()->getHingeJointCommand(3)->getJointTargetAlphaValue());
}

TEST_F(ConfigReaderTest, StepCountLoopStepAndIndex)
{
    // Five groups are written but StepCount is 3, so groups 4 and 5 must not turn up in the
    // database. Each group has its own number as the first arm angle, by which it is recognised
    // below.
    SkillText five("3", "2", 5);
    for (int i = 1; i <= 5; ++i)
        five.set(i, "Arm::Left", std::to_string(i) + " 0 0 0");
    dir.writeSkill("RdFive", five.str());
    // 2.9 reads keys 1 and 2 only: key 3 names no file
    skilltest::setSkillIndex({"RdFive", "RdFive", "NoSuchSkillFile"}, "2.9");
    {
        Loaded loaded;
        std::vector<Command*> const& steps = loaded.steps("RdFive");
        ASSERT_EQ(6u, steps.size());
        // The index names the skill twice and the second load adds to the same entry. That makes 3
        // + 3 steps with the angles 1 2 3 1 2 3, which is i % 3 + 1.
        for (size_t i = 0; i < steps.size(); ++i)
        {
            EXPECT_EQ(1u, steps[i]->getLoopStepNumber());
            EXPECT_EQ(float(i % 3 + 1), steps[i]->getLeftArmCommand()->getHingeJointCommand(0)->getJointTargetAlphaValue());
        }
        const std::string line = " Loading Config_FileAdresses File: ./Data/SkillData/RdFive.conf";
        size_t first = loaded.out.find(line);
        ASSERT_NE(std::string::npos, first);
        // The second search starts behind the first hit, so it takes two status lines to pass, one
        // for each time the file was loaded.
        EXPECT_NE(std::string::npos, loaded.out.find(line, first + line.size()));
        EXPECT_EQ(1u, loaded.db.size());
    }
    // An index with a count of 0 is no error: the database stays empty and nothing is printed.
    skilltest::setSkillIndex({}, "0");
    Loaded none;
    EXPECT_TRUE(none.db.empty());
    EXPECT_EQ("", none.out);
}

// The fatal checks print on standard output; the death tests read it on standard error.
#define EXPECT_FATAL(statement, regex) EXPECT_DEATH({ dup2(2, 1); statement; }, regex)

// Loading the text as the one skill file of the index stops the process with the message.
void expectLoadingStops(skilltest::TempDataDir const& dir, std::string const& name, std::string const& text,
                        std::string const& message)
{
    dir.writeSkill(name, text);
    // The index is changed inside the statement, so the change happens in the child process that
    // dies and the parent keeps the index it had.
    EXPECT_FATAL(
        {
            skilltest::setSkillIndex({name});
            ConfigReader reader;
        },
        message);
}

TEST_F(ConfigReaderTest, MissingFileStopsAfterTheEarlierStatusLines)
{
    dir.writeSkill("RdGood", SkillText("1", "1", 1).str());
    // The pattern wants the status line of RdGood ahead of the failed check on "fin", so the first
    // file has been loaded and reported by the time the missing one stops the process.
    EXPECT_FATAL(
        {
            skilltest::setSkillIndex({"RdGood", "RdMissing"});
            ConfigReader reader;
        },
        "Loading Config_FileAdresses File: ./Data/SkillData/RdGood.conf.*fin");
}

TEST_F(ConfigReaderTest, MissingKeysAndTokensAreFatal)
{
    struct Case
    {
        std::string text;
        std::string message;
    };
    // Tokens count from 0, and a flag is token 0: "1 1 1" lacks token 3 of the leg's speeds, and
    // "true" alone lacks the precision's token 1. A limb marked 9999 still needs its other tokens.
    // A StepCount of 2 with one group written fails on the group lookup, and the loop step has to
    // lie within 1 and StepCount.
    const Case cases[] = {
        {SkillText("1", "1", 1).set(1, "Leg::PLeft", "1 1 1").str(),
         "./Data/SkillData/RdBroken.conf \\[Step1\\] Leg::PLeft: token 3 missing"},
        {SkillText("1", "1", 1).set(1, "Leg::Left", "9999").str(),
         "./Data/SkillData/RdBroken.conf \\[Step1\\] Leg::Left: token 1 missing"},
        {SkillText("1", "1", 1).set(1, "precision", "true").str(),
         "./Data/SkillData/RdBroken.conf \\[Step1\\] precision: token 1 missing"},
        {SkillText("1", "1", 1).set(1, "leftRaise2", "true 20").str(),
         "./Data/SkillData/RdBroken.conf \\[Step1\\] leftRaise2: token 2 missing"},
        {SkillText("1", "1", 1).set(1, "Head::Instance", "3").str(),
         "./Data/SkillData/RdBroken.conf \\[Step1\\] Head::Instance: token 1 missing"},
        {SkillText("2", "1", 1).str(), "it != groups.end\\(\\)"},
        {SkillText("1", "1", 1).drop(1, "Arm::PLeft").str(), "it != values.end\\(\\)"},
        {SkillText("1", "0", 1).str(), "skill RdBroken: LoopStepNumber 0 lies within 1..1"},
        {SkillText("2", "3", 2).str(), "skill RdBroken: LoopStepNumber 3 lies within 1..2"},
    };
    for (Case const& k : cases)
    {
        SCOPED_TRACE(k.message);
        expectLoadingStops(dir, "RdBroken", k.text, k.message);
    }
}

// Values that would load and then hold the replay at a step for ever, or make a skill without steps.
TEST_F(ConfigReaderTest, ValuesThatStallTheReplayAreFatal)
{
    // The dots are escaped because this text becomes part of a regular expression, where a bare
    // dot would match other characters too.
    const std::string file = "\\./Data/SkillData/RdStall\\.conf ";
    struct Case
    {
        std::string text;
        std::string message;
    };
    // The demands differ by kind of value. A precision has to be above 0, which 0, negative
    // numbers and NaN fail. Angles, waits and raise values have to be finite, so inf is refused,
    // and so is 1e40, which is too large for a float. Speeds are refused here for being NaN.
    // StepCount has to be a whole number of 1 or more.
    const Case cases[] = {
        {SkillText("2", "1", 2).set(2, "precision", "true NaN").str(),
         "\\[Step2\\] precision: token 1 is not a precision above 0"},
        {SkillText("1", "1", 1).set(1, "precision", "true nan").str(),
         "\\[Step1\\] precision: token 1 is not a precision above 0"},
        {SkillText("1", "1", 1).set(1, "precision", "1 0").str(),
         "\\[Step1\\] precision: token 1 is not a precision above 0"},
        {SkillText("1", "1", 1).set(1, "precision", "true -0.5").str(),
         "\\[Step1\\] precision: token 1 is not a precision above 0"},
        {SkillText("1", "1", 1).set(1, "wait", "NaN").str(), "\\[Step1\\] wait: token 0 is not a finite number"},
        {SkillText("1", "1", 1).set(1, "wait", "inf").str(), "\\[Step1\\] wait: token 0 is not a finite number"},
        {SkillText("1", "1", 1).set(1, "Leg::Left", "0 0 NaN 0 0 0").str(),
         "\\[Step1\\] Leg::Left: token 2 is not a finite number"},
        {SkillText("1", "1", 1).set(1, "Arm::Right", "0 1e40 0 0").str(),
         "\\[Step1\\] Arm::Right: token 1 is not a finite number"},
        {SkillText("1", "1", 1).set(1, "Head::Instance", "0 -inf").str(),
         "\\[Step1\\] Head::Instance: token 1 is not a finite number"},
        {SkillText("1", "1", 1).set(1, "leftRaise2", "true NaN 1").str(),
         "\\[Step1\\] leftRaise2: token 1 is not a finite number"},
        {SkillText("1", "1", 1).set(1, "rightRaise2", "true inf 1").str(),
         "\\[Step1\\] rightRaise2: token 1 is not a finite number"},
        {SkillText("1", "1", 1).set(1, "Arm::PRight", "1 1 NaN 1").str(),
         "\\[Step1\\] Arm::PRight: token 2 is not a number"},
        {SkillText("1", "1", 1).set(1, "Leg::PLeft", "1 1 1 1 1 nan(1)").str(),
         "\\[Step1\\] Leg::PLeft: token 5 is not a number"},
        {SkillText("1", "1", 1).set(1, "Head::PInstance", "-NAN 1").str(),
         "\\[Step1\\] Head::PInstance: token 0 is not a number"},
        {SkillText("1", "1", 1).set(1, "leftRaise2", "true 20 NaN").str(),
         "\\[Step1\\] leftRaise2: token 2 is not a number"},
        {SkillText("1", "1", 1).set(1, "rightRaise2", "true 20 NaN").str(),
         "\\[Step1\\] rightRaise2: token 2 is not a number"},
        {SkillText("1", "1", 1).set(1, "leftFootParallerGround", "true NaN").str(),
         "\\[Step1\\] leftFootParallerGround: token 1 is not a number"},
        {SkillText("1", "1", 1).set(1, "rightFootParallerGround", "true NaN").str(),
         "\\[Step1\\] rightFootParallerGround: token 1 is not a number"},
        {SkillText("0", "1", 1).str(), "\\[DefaultSet\\] StepCount: '0' is not a step count of 1 or more"},
        {SkillText("-2", "1", 1).str(), "\\[DefaultSet\\] StepCount: '-2' is not a step count of 1 or more"},
        {SkillText("many", "1", 1).str(), "\\[DefaultSet\\] StepCount: 'many' is not a step count of 1 or more"},
        {SkillText("1.5", "1", 1).str(), "\\[DefaultSet\\] StepCount: '1\\.5' is not a step count of 1 or more"},
    };
    for (Case const& k : cases)
    {
        SCOPED_TRACE(k.message);
        // The file's own status line has to come before the message: the file is read and reported
        // first, and its values are tested after that.
        expectLoadingStops(dir, "RdStall", k.text, "RdStall\\.conf *\\[.*" + file + k.message);
    }

    // The limits themselves load: a tiny precision, a negative wait, a speed of 0, an unmarked 9999 speed.
    dir.writeSkill("RdEdge", SkillText("1", "1", 1)
                                 .set(1, "precision", "true 1e-30")
                                 .set(1, "wait", "-1")
                                 .set(1, "Arm::PLeft", "0 0 9999 0")
                                 .str());
    skilltest::setSkillIndex({"RdEdge"});
    Loaded loaded;
    ASSERT_EQ(1u, loaded.steps("RdEdge").size());
    EXPECT_EQ(1e-30f, loaded.steps("RdEdge")[0]->getPrecisionValue());
}

// A skill file's status line comes only once the file has been read.
TEST_F(ConfigReaderTest, StatusLineOnlyAfterTheFileWasRead)
{
    dir.writeSkill("RdGood", SkillText("1", "1", 1).str());
    // The group header lacks its closing bracket, so this file fails while it is being read and
    // not later, when its values are tested.
    dir.writeSkill("RdBadLine", SkillText("1", "1", 1).str() + "[Step2\n");
    // After the status line of RdGood the pattern allows a single line break before the failed
    // check. A status line for RdBadLine in between would add another one and break the match.
    EXPECT_FATAL(
        {
            skilltest::setSkillIndex({"RdGood", "RdBadLine"});
            ConfigReader reader;
        },
        "RdGood\\.conf *\\[[^\n]*\n[^\n]*line\\[ve\\] == ']'");
}

TEST_F(ConfigReaderTest, SkillNamesAreFileNamesOnly)
{
    // The length 3 is given because a plain literal would end at the null character and leave the
    // acceptable name "a".
    const std::string names[] = {"../Secret", "a/b", "", "semi;colon", "x.y", std::string("a\0b", 3), "Walk~"};
    for (std::string const& name : names)
    {
        SCOPED_TRACE(name);
        EXPECT_FATAL(
            {
                skilltest::setSkillIndex({name});
                ConfigReader reader;
            },
            "index key 1\\) is a plain file name");
    }
    const std::string reserved[] = {"ServerInitialize", "Config_FileAdresses"};
    // Both files exist, so it is the check of the name that stops the reader and not a missing
    // file.
    dir.writeSkill("ServerInitialize", SkillText("1", "1", 1).str());
    dir.writeSkill("Config_FileAdresses", SkillText("1", "1", 1).str());
    // ServerInitialize stands in the third argument of setSkillIndex() and Config_FileAdresses
    // does not, yet both names are refused.
    for (std::string const& name : reserved)
        EXPECT_FATAL(
            {
                skilltest::setSkillIndex({name}, "", {"LoggerInitialize", "ServerInitialize"});
                ConfigReader reader;
            },
            "skill name '" + name + "' \\(index key 1\\) differs from every configuration file name");
}

} // namespace
