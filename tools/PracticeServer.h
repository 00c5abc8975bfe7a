#ifndef VELMOR_TOOLS_PRACTICESERVER_H
#define VELMOR_TOOLS_PRACTICESERVER_H

// A stand-in for the simulation server, for practice and tests. It speaks the server's framing and
// messages to one player at a time, keeps the 22 hinge joints of the robot and moves them at the velocities
// the player sends, within their stops. It moves no robot by physics: the robot stays where it was placed.

#include "Agent/TCPSocket.h"

#include <fstream>
#include <string>
#include <vector>

namespace practice
{

struct JointRange
{
    std::string effector;
    std::string perceptor;
    double minDeg;
    double maxDeg;
    double maxSpeed; // radians per second
};

// Reads the joint table (tab-separated: effector, perceptor, joint, min_deg, max_deg, max_speed_rad_s;
// lines starting with '#' and the header are skipped). Returns an empty table when the file cannot be read.
std::vector<JointRange> readJointRanges(std::string const& path);

struct Options
{
    std::string host = "127.0.0.1";
    unsigned int port = 3100;
    bool fast = false;            // answer as fast as the player does, instead of every 20 ms
    int answerWaitMs = 20;        // in fast mode, the longest wait for the player's answer
    int firstAnswer = 1;          // in fast mode, the first message the player answers; none before is waited for
    int kickOffCycles = 100;      // cycles in "BeforeKickOff" before "PlayOn"
    int closeAfterCycles = 0;     // close the connection after this many messages; 0: never
    bool once = false;            // end after the first connection
    bool poseSet = false;         // the pose was given: beams do not move the robot
    double x = -5.0, y = 0.0, heading = 0.0; // torso position (m) and heading (degrees, 0 = field +x)
    bool fallen = false;          // lying on its back
    double ballX = 0.0, ballY = 0.0;
    bool rightSide = false;
    double fieldOfView = 0.0;     // full angle in degrees; 0: everything is seen
    std::string recordPath;       // every received message, one per line
    std::string jointsPath;
};

// Parses the command line; false (with a message in error) for a bad option.
bool parseOptions(int argc, char** argv, Options& options, std::string& error);
std::string usage();

struct Pose
{
    double x, y, z;    // torso centre, metres
    double heading;    // degrees
    bool fallen;
};

// One game with one player: the robot's state and the texts of the server's messages.
class Game
{
public:
    Game(Options const& options, std::vector<JointRange> const& joints);

    // Handles one message of the player (scene, init, beam, joint velocities; anything else is ignored).
    void receive(std::string const& message);
    // The perception message of the current cycle.
    std::string perception();
    // Moves the joints by one cycle of 0.02 s and advances the clock.
    void step();

    bool sceneReceived() const { return scene; }
    int cycle() const { return cycleCount; }
    double jointAngle(std::string const& perceptor) const;
    Pose const& pose() const { return robot; }

private:
    std::string seeBlock() const;
    std::string playMode() const;

    Options options;
    std::vector<JointRange> joints;
    std::vector<double> angles;     // degrees
    std::vector<double> velocities; // radians per second
    Pose robot;
    bool scene = false;
    bool initReceived = false;
    int announceIn = 0;             // messages until the one that names uniform number and side; 0: none due
    int unum = 0;
    int cycleCount = 0;
};

// Listens and plays games until stopped (or after one with options.once); returns the exit status.
int runServer(Options const& options);

} // namespace practice

#endif
