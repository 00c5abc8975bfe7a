#ifndef VELMOR_ACTIONS_RIGHTDIV_H
#define VELMOR_ACTIONS_RIGHTDIV_H

class Command;
class WorldModel;

// The goalkeeper's right dive: a command on the measured body with the dive pose as every joint's
// target, and a clock of server time since the first dive. The left knee bends further, and the
// robot falls backwards and to its own left.
class RightDiv
{
public:
    explicit RightDiv(WorldModel const* world);
    // Deletes the command unless getCommand() handed it over.
    ~RightDiv();
    RightDiv(RightDiv const&) = delete;
    RightDiv& operator=(RightDiv const&) = delete;

    // The caller takes the command over.
    Command* getCommand();
    // More than 20 s of server time since the clock started.
    bool isFinished() const;
    // Writes the clock; -1 stops it.
    void setTime(float t);

    // Server time at which the clock started; -1 while it is not running.
    static float time;

private:
    WorldModel const* world;
    // Built by the first getCommand().
    Command* command;
    bool finished;
    bool commandTaken;
};

#endif
