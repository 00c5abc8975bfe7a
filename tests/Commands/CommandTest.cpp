/*
 * Checks a whole-body command from the pose it is built on to the text it renders. The cases set
 * targets on single joints, let the controllers turn them into joint speeds through setAllCommands
 * or setHeadJointsCommands, and read the result back from the joints, from toString or, as a pose
 * of targets, from toBody. doWait decides whether a command sends, against a clock that commands
 * share, so a wait in one case would leak into the next without the fixture's resets. While a
 * command is not sending, setAllCommands leaves the joint values alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "Commands/Command.h"

namespace {
// Joints of one limb are parted by a space while limbs follow each other without one, and an empty
// message still prints its Say part.
char const* const blankText =
    "(he1 0) (he2 0)(rae1 0) (rae2 0) (rae3 0) (rae4 0)(lae1 0) (lae2 0) (lae3 0) (lae4 0)(rle1 0) (rle2 0) "
    "(rle3 0) (rle4 0) (rle5 0) (rle6 0)(lle1 0) (lle2 0) (lle3 0) (lle4 0) (lle5 0) (lle6 0)(Say )";
// Against blankText this loses the six characters of the Say part and gains a minus sign on rle5
// and lle5, hence 197 - 6 + 2 = 193 characters.
char const* const silentText =
    "(he1 0) (he2 0)(rae1 0) (rae2 0) (rae3 0) (rae4 0)(lae1 0) (lae2 0) (lae3 0) (lae4 0)(rle1 0) (rle2 0) "
    "(rle3 0) (rle4 0) (rle5 -0) (rle6 0)(lle1 0) (lle2 0) (lle3 0) (lle4 0) (lle5 -0) (lle6 0)";

// The wait clock is shared by every command: each test starts it afresh.
class CommandTest : public ::testing::Test {
protected:
    // A clock at -1 counts as not started, so the next wait takes its own time as the start. 0
    // could not play this part: SendFlagGatesTheControllers starts a wait at time 0.
    void SetUp() override { Command::setTime(-1.0f); }
    void TearDown() override { Command::setTime(-1.0f); }
    Body body;
};
}

TEST_F(CommandTest, EffectorTexts)
{
    Command command(&body);
    EXPECT_TRUE(command.isSendCommand());
    std::string text = command.toString();
    EXPECT_EQ(197u, text.size());
    EXPECT_EQ(blankText, text);
    EXPECT_EQ(text, command.toString());

    // The first wait after a reset starts the clock at 5.0, so nothing of the 1.0 has elapsed and
    // the command falls silent.
    command.doWait(1.0f, 5.0f);
    EXPECT_FALSE(command.isSendCommand());
    EXPECT_EQ(193u, command.toString().size());
    EXPECT_EQ(silentText, command.toString());
}

TEST_F(CommandTest, HeadSweepText)
{
    Command command(&body);
    // The difference of 2 degrees is below the 3 degree threshold, so half of it is covered per
    // cycle: 1 degree in 0.02 s is 0.872665 rad/s.
    command.getHeadCommand()->getHingeJointCommand(0)->setJointTargetAlphaAndVelocityValue(2, 2, 0.1f);
    // 20 degrees is more than the velocity of 7, so the joint runs at full speed: 7 * 0.872665 =
    // 6.10865, with the sign of the difference.
    command.getHeadCommand()->getHingeJointCommand(1)->setJointTargetAlphaAndVelocityValue(-20, 7, 0.1f);
    command.setHeadJointsCommands();
    EXPECT_EQ("(he1 0.872665) (he2 -6.10865)(rae1 0) (rae2 0) (rae3 0) (rae4 0)(lae1 0) (lae2 0) (lae3 0) "
              "(lae4 0)(rle1 0) (rle2 0) (rle3 0) (rle4 0) (rle5 0) (rle6 0)(lle1 0) (lle2 0) (lle3 0) "
              "(lle4 0) (lle5 0) (lle6 0)(Say )",
              command.toString());
}

TEST_F(CommandTest, BuiltOnABodyWithStepValuesDefined)
{
    // The angles must be set before the command is built, since its constructor reads the current
    // joint values from the body.
    body.getLeftArm().getShoulderY().setJointAlphaValue(-80);
    body.getRightLeg().getFootY().setJointAlphaValue(4);
    Command command(&body);
    EXPECT_EQ(-80.0f, command.getLeftArmCommand()->getHingeJointCommand(1)->getJointCurrentAlphaValue());
    EXPECT_EQ(4.0f, command.getRightLegCommand()->getHingeJointCommand(5)->getJointCurrentAlphaValue());
    EXPECT_EQ("rle6", command.getRightLegCommand()->getHingeJointCommand(5)->getJointName());
    EXPECT_FALSE(command.isWait());
    EXPECT_FALSE(command.isPrecision());
    EXPECT_FALSE(command.isLeftRaise2());
    EXPECT_FALSE(command.isRightFootParallerGround());
    EXPECT_EQ(0.0f, command.getWaitValue());
    EXPECT_EQ(0.0f, command.getPrecisionValue());
    EXPECT_EQ(0.0f, command.getRightRaise2Speed());
    EXPECT_EQ(0u, command.getLoopStepNumber());
    // The value and the flag are separate: a precision value of 0.5 does not switch isPrecision
    // on.
    command.setPrecisionValue(0.5f);
    EXPECT_FALSE(command.isPrecision());
    EXPECT_EQ("(Say )", command.getSayCommand()->toString());
}

TEST_F(CommandTest, WaitRuleAgainstTheSharedClock)
{
    Command command(&body);
    command.doWait(0.0f, 12.3f);
    EXPECT_TRUE(command.isSendCommand());

    // Clears whatever the zero wait left in the clock, so that the table's first row is the one
    // that starts it.
    Command::setTime(-1.0f);
    struct Step {
        float wait;
        float now;
        bool send;
    } const steps[] = {
        {1.0f, 12.3f, false},  // starts the clock at 12.3
        {1.0f, 13.2f, false},
        {1.0f, 13.3f, true},   // elapsed equal to the wait counts as over
        {2.0f, 13.3f, false},
    };
    for (Step const& s : steps) {
        command.doWait(s.wait, s.now);
        EXPECT_EQ(s.send, command.isSendCommand()) << s.wait << " at " << s.now;
    }

    // A second command measures from the clock the first one started.
    Command other(&body);
    // Sending at once shows that the clock still stands at 12.3: neither the finished wait nor the
    // longer one after it moved the start, so 13.3 - 12.3 covers the 1.0.
    other.doWait(1.0f, 13.3f);
    EXPECT_TRUE(other.isSendCommand());
    // After a reset the next wait restarts the clock at its own time.
    other.setTime(-1.0f);
    other.doWait(1.0f, 20.0f);
    EXPECT_FALSE(other.isSendCommand());
    other.doWait(1.0f, 21.0f);
    EXPECT_TRUE(other.isSendCommand());
}

TEST_F(CommandTest, SendFlagGatesTheControllers)
{
    Command command(&body);
    command.getRightArmCommand()->getHingeJointCommand(0)->setJointTargetAlphaAndVelocityValue(10, 2, 0.1f);
    command.getHeadCommand()->getHingeJointCommand(1)->setJointTargetAlphaAndVelocityValue(10, 2, 0.1f);
    // Starts the clock at 0 and turns sending off, which makes the following setAllCommands leave
    // the arm's value at 0 despite its target.
    command.doWait(1.0f, 0.0f);
    command.setAllCommands();
    EXPECT_EQ(0.0f, command.getRightArmCommand()->getHingeJointCommand(0)->getJointCommandAlphaValue());
    // The head's own controller call does not look at the send flag: it yields 2 degrees per
    // cycle, 1.74533 rad/s, while the command is still waiting.
    command.setHeadJointsCommands();
    EXPECT_EQ(0x1.becde4p+0f, command.getHeadCommand()->getHingeJointCommand(1)->getJointCommandAlphaValue());

    command.doWait(1.0f, 1.0f);
    command.setAllCommands();
    EXPECT_EQ(0x1.becde4p+0f, command.getRightArmCommand()->getHingeJointCommand(0)->getJointCommandAlphaValue());
}

TEST_F(CommandTest, CopyOfAStep)
{
    Command step(&body);
    step.setWait(true);
    step.setLoopStepNumber(3);
    step.getLeftLegCommand()->getHingeJointCommand(2)->setJointTargetAlphaAndVelocityValue(30, 2, 0.1f);
    step.setAllCommands();

    // Copying from a pointer takes over the targets and command values, but the wait flag and the
    // loop step number start afresh.
    Command* copy = new Command(&step);
    EXPECT_EQ(step.toString(), copy->toString());
    EXPECT_EQ(30.0f, copy->toBody().getLeftLeg().getHipY().getJointAlphaValue());
    EXPECT_FALSE(copy->isWait());
    EXPECT_EQ(0u, copy->getLoopStepNumber());
    // The copy has joint commands of its own, so a new target there must not reach the original.
    copy->getLeftLegCommand()->getHingeJointCommand(2)->setJointTargetAlphaAndVelocityValue(0, 2, 0.1f);
    EXPECT_EQ(30.0f, step.toBody().getLeftLeg().getHipY().getJointAlphaValue());
    delete copy;

    // The left hip still holds 1.74533 from setAllCommands, yet a copy made during the wait is
    // silent too and renders that joint as 0.
    step.doWait(5.0f, 0.0f);
    Command silentCopy(&step);
    EXPECT_EQ(silentText, silentCopy.toString());
}

// The body of the targets is the body whose limbs are those that each limb command makes, whatever the
// sides of the limb commands: a right arm command set to the left side names the left joints.
TEST_F(CommandTest, ToBodyIsTheBodyOfTheLimbsTheCommandsMake)
{
    for (Side side : {SIDE_RIGHT, SIDE_LEFT, SIDE_NONE}) {
        Command command(&body);
        for (unsigned int i = 0; i < 6; ++i) {
            // Offsets keep the targets apart: right leg 5 to 30, left leg -5 to -30, right arm 6,
            // 11, 16, 21, left arm 7, 12, 17, 22 and head 8, 13. A swapped joint or limb would
            // therefore show up as a wrong angle.
            float const t = 5.0f * static_cast<float>(i + 1);
            command.getRightLegCommand()->getHingeJointCommand(i)->setJointTargetAlphaAndVelocityValue(t, 1, 0.1f);
            command.getLeftLegCommand()->getHingeJointCommand(i)->setJointTargetAlphaAndVelocityValue(-t, 1, 0.1f);
            if (i < 4) {
                command.getRightArmCommand()->getHingeJointCommand(i)->setJointTargetAlphaAndVelocityValue(t + 1, 1, 0.1f);
                command.getLeftArmCommand()->getHingeJointCommand(i)->setJointTargetAlphaAndVelocityValue(t + 2, 1, 0.1f);
            }
            if (i < 2)
                command.getHeadCommand()->getHingeJointCommand(i)->setJointTargetAlphaAndVelocityValue(t + 3, 1, 0.1f);
        }
        command.getRightArmCommand()->setSide(side);
        command.getLeftArmCommand()->setSide(side);
        command.getRightLegCommand()->setSide(side);
        command.getLeftLegCommand()->setSide(side);

        Body expected;
        expected.setHead(command.getHeadCommand()->toHead());
        expected.setRightArm(command.getRightArmCommand()->toArm());
        expected.setLeftArm(command.getLeftArmCommand()->toArm());
        expected.setRightLeg(command.getRightLegCommand()->toLeg());
        expected.setLeftLeg(command.getLeftLegCommand()->toLeg());
        Body const got = command.toBody();
        auto same = [side](HingeJoint const& a, HingeJoint const& b) {
            EXPECT_EQ(a.getJointName(), b.getJointName()) << side;
            EXPECT_EQ(a.getJointAlphaValue(), b.getJointAlphaValue()) << a.getJointName();
            EXPECT_EQ(a.getVelocity(), b.getVelocity()) << a.getJointName();
            EXPECT_EQ(a.getPosition(), b.getPosition()) << a.getJointName();
        };
        for (unsigned int i = 0; i < 2; ++i)
            same(got.getHead().getHingeJoint(i), expected.getHead().getHingeJoint(i));
        for (unsigned int i = 0; i < 4; ++i) {
            same(got.getRightArm().getHingeJoint(i), expected.getRightArm().getHingeJoint(i));
            same(got.getLeftArm().getHingeJoint(i), expected.getLeftArm().getHingeJoint(i));
        }
        for (unsigned int i = 0; i < 6; ++i) {
            same(got.getRightLeg().getHingeJoint(i), expected.getRightLeg().getHingeJoint(i));
            same(got.getLeftLeg().getHingeJoint(i), expected.getLeftLeg().getHingeJoint(i));
        }
    }
}

TEST_F(CommandTest, ToBodyAndMeasuredState)
{
    Command command(&body);
    Body rest = command.toBody();
    EXPECT_TRUE(rest.isequal(body, 0.001f));
    command.getLeftLegCommand()->getHingeJointCommand(2)->setJointTargetAlphaAndVelocityValue(30, 2, 0.1f);
    Body target = command.toBody();
    EXPECT_EQ(30.0f, target.getLeftLeg().getHipY().getJointAlphaValue());
    EXPECT_EQ("lle3", target.getLeftLeg().getHipY().getJointName());

    Body measured;
    measured.getLeftLeg().getHipY().setJointAlphaValue(29.5f);
    measured.getRightArm().getElbow().setJointAlphaValue(3);
    // Measured angles replace the current ones only; the target of 30 has to survive for the
    // controller to have a difference to work on.
    command.setCurrentBody(measured);
    LegCommand* left = command.getLeftLegCommand();
    EXPECT_EQ(29.5f, left->getHingeJointCommand(2)->getJointCurrentAlphaValue());
    EXPECT_EQ("lle3", left->getHingeJointCommand(2)->getHingeJoint().getJointName());
    EXPECT_EQ(3.0f, command.getRightArmCommand()->getHingeJointCommand(2)->getJointCurrentAlphaValue());
    EXPECT_EQ(30.0f, left->getHingeJointCommand(2)->getJointTargetAlphaValue());

    // The previous command's values reach the joints as their current velocities.
    Command last(&body);
    last.getLeftLegCommand()->getHingeJointCommand(2)->setJointTargetAlphaAndVelocityValue(10, 2, 0.1f);
    last.setAllCommands();
    // Has to come before setAllCommands, because the controller run is what hands the previous
    // values on as current velocities.
    command.setCurrentLastCommand(&last);
    command.setAllCommands();
    EXPECT_EQ(0x1.becde4p+0f, left->getHingeJointCommand(2)->getJointCurrentVelocity());
    // From 29.5 to 30 is 0.5 degrees, of which half is covered per cycle: 0.25 * 0.872665 =
    // 0.218166 rad/s. The previous value of 1.74533 has no part in it.
    EXPECT_EQ(0x1.becde4p-3f, left->getHingeJointCommand(2)->getJointCommandAlphaValue());
}
