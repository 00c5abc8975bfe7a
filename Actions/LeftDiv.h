#ifndef VELMOR_ACTIONS_LEFTDIV_H
#define VELMOR_ACTIONS_LEFTDIV_H

class Command;
class WorldModel;

namespace basics
{

// Target (degrees) and speed (degrees per cycle) of one joint of a dive.
struct DiveAim
{
    float target;
    float speed;
};

// A new command on a copy of the measured body, precision 2, with every joint aimed at precision
// 0.1: the legs from the table (per joint index, the left leg's aim, then the right one's), the
// arms and the head as both dives have them.
Command* diveCommand(WorldModel const* world, DiveAim const (&legs)[6][2]);

} // namespace basics

// The goalkeeper's left dive: a command on the measured body with the dive pose as every joint's
// target, and a clock of server time since the first dive. The right knee bends further, and the
// robot falls backwards and to its own right.
class LeftDiv
{
public:
    explicit LeftDiv(WorldModel const* world);
    // Deletes the command unless getCommand() handed it over.
    ~LeftDiv();
    LeftDiv(LeftDiv const&) = delete;
    LeftDiv& operator=(LeftDiv const&) = delete;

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
