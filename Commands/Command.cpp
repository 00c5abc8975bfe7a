/*
 * Gathers the commands of the head, both arms, both legs and the say part into the message of one
 * cycle. A command takes the measured body and the previous command, receives targets through its
 * limb commands, runs the controllers in setAllCommands and is rendered by toString. The send flag
 * gates the last two steps: while it is off, setAllCommands does nothing and toString gives a
 * fixed text. doWait drives that flag from a clock that all commands share, so a wait can span
 * several command objects.
 */
#include "Commands/Command.h"

float Command::time = -1.0f;

namespace {
// Names the 22 joints (2 head, 4 for each arm, 6 for each leg) in the order in which toString
// appends the limbs, and has no say part. A joint added to a limb command needs an entry here too.
char const* const silentText =
    "(he1 0) (he2 0)(rae1 0) (rae2 0) (rae3 0) (rae4 0)(lae1 0) (lae2 0) (lae3 0) (lae4 0)(rle1 0) (rle2 0) "
    "(rle3 0) (rle4 0) (rle5 -0) (rle6 0)(lle1 0) (lle2 0) (lle3 0) (lle4 0) (lle5 -0) (lle6 0)";
}

// The body is dereferenced at once, so it must not be null.
Command::Command(Body const* body)
    : headCommand(SIDE_NONE, body->getHead()),
      rightArmCommand(SIDE_RIGHT, body->getRightArm()),
      leftArmCommand(SIDE_LEFT, body->getLeftArm()),
      rightLegCommand(SIDE_RIGHT, body->getRightLeg()),
      leftLegCommand(SIDE_LEFT, body->getLeftLeg()),
      sayCommand()
{
    // The member default is false, which would make toString return the silent text.
    SendCommand = true;
}

// Only the previous joint values come from last. Its say text, send flag and step settings are not
// taken over.
Command::Command(Body const* body, Command const& last)
    : headCommand(SIDE_NONE, body->getHead(), last.headCommand),
      rightArmCommand(SIDE_RIGHT, body->getRightArm(), last.rightArmCommand),
      leftArmCommand(SIDE_LEFT, body->getLeftArm(), last.leftArmCommand),
      rightLegCommand(SIDE_RIGHT, body->getRightLeg(), last.rightLegCommand),
      leftLegCommand(SIDE_LEFT, body->getLeftLeg(), last.leftLegCommand),
      sayCommand()
{
    SendCommand = true;
}

// The step settings fall back to their defaults. If the other has Precision on with a value of
// 0.5, its getPoseTolerance gives 0.5 but the copy's gives 0.1.
Command::Command(Command const* other)
    : headCommand(other->headCommand),
      rightArmCommand(other->rightArmCommand),
      leftArmCommand(other->leftArmCommand),
      rightLegCommand(other->rightLegCommand),
      leftLegCommand(other->leftLegCommand),
      sayCommand(other->sayCommand)
{
    SendCommand = other->SendCommand;
}

Command::~Command() {}

bool Command::isSendCommand() const { return SendCommand; }
void Command::setSendCommand(bool send) { SendCommand = send; }
bool Command::isWait() const { return Wait; }
// Only stores the flag, as setWaitValue only stores the number. Neither delays anything: doWait
// works from the wait passed to it, so the caller has to hand the value over.
void Command::setWait(bool wait) { Wait = wait; }
bool Command::isLeftFootParallerGround() const { return LeftFootParallerGround; }
void Command::setLeftFootParallerGround(bool value) { LeftFootParallerGround = value; }
bool Command::isRightFootParallerGround() const { return RightFootParallerGround; }
void Command::setRightFootParallerGround(bool value) { RightFootParallerGround = value; }
bool Command::isLeftRaise2() const { return LeftRaise2; }
void Command::setLeftRaise2(bool value) { LeftRaise2 = value; }
bool Command::isRightRaise2() const { return RightRaise2; }
void Command::setRightRaise2(bool value) { RightRaise2 = value; }
bool Command::isPrecision() const { return Precision; }
void Command::setPrecision(bool value) { Precision = value; }
float Command::getLeftFootParallerGroundVelocityValue() const { return LeftFootParallerGroundVelocityValue; }
void Command::setLeftFootParallerGroundVelocityValue(float value) { LeftFootParallerGroundVelocityValue = value; }
float Command::getRightFootParallerGroundVelocityValue() const { return RightFootParallerGroundVelocityValue; }
void Command::setRightFootParallerGroundVelocityValue(float value) { RightFootParallerGroundVelocityValue = value; }
float Command::getPrecisionValue() const { return PrecisionValue; }
// A precision value alone has no effect here: with PrecisionValue 2 the result stays 0.1 until
// setPrecision(true).
float Command::getPoseTolerance() const { return Precision ? PrecisionValue : 0.1f; }
void Command::setPrecisionValue(float value) { PrecisionValue = value; }
float Command::getWaitValue() const { return WaitValue; }
void Command::setWaitValue(float value) { WaitValue = value; }
float Command::getLeftRaise2Value() const { return LeftRaise2Value; }
void Command::setLeftRaise2Value(float value) { LeftRaise2Value = value; }
float Command::getRightRaise2Value() const { return RightRaise2Value; }
void Command::setRightRaise2Value(float value) { RightRaise2Value = value; }
float Command::getLeftRaise2Speed() const { return LeftRaise2Speed; }
void Command::setLeftRaise2Speed(float value) { LeftRaise2Speed = value; }
float Command::getRightRaise2Speed() const { return RightRaise2Speed; }
void Command::setRightRaise2Speed(float value) { RightRaise2Speed = value; }
unsigned int Command::getLoopStepNumber() const { return LoopStepNumber; }
void Command::setLoopStepNumber(unsigned int value) { LoopStepNumber = value; }

HeadCommand* Command::getHeadCommand() const { return const_cast<HeadCommand*>(&headCommand); }
ArmCommand* Command::getRightArmCommand() const { return const_cast<ArmCommand*>(&rightArmCommand); }
ArmCommand* Command::getLeftArmCommand() const { return const_cast<ArmCommand*>(&leftArmCommand); }
LegCommand* Command::getRightLegCommand() const { return const_cast<LegCommand*>(&rightLegCommand); }
LegCommand* Command::getLeftLegCommand() const { return const_cast<LegCommand*>(&leftLegCommand); }
SayCommand* Command::getSayCommand() const { return const_cast<SayCommand*>(&sayCommand); }

void Command::doWait(float wait, float now)
{
    // The exact comparison works because -1 is stored exactly and serves only as a mark. The clock
    // is not reset when the wait is over: until setTime(-1) is called, a later wait counts from
    // the old start, even in another command.
    if (time == -1.0f)
        time = now;
    // With a wait of 0.5 and a first call at 12.0, the elapsed time is 0 and the flag goes off; at
    // 12.5 it is 0.5 and the flag goes on. Each call overwrites the flag, including a value given
    // through setSendCommand.
    SendCommand = wait <= now - time;
}

void Command::setTime(float value) { time = value; }

void Command::setAllCommands()
{
    // No controller runs during a wait, so the joint commands stay as they were.
    if (!SendCommand)
        return;
    headCommand.setJointsCommandAlphaValue();
    rightArmCommand.setJointsCommandAlphaValue();
    leftArmCommand.setJointsCommandAlphaValue();
    rightLegCommand.setJointsCommandAlphaValue();
    leftLegCommand.setJointsCommandAlphaValue();
}

void Command::setHeadJointsCommands() { headCommand.setJointsCommandAlphaValue(); }

// Refreshes the measured joints only; the arms' previous values stay until setCurrentLastCommand.
// Both belong before setAllCommands, since the controllers work from them.
void Command::setCurrentBody(Body const& body)
{
    headCommand.setCurrentHead(body.getHead());
    rightArmCommand.setCurrentArm(body.getRightArm());
    leftArmCommand.setCurrentArm(body.getLeftArm());
    rightLegCommand.setCurrentLeg(body.getRightLeg());
    leftLegCommand.setCurrentLeg(body.getLeftLeg());
}

void Command::setCurrentBody(Body const* body) { setCurrentBody(*body); }

void Command::setCurrentLastCommand(Command const* last)
{
    // Each limb reads from its counterpart in last, which must not be null.
    headCommand.setCurrentLastHeadCommand(last->headCommand);
    rightArmCommand.setCurrentLastArmCommand(last->rightArmCommand);
    leftArmCommand.setCurrentLastArmCommand(last->leftArmCommand);
    rightLegCommand.setCurrentLastLegCommand(last->rightLegCommand);
    leftLegCommand.setCurrentLastLegCommand(last->leftLegCommand);
}

void Command::setCurrentBodyAndLastCommand(Body const& body, Command const& last)
{
    headCommand.setCurrentHeadAndLastCommand(body.getHead(), last.headCommand);
    rightArmCommand.setCurrentArmAndLastArmCommand(body.getRightArm(), last.rightArmCommand);
    leftArmCommand.setCurrentArmAndLastArmCommand(body.getLeftArm(), last.leftArmCommand);
    rightLegCommand.setCurrentLegAndLastLegCommand(body.getRightLeg(), last.rightLegCommand);
    leftLegCommand.setCurrentLegAndLastLegCommand(body.getLeftLeg(), last.leftLegCommand);
}

void Command::setCurrentBodyAndLastCommand(Body const* body, Command const& last)
{
    setCurrentBodyAndLastCommand(*body, last);
}

void Command::setTargetAngles(Body& body) const
{
    // The last argument is the limb's joint count and has to match the limb: 2 for the head, 4 for
    // an arm, 6 for a leg.
    basics::setTargetPose(headCommand, body.getHead(), 2);
    basics::setTargetPose(rightArmCommand, body.getRightArm(), 4);
    basics::setTargetPose(leftArmCommand, body.getLeftArm(), 4);
    basics::setTargetPose(rightLegCommand, body.getRightLeg(), 6);
    basics::setTargetPose(leftLegCommand, body.getLeftLeg(), 6);
}

// A limb that a limb command makes has the joints of the body's limb but for their angles when the
// command's side names the same joints (any side but the right one names the left joints); otherwise
// the limb takes the joints of the command's own limb. Either way the angles are the targets.
Body Command::toBody() const
{
    Body body;
    // The tests differ between the sides because SIDE_NONE names the left joints: it is a mismatch
    // for a right limb but not for a left one. A right arm command set to SIDE_LEFT therefore
    // replaces the body's right arm with one built for the left side.
    if (rightArmCommand.getSide() != SIDE_RIGHT)
        body.setRightArm(rightArmCommand.toArm());
    if (leftArmCommand.getSide() == SIDE_RIGHT)
        body.setLeftArm(leftArmCommand.toArm());
    if (rightLegCommand.getSide() != SIDE_RIGHT)
        body.setRightLeg(rightLegCommand.toLeg());
    if (leftLegCommand.getSide() == SIDE_RIGHT)
        body.setLeftLeg(leftLegCommand.toLeg());
    // Comes after the replacements so that it works on the final limbs. It fills the limbs that
    // were kept, and gives the replaced ones the same targets again.
    setTargetAngles(body);
    return body;
}

std::string Command::toString() const
{
    // The say text is left out as well while the flag is off.
    if (!SendCommand)
        return silentText;
    // One string for the whole message: room for the 22 joints and a short say part.
    std::string text;
    text.reserve(512);
    // Nothing here runs a controller, so setAllCommands has to come before this for the message to
    // reflect the cycle's targets.
    text += headCommand.toString();
    text += rightArmCommand.toString();
    text += leftArmCommand.toString();
    text += rightLegCommand.toString();
    text += leftLegCommand.toString();
    text += sayCommand.toString();
    return text;
}
