#ifndef VELMOR_COMMANDS_COMMAND_H
#define VELMOR_COMMANDS_COMMAND_H

#include <cstddef>
#include <string>

#include "Commands/ArmCommand.h"
#include "Commands/HeadCommand.h"
#include "Commands/LegCommand.h"
#include "Commands/SayCommand.h"
#include "World/Body.h"

// The command of one cycle: every limb's joint commands, the say part, and the flags and values of a
// key-frame step. toString() gives the effector message.
class Command {
public:
    // Limb commands from the body's limbs (the body is not kept), an empty say part, send flag on.
    explicit Command(Body const* body);
    Command(Body const* body, Command const& last);
    // The copy that an action keeps of a replayed step: limb commands, say text and send flag only.
    explicit Command(Command const* other);
    Command(std::nullptr_t) = delete;
    virtual ~Command();

    bool isSendCommand() const;
    void setSendCommand(bool send);
    bool isWait() const;
    void setWait(bool wait);
    bool isLeftFootParallerGround() const;
    void setLeftFootParallerGround(bool value);
    bool isRightFootParallerGround() const;
    void setRightFootParallerGround(bool value);
    bool isLeftRaise2() const;
    void setLeftRaise2(bool value);
    bool isRightRaise2() const;
    void setRightRaise2(bool value);
    bool isPrecision() const;
    void setPrecision(bool value);
    float getLeftFootParallerGroundVelocityValue() const;
    void setLeftFootParallerGroundVelocityValue(float value);
    float getRightFootParallerGroundVelocityValue() const;
    void setRightFootParallerGroundVelocityValue(float value);
    float getPrecisionValue() const;
    // The tolerance of the step's pose test: its precision, or 0.1 degrees without one.
    float getPoseTolerance() const;
    void setPrecisionValue(float value);
    float getWaitValue() const;
    void setWaitValue(float value);
    float getLeftRaise2Value() const;
    void setLeftRaise2Value(float value);
    float getRightRaise2Value() const;
    void setRightRaise2Value(float value);
    float getLeftRaise2Speed() const;
    void setLeftRaise2Speed(float value);
    float getRightRaise2Speed() const;
    void setRightRaise2Speed(float value);
    unsigned int getLoopStepNumber() const;
    void setLoopStepNumber(unsigned int value);

    // Pointers to the members, changeable although the operations are const; never null.
    HeadCommand* getHeadCommand() const;
    ArmCommand* getRightArmCommand() const;
    ArmCommand* getLeftArmCommand() const;
    LegCommand* getRightLegCommand() const;
    LegCommand* getLeftLegCommand() const;
    SayCommand* getSayCommand() const;

    // Starts the shared wait clock at now if it is not running, then sends only once wait seconds
    // have passed on it.
    void doWait(float wait, float now);
    // Sets the shared wait clock; -1 means not started.
    static void setTime(float value);

    // Runs every joint controller (head, right arm, left arm, right leg, left leg) while sending.
    void setAllCommands();
    // Runs the two neck controllers, whatever the send flag says.
    void setHeadJointsCommands();
    void setCurrentBody(Body const& body);
    void setCurrentBody(Body const* body);
    void setCurrentLastCommand(Command const* last);
    void setCurrentBodyAndLastCommand(Body const& body, Command const& last);
    void setCurrentBodyAndLastCommand(Body const* body, Command const& last);

    // A body whose joint angles are the targets.
    Body toBody() const;
    // The targets as the angles of the body's joints; everything else of the body stays.
    void setTargetAngles(Body& body) const;
    // The effector message; the fixed all-zero text while the send flag is off.
    std::string toString() const;

private:
    // The wait clock shared by every command; -1 while not started.
    static float time;

    // The step flags and values start false and 0 in every constructor; only the skill reader sets them.
    bool SendCommand = false;
    bool Wait = false;
    bool LeftFootParallerGround = false;
    bool RightFootParallerGround = false;
    bool LeftRaise2 = false;
    bool RightRaise2 = false;
    bool Precision = false;
    float LeftFootParallerGroundVelocityValue = 0;
    float RightFootParallerGroundVelocityValue = 0;
    float PrecisionValue = 0;
    float WaitValue = 0;
    float LeftRaise2Value = 0;
    float RightRaise2Value = 0;
    float LeftRaise2Speed = 0;
    float RightRaise2Speed = 0;
    unsigned int LoopStepNumber = 0;
    HeadCommand headCommand;
    ArmCommand rightArmCommand;
    ArmCommand leftArmCommand;
    LegCommand rightLegCommand;
    LegCommand leftLegCommand;
    SayCommand sayCommand;
};

#endif
