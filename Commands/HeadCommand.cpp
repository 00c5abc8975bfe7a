/*
 * Turns a measured head and two target angles into angular velocities for the neck joints and
 * renders them as effector text. In a cycle the measured head and the previous command values go
 * in first, then the targets, then setJointsCommandAlphaValue runs one controller per joint.
 * toString and nextHead read the stored results, so calling them before that step gives the values
 * of an earlier run. The loops live in the basics templates, which reach each joint through
 * getHingeJointCommand.
 */
#include "Commands/HeadCommand.h"

#include "Utilities/Str.h"

namespace {
// Must match the length of LastCommandAlphaValue, because the basics loops read and write that
// many elements.
unsigned int const joints = 2;
}

HeadCommand::HeadCommand() : LastCommandAlphaValue{0, 0}, side(SIDE_NONE), CurrentHead(), NeckXCommand(), NeckYCommand()
{
}

// The joint commands take their angles from CurrentHead, so it must stay declared before them in
// the class: members are initialised in declaration order.
HeadCommand::HeadCommand(Side side, Head const& head)
    : LastCommandAlphaValue{0, 0},
      side(side),
      CurrentHead(head),
      NeckXCommand("he1", CurrentHead.getHingeJoint(0).getJointAlphaValue()),
      NeckYCommand("he2", CurrentHead.getHingeJoint(1).getJointAlphaValue())
{
}

// The pointer is dereferenced at once and must not be null.
HeadCommand::HeadCommand(Side side, Head const* head) : HeadCommand(side, *head) {}

HeadCommand::HeadCommand(Side side, Head const& head, HeadCommand const& last) : HeadCommand(side, head)
{
    setCurrentLastHeadCommand(last);
}

HeadCommand::HeadCommand(Side side, Head const* head, HeadCommand const& last) : HeadCommand(side, *head, last) {}

// The copied joint commands fall back to precision 0.1 and current velocity 0, whereas assignment
// keeps both.
HeadCommand::HeadCommand(HeadCommand const& other)
    : LastCommandAlphaValue{other.NeckXCommand.getJointCommandAlphaValue(),
                            other.NeckYCommand.getJointCommandAlphaValue()},
      side(other.side),
      CurrentHead(other.CurrentHead),
      NeckXCommand(other.NeckXCommand),
      NeckYCommand(other.NeckYCommand)
{
}

HeadCommand::HeadCommand(HeadCommand const* other) : HeadCommand(*other) {}

HeadCommand::~HeadCommand() {}

// Gives a writable pointer even from a const command, which is how the basics templates change
// joints through a const reference. Writing through it is undefined if the command object itself
// was defined const.
HingeJointCommand* HeadCommand::getHingeJointCommand(unsigned int index) const
{
    return index == 1 ? getNeckYCommand() : getNeckXCommand();
}

HingeJointCommand* HeadCommand::getNeckXCommand() const { return const_cast<HingeJointCommand*>(&NeckXCommand); }
HingeJointCommand* HeadCommand::getNeckYCommand() const { return const_cast<HingeJointCommand*>(&NeckYCommand); }
Side HeadCommand::getSide() const { return side; }
void HeadCommand::setSide(Side s) { side = s; }
Head HeadCommand::getCurrentHead() const { return CurrentHead; }

void HeadCommand::setJointsCommandAlphaValue() { basics::runControllers(*this, LastCommandAlphaValue, joints); }

void HeadCommand::setCurrentHead(Head const& head)
{
    CurrentHead = head;
    basics::setMeasuredJoints(*this, CurrentHead, joints);
}

void HeadCommand::setCurrentHead(Head const* head) { setCurrentHead(Head(head)); }

void HeadCommand::setCurrentLastHeadCommand(HeadCommand const& last)
{
    basics::getCommandValues(last, LastCommandAlphaValue, joints);
}

void HeadCommand::setCurrentHeadAndLastCommand(Head const& head, HeadCommand const& last)
{
    setCurrentHead(head);
    setCurrentLastHeadCommand(last);
}

void HeadCommand::setCurrentHeadAndLastCommand(Head const* head, HeadCommand const& last)
{
    setCurrentHead(head);
    setCurrentLastHeadCommand(last);
}

Head HeadCommand::toHead() const
{
    Head head(SIDE_NONE);
    basics::setTargetPose(*this, head, joints);
    return head;
}

std::string HeadCommand::toString() const
{
    std::string text = "(he1 ";
    classic::append(text, NeckXCommand.getJointCommandAlphaValue());
    text += ") (he2 ";
    classic::append(text, NeckYCommand.getJointCommandAlphaValue());
    text += ')';
    return text;
}

math::Vector2F HeadCommand::getJointsTargetAlphaValue() const
{
    return math::Vector2F(NeckXCommand.getJointTargetAlphaValue(), NeckYCommand.getJointTargetAlphaValue());
}

// Leaves the joint speeds as they are. With a speed of 0 the controller uses 1 degree per cycle,
// so a target 30 degrees away gives 1 / 1.1459156, about 0.873 rad/s.
void HeadCommand::setJointsTargetAlphaValue(math::Vector2F targets)
{
    NeckXCommand.setJointTargetAlphaValue(targets.x);
    NeckYCommand.setJointTargetAlphaValue(targets.y);
}

Head HeadCommand::nextHead(Head const& head) const
{
    Head next(SIDE_NONE);
    basics::setNextPose(*this, next, head, joints);
    return next;
}

Head HeadCommand::nextHead(Head const* head) const { return nextHead(*head); }

Head HeadCommand::nextHead() const { return nextHead(CurrentHead); }
