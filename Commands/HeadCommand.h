#ifndef VELMOR_COMMANDS_HEADCOMMAND_H
#define VELMOR_COMMANDS_HEADCOMMAND_H

#include <cstddef>
#include <string>

#include "Commands/JointCommand.h"
#include "World/Head.h"

namespace math {
// Two floats, one per neck joint.
struct Vector2F {
    float x;
    float y;
    Vector2F(float xValue = 0, float yValue = 0) : x(xValue), y(yValue) {}
};
}

// The commands of the two neck joints "he1" (index 0) and "he2" (index 1), a copy of the measured head and
// the previous cycle's command values.
class HeadCommand {
public:
    HeadCommand();
    HeadCommand(Side side, Head const& head);
    HeadCommand(Side side, Head const* head);
    HeadCommand(Side side, Head const& head, HeadCommand const& last);
    HeadCommand(Side side, Head const* head, HeadCommand const& last);
    // The previous-cycle values of a copy are the other's current command values.
    HeadCommand(HeadCommand const& other);
    explicit HeadCommand(HeadCommand const* other);
    HeadCommand(std::nullptr_t) = delete;
    HeadCommand& operator=(HeadCommand const&) = default;
    virtual ~HeadCommand();

    // Index 1 gives "he2", any other index "he1"; the pointer allows changes.
    HingeJointCommand* getHingeJointCommand(unsigned int index) const;
    HingeJointCommand* getNeckXCommand() const;
    HingeJointCommand* getNeckYCommand() const;
    Side getSide() const;
    void setSide(Side side);
    Head getCurrentHead() const;

    void setJointsCommandAlphaValue();
    void setCurrentHead(Head const& head);
    void setCurrentHead(Head const* head);
    void setCurrentLastHeadCommand(HeadCommand const& last);
    void setCurrentHeadAndLastCommand(Head const& head, HeadCommand const& last);
    void setCurrentHeadAndLastCommand(Head const* head, HeadCommand const& last);

    // A head of side 0 whose angles are the targets.
    Head toHead() const;
    std::string toString() const;

    math::Vector2F getJointsTargetAlphaValue() const;
    void setJointsTargetAlphaValue(math::Vector2F targets);
    Head nextHead(Head const& head) const;
    Head nextHead(Head const* head) const;
    Head nextHead() const;

private:
    float LastCommandAlphaValue[2];
    Side side;
    Head CurrentHead;
    HingeJointCommand NeckXCommand;
    HingeJointCommand NeckYCommand;
};

#endif
