/*
 * Serves one robot player at a time over TCP, standing in for a simulator by sending perception
 * messages and applying the commands that come back. Control runs from runServer, which loads the
 * joint table and listens, to playGame, which loops over sending, receiving and stepping for one
 * connection. Peer turns the byte stream into frames, and Game holds the state behind them: pose,
 * joint angles, speeds and the cycle count. The order within a cycle matters: perception reports
 * the current state, receive stores new joint speeds, and step then applies them before the next
 * report. Nothing is sent until the player has sent its scene message.
 */
#include "tools/PracticeServer.h"

#include "Agent/Exception.h"

#include <arpa/inet.h>
#include <sys/select.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>

namespace practice
{

namespace
{

double const PI = 3.14159265358979323846;
double const CYCLE = 0.02;                 // seconds of simulated time per message
double const STANDING_TORSO_Z = 0.379;     // torso centre of a robot standing with every angle 0
double const LYING_TORSO_Z = 0.054;        // torso centre of a robot lying on its back
double const CAMERA_ABOVE_TORSO = 0.16;    // camera above the torso centre, along the torso's up axis
double const GRAVITY = 9.81;
double const BALL_RADIUS = 0.042;
double const FIELD_LENGTH = 30.0, FIELD_WIDTH = 20.0, GOAL_WIDTH = 2.1, GOAL_HEIGHT = 0.8;
// Limit on the length an incoming frame may announce, 1048576 bytes; nextFrame reports a longer
// one as bad.
unsigned int const MAX_FRAME = 1u << 20;

double radians(double degrees) { return degrees * PI / 180.0; }
double degrees(double radians) { return radians * 180.0 / PI; }

// Formats with three decimals, the form used for the computed numbers in a message. A very large
// value is cut at 63 characters instead of overrunning the buffer.
std::string fixed3(double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.3f", value);
    return text;
}

struct Vec
{
    double x, y, z;
};

// A rotation as its three columns: the images of the x, y and z axes.
struct Rot
{
    Vec cx, cy, cz;
};

// Turns a vector from the rotated frame into the outer one: the sum of the columns, weighted by
// the components of v.
Vec apply(Rot const& r, Vec const& v)
{
    return {r.cx.x * v.x + r.cy.x * v.y + r.cz.x * v.z, r.cx.y * v.x + r.cy.y * v.y + r.cz.y * v.z,
            r.cx.z * v.x + r.cy.z * v.y + r.cz.z * v.z};
}

// Goes from the outer frame into the rotated one by taking the dot product of v with each column.
// This is the inverse only because the columns are perpendicular and of unit length, so a Rot must
// stay a pure rotation.
Vec applyInverse(Rot const& r, Vec const& v)
{
    return {r.cx.x * v.x + r.cx.y * v.y + r.cx.z * v.z, r.cy.x * v.x + r.cy.y * v.y + r.cy.z * v.z,
            r.cz.x * v.x + r.cz.y * v.y + r.cz.z * v.z};
}

// The result applies b first and then a, so b is a turn about the axes that a has already moved.
// Swapping the arguments gives a different orientation.
Rot compose(Rot const& a, Rot const& b) { return {apply(a, b.cx), apply(a, b.cy), apply(a, b.cz)}; }

Rot aboutZ(double angle)
{
    double const c = std::cos(angle), s = std::sin(angle);
    return {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
}

// A positive angle tips the x axis downwards: at 90 degrees x maps to (0, 0, -1). Callers negate
// the angle to turn forward up.
Rot aboutY(double angle)
{
    double const c = std::cos(angle), s = std::sin(angle);
    return {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
}

// The torso's orientation: x forward, y left, z up; lying on its back the forward axis points up.
Rot torsoRotation(Pose const& pose)
{
    // Heading goes on the outside and the fall on the inside, so the robot falls about its own
    // left axis whatever its heading. With heading 0 and fallen, forward becomes (0, 0, 1) and the
    // torso's up axis becomes (-1, 0, 0).
    Rot r = aboutZ(radians(pose.heading));
    if (pose.fallen)
        r = compose(r, aboutY(-PI / 2));
    return r;
}

// A tiny reader of the player's messages: nested lists of atoms.
struct Node
{
    // Filled only when isList is false; items is filled only when it is true.
    std::string atom;
    std::vector<Node> items;
    bool isList = false;
};

// Appends to list until its closing parenthesis or the end of the text, leaving pos after what was
// consumed. Lists still open when the text ends are kept as they are. For the outermost call,
// which has no opening parenthesis of its own, an unmatched closing one ends the parse.
void parseList(std::string const& text, std::size_t& pos, Node& list, int depth)
{
    while (pos < text.size())
    {
        char const c = text[pos];
        if (c == '(')
        {
            ++pos;
            Node child;
            child.isList = true;
            // Bounds the recursion, since a frame could hold about a million opening parentheses
            // and each level takes stack space.
            if (depth < 64)
                parseList(text, pos, child, depth + 1);
            list.items.push_back(child);
        }
        else if (c == ')')
        {
            ++pos;
            return;
        }
        else if (std::isspace(static_cast<unsigned char>(c)))
            ++pos;
        else
        {
            std::size_t const start = pos;
            while (pos < text.size() && text[pos] != '(' && text[pos] != ')' &&
                   !std::isspace(static_cast<unsigned char>(text[pos])))
                ++pos;
            Node atom;
            atom.atom = text.substr(start, pos - start);
            list.items.push_back(atom);
        }
    }
}

// Gives the first atom of a list, which names the command. An atom, an empty list or a list that
// starts with another list gives an empty string.
std::string head(Node const& list)
{
    return list.isList && !list.items.empty() && !list.items[0].isList ? list.items[0].atom : std::string();
}

bool number(Node const& node, double& value)
{
    if (node.isList || node.atom.empty())
        return false;
    // The whole atom has to be consumed, so "12x" is refused, and so are "nan", "inf" and values
    // too large for a double. Since value may be overwritten even then, callers use it only after
    // a true result.
    char* end = nullptr;
    value = std::strtod(node.atom.c_str(), &end);
    return end != nullptr && *end == '\0' && std::isfinite(value);
}

} // namespace

// Rows are tab-separated, and the order of the rows becomes the joint index used throughout Game.
// A file that cannot be opened gives an empty table, which runServer catches by its size.
std::vector<JointRange> readJointRanges(std::string const& path)
{
    std::vector<JointRange> table;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        // Skips blank lines, comments and the row of column titles.
        if (line.empty() || line[0] == '#' || line.compare(0, 8, "effector") == 0)
            continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        // Column 5 is the last one read, so a shorter row is dropped as a whole; column 2 is not
        // used.
        if (fields.size() < 6)
            continue;
        JointRange joint;
        joint.effector = fields[0];
        joint.perceptor = fields[1];
        joint.minDeg = std::atof(fields[3].c_str());
        joint.maxDeg = std::atof(fields[4].c_str());
        // In radians per second, unlike the two limits before it, which are in degrees; step
        // converts.
        joint.maxSpeed = std::atof(fields[5].c_str());
        table.push_back(joint);
    }
    return table;
}

std::string usage()
{
    return "Usage: velmor-practice-server [options]\n"
           "  --host ADDRESS         address to listen on (default 127.0.0.1)\n"
           "  --port N               port to listen on (default 3100; 0 picks a free port)\n"
           "  --fast                 answer as soon as the player has answered (at most every 20 ms)\n"
           "  --answer-wait MS       with --fast, the longest wait for an answer (default 20)\n"
           "  --first-answer N       with --fast, the first message the player answers (default 1); the ones\n"
           "                         before it go out without a wait (the player's handshake: 2)\n"
           "  --kickoff-cycles N     messages in BeforeKickOff before PlayOn (default 100)\n"
           "  --close-after N        close the connection after N messages (default: never)\n"
           "  --once                 end after the first player has gone\n"
           "  --pose X Y HEADING     place the robot there (metres, degrees); beams then move nothing\n"
           "  --fallen               the robot lies on its back\n"
           "  --ball X Y             place the ball (metres; default 0 0)\n"
           "  --side left|right      the player's team side (default left)\n"
           "  --field-of-view DEG    report only what lies within this full camera angle (default: all)\n"
           "  --record FILE          write every message received, one per line\n"
           "  --joints FILE          the joint table (default: the one next to this program's sources)\n";
}

// Reads the arguments from left to right, so a repeated option takes its last value. On false,
// error holds the reason and options may already be partly changed.
bool parseOptions(int argc, char** argv, Options& options, std::string& error)
{
    // Reads count numbers after the option at argv[i]. On success i stands on the last value, and
    // the loop's own increment moves to the next option; on failure i stays on the option so the
    // message can name it. Values are taken by position, so a negative number such as -5 is not
    // mistaken for an option.
    auto numbers = [&](int& i, int count, double* out) {
        if (i + count >= argc)
        {
            error = std::string("missing value for ") + argv[i];
            return false;
        }
        for (int k = 0; k < count; ++k)
        {
            Node node;
            node.atom = argv[i + 1 + k];
            if (!number(node, out[k]))
            {
                error = std::string("bad value for ") + argv[i] + ": " + argv[i + 1 + k];
                return false;
            }
        }
        i += count;
        return true;
    };
    // One whole number from 0 to max.
    auto whole = [&](int& i, double max, double& out) {
        if (!numbers(i, 1, &out))
            return false;
        if (out < 0 || out > max || out != std::floor(out))
        {
            // Here numbers has already moved i on, so the option's name is one place back.
            error = std::string("bad value for ") + argv[i - 1] + ": " + argv[i];
            return false;
        }
        return true;
    };
    auto text = [&](int& i, std::string& out) {
        if (i + 1 >= argc)
        {
            error = std::string("missing value for ") + argv[i];
            return false;
        }
        out = argv[++i];
        return true;
    };
    for (int i = 1; i < argc; ++i)
    {
        std::string const arg = argv[i];
        double v[3];
        if (arg == "--host")
        {
            if (!text(i, options.host))
                return false;
        }
        else if (arg == "--port")
        {
            if (!whole(i, 65535, v[0]))
                return false;
            options.port = static_cast<unsigned int>(v[0]);
        }
        else if (arg == "--fast")
            options.fast = true;
        else if (arg == "--kickoff-cycles" || arg == "--close-after" || arg == "--answer-wait" ||
                 arg == "--first-answer")
        {
            // The upper bound of 1e9 keeps the cast to int below within range.
            if (!whole(i, 1e9, v[0]))
                return false;
            int& target = arg == "--kickoff-cycles" ? options.kickOffCycles
                          : arg == "--close-after"  ? options.closeAfterCycles
                          : arg == "--answer-wait"  ? options.answerWaitMs
                                                    : options.firstAnswer;
            target = static_cast<int>(v[0]);
        }
        else if (arg == "--once")
            options.once = true;
        else if (arg == "--pose")
        {
            if (!numbers(i, 3, v))
                return false;
            options.poseSet = true;
            options.x = v[0];
            options.y = v[1];
            options.heading = v[2];
        }
        else if (arg == "--fallen")
            options.fallen = true;
        else if (arg == "--ball")
        {
            if (!numbers(i, 2, v))
                return false;
            options.ballX = v[0];
            options.ballY = v[1];
        }
        else if (arg == "--side")
        {
            std::string side;
            if (!text(i, side))
                return false;
            if (side != "left" && side != "right")
            {
                error = "bad side: " + side;
                return false;
            }
            options.rightSide = side == "right";
        }
        else if (arg == "--field-of-view")
        {
            if (!numbers(i, 1, v))
                return false;
            // A value of 0 is accepted and means no limit, because seeBlock filters only for
            // angles above 0.
            if (v[0] < 0 || v[0] > 360)
            {
                error = "bad value for --field-of-view: " + std::string(argv[i]);
                return false;
            }
            options.fieldOfView = v[0];
        }
        else if (arg == "--record")
        {
            if (!text(i, options.recordPath))
                return false;
        }
        else if (arg == "--joints")
        {
            if (!text(i, options.jointsPath))
                return false;
        }
        else
        {
            error = "unknown option: " + arg;
            return false;
        }
    }
    return true;
}

// The angles and speeds run parallel to the joint table: index j means the same joint in all
// three. Every joint starts at angle 0 and at rest.
Game::Game(Options const& opts, std::vector<JointRange> const& table)
    : options(opts), joints(table), angles(table.size(), 0.0), velocities(table.size(), 0.0)
{
    robot.x = options.x;
    robot.y = options.y;
    robot.heading = options.heading;
    robot.fallen = options.fallen;
    robot.z = robot.fallen ? LYING_TORSO_Z : STANDING_TORSO_Z;
}

// Applies one message, command by command in the order sent. Names that match neither a command
// nor an effector are passed over, as are commands with missing or malformed numbers.
void Game::receive(std::string const& message)
{
    Node top;
    std::size_t pos = 0;
    parseList(message, pos, top, 0);
    for (Node const& item : top.items)
    {
        std::string const name = head(item);
        if (name == "scene")
            scene = true;
        else if (name == "init")
        {
            // Only the first init counts, so a repeated one can neither change the number nor
            // cause a second announcement.
            if (initReceived)
                continue;
            // The countdown is run by perception: the next message takes it from 2 to 1, and the
            // one after reaches 0 and carries the number and the side.
            initReceived = true;
            // As the real server does: not in the next message, in the one after it.
            announceIn = 2;
            for (Node const& entry : item.items)
            {
                double value;
                // The fraction is dropped by the cast, so 11.5 becomes 11, while 0 or 12 is
                // ignored and leaves unum as it was.
                if (head(entry) == "unum" && entry.items.size() > 1 && number(entry.items[1], value) &&
                    value >= 1 && value < 12)
                    unum = static_cast<int>(value);
            }
            if (unum <= 0 || unum > 11)
                unum = 1;
        }
        else if (name == "beam")
        {
            double v[3];
            if (item.items.size() < 4 || !number(item.items[1], v[0]) || !number(item.items[2], v[1]) ||
                !number(item.items[3], v[2]))
                continue;
            // A beam works only before kick-off, and not at all when the pose was given on the
            // command line.
            if (options.poseSet || cycleCount >= options.kickOffCycles)
                continue;
            // A place off the field is not taken.
            if (std::fabs(v[0]) > FIELD_LENGTH / 2 || std::fabs(v[1]) > FIELD_WIDTH / 2)
                continue;
            // Beams are given from the player's own side, so for the right team the place is
            // turned half way round the field's centre: (-5, 2) with heading 90 becomes (5, -2)
            // with heading -90. The remainder brings 270 back into the range from -180 to 180.
            robot.x = options.rightSide ? -v[0] : v[0];
            robot.y = options.rightSide ? -v[1] : v[1];
            robot.heading = std::remainder(options.rightSide ? v[2] + 180.0 : v[2], 360.0);
        }
        else
        {
            double value;
            // The speed is kept until another command for the same joint replaces it, so a player
            // must send 0 to stop a joint short of its limit.
            for (std::size_t j = 0; j < joints.size(); ++j)
                if (joints[j].effector == name && item.items.size() > 1 && number(item.items[1], value))
                    velocities[j] = std::max(-joints[j].maxSpeed, std::min(joints[j].maxSpeed, value));
        }
    }
}

void Game::step()
{
    for (std::size_t j = 0; j < joints.size(); ++j)
    {
        // A speed of 1 radian per second moves a joint 0.02 radians, about 1.146 degrees, in a
        // cycle. The clamp that follows holds it at its limit however long the speed stays set.
        double const next = angles[j] + degrees(velocities[j] * CYCLE);
        angles[j] = std::max(joints[j].minDeg, std::min(joints[j].maxDeg, next));
    }
    ++cycleCount;
}

// An unknown perceptor name reads as 0 rather than failing.
double Game::jointAngle(std::string const& perceptor) const
{
    for (std::size_t j = 0; j < joints.size(); ++j)
        if (joints[j].perceptor == perceptor)
            return angles[j];
    return 0.0;
}

// With 100 kick-off cycles, counts 0 to 99 are BeforeKickOff and 100 is the first PlayOn.
std::string Game::playMode() const { return cycleCount < options.kickOffCycles ? "BeforeKickOff" : "PlayOn"; }

std::string Game::seeBlock() const
{
    struct Seen
    {
        char const* name;
        Vec at;
    };
    double const hx = FIELD_LENGTH / 2, hy = FIELD_WIDTH / 2, gy = GOAL_WIDTH / 2;
    // Positions are in field coordinates with the origin at the centre, so the corners lie at x =
    // ±15 and y = ±10. The names ending in L stay at negative x whichever side the player has.
    Seen const objects[] = {
        {"F1L", {-hx, hy, 0}},          {"F1R", {hx, hy, 0}},           {"F2L", {-hx, -hy, 0}},
        {"F2R", {hx, -hy, 0}},          {"G1L", {-hx, gy, GOAL_HEIGHT}}, {"G1R", {hx, gy, GOAL_HEIGHT}},
        {"G2L", {-hx, -gy, GOAL_HEIGHT}}, {"G2R", {hx, -gy, GOAL_HEIGHT}},
        {"B", {options.ballX, options.ballY, BALL_RADIUS}},
    };
    Rot const torso = torsoRotation(robot);
    // Neck pan turns about the torso's up axis; tilt turns the camera's forward axis down for negative angles.
    Rot const camera = compose(torso, compose(aboutZ(radians(jointAngle("hj1"))), aboutY(-radians(jointAngle("hj2")))));
    // The offset turns with the torso. A standing robot has its camera 0.539 m above the ground;
    // one lying with heading 0 has it 0.16 m behind the torso centre at a height of 0.054 m.
    Vec const up = apply(torso, {0, 0, CAMERA_ABOVE_TORSO});
    Vec const eye = {robot.x + up.x, robot.y + up.y, robot.z + up.z};
    std::string text = "(See";
    for (Seen const& object : objects)
    {
        Vec const local = applyInverse(camera, {object.at.x - eye.x, object.at.y - eye.y, object.at.z - eye.z});
        double const distance = std::sqrt(local.x * local.x + local.y * local.y + local.z * local.z);
        // Guards the division below when an object sits exactly at the camera.
        if (distance <= 0.0)
            continue;
        // Positive is to the left, and the vertical angle is positive upwards. From a standing
        // robot at the centre with all angles 0, a ball at (2, 0) is about 2.061 m away, straight
        // ahead and about 14 degrees down.
        double const horizontal = degrees(std::atan2(local.y, local.x));
        double const vertical = degrees(std::asin(local.z / distance));
        // The option is the full angle, so 120 keeps what lies within 60 degrees to each side, and
        // likewise up and down.
        if (options.fieldOfView > 0.0 &&
            (std::fabs(horizontal) > options.fieldOfView / 2 || std::fabs(vertical) > options.fieldOfView / 2))
            continue;
        text += std::string(" (") + object.name + " (pol " + fixed3(distance) + " " + fixed3(horizontal) + " " +
                fixed3(vertical) + "))";
    }
    return text + ")";
}

// Builds the message for the current cycle. It also advances the announcement countdown, so it
// must be called exactly once for each message sent.
std::string Game::perception()
{
    std::string text = "(time (now " + fixed3(cycleCount * CYCLE) + "))";
    text += "(GS ";
    if (announceIn > 0 && --announceIn == 0)
        text += "(unum " + std::to_string(unum) + ") (team " + (options.rightSide ? "right" : "left") + ") ";
    // The game clock stands at 0 until kick-off: with 100 kick-off cycles, cycle 150 gives 1.000
    // while the time field above reads 3.000.
    double const gameTime = cycleCount < options.kickOffCycles ? 0.0 : (cycleCount - options.kickOffCycles) * CYCLE;
    text += "(sl 0) (sr 0) (t " + fixed3(gameTime) + ") (pm " + playMode() + ") (k left) (ti () ()))";
    text += "(GYR (n torso) (rt 0.000 0.000 0.000))";
    // The accelerometer feels gravity in the torso's frame (x right, y forward, z up).
    Vec const g = applyInverse(torsoRotation(robot), {0, 0, GRAVITY});
    // The torso's y points left, hence the sign change for the sensor's x. Standing puts 9.81 on
    // the third value, lying on the back puts it on the second.
    text += "(ACC (n torso) (a " + fixed3(-g.y) + " " + fixed3(g.x) + " " + fixed3(g.z) + "))";
    auto hinge = [&](char const* perceptor) {
        return std::string("(HJ (n ") + perceptor + ") (ax " + fixed3(jointAngle(perceptor)) + "))";
    };
    text += hinge("hj1") + hinge("hj2");
    // Sight comes with every third message, starting with cycle 0.
    if (cycleCount % 3 == 0)
        text += seeBlock();
    for (char const* name : {"raj1", "raj2", "raj3", "raj4", "laj1", "laj2", "laj3", "laj4", "rlj1", "rlj2", "rlj3",
                             "rlj4", "rlj5"})
        text += hinge(name);
    // Foot contact is a set of constants that follow neither the joints nor the pose; a fallen
    // robot reports none.
    if (!robot.fallen)
        text += "(FRP (n rf) (c -0.000 -0.009 -0.010) (f -0.002 0.047 22.596))";
    text += hinge("rlj6");
    for (char const* name : {"llj1", "llj2", "llj3", "llj4", "llj5"})
        text += hinge(name);
    if (!robot.fallen)
        text += "(FRP (n lf) (c -0.000 -0.009 -0.010) (f -0.002 -0.049 22.599))";
    text += hinge("llj6");
    return text;
}

namespace
{

// Frames in both directions: 4 bytes of length, big-endian, then the text.
class Peer
{
public:
    explicit Peer(TCPSocket* s) : socket(s) {}

    bool send(std::string const& text)
    {
        // The length covers the text alone, not these four bytes: 300 characters give the bytes 0,
        // 0, 1, 44.
        std::string frame(4, '\0');
        uint32_t const length = htonl(static_cast<uint32_t>(text.size()));
        std::memcpy(&frame[0], &length, 4);
        frame += text;
        std::size_t sent = 0;
        while (sent < frame.size())
        {
            // The socket may accept only part of the frame, so the loop goes on from where it
            // stopped. MSG_NOSIGNAL makes a closed connection show up as a failed send instead of
            // a signal that would end the process.
            int const n = socket->send(frame.data() + sent, static_cast<unsigned int>(frame.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Waits up to the given time for input and reads what has come; false when the peer has gone.
    bool poll(std::chrono::steady_clock::time_point until)
    {
        auto const now = std::chrono::steady_clock::now();
        // A deadline already past gives a timeout of 0, so the call then only checks for input
        // without waiting.
        long const micros =
            until > now ? static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(until - now).count()) : 0;
        timeval timeout{micros / 1000000, micros % 1000000};
        fd_set readSet;
        FD_ZERO(&readSet);
        FD_SET(socket->getFD(), &readSet);
        int const ready = select(socket->getFD() + 1, &readSet, nullptr, nullptr, &timeout);
        if (ready < 0)
            return errno == EINTR;
        if (ready == 0)
            return true;
        char data[65536];
        // A single read after select has reported input, so it does not wait. Anything beyond the
        // buffer stays in the socket for the next call.
        int const n = socket->recv(data, sizeof(data));
        if (n <= 0)
            return false;
        pending.append(data, static_cast<std::size_t>(n));
        return true;
    }

    // The next whole frame, if one has arrived; false in bad when a frame is too long.
    bool nextFrame(std::string& text, bool& bad)
    {
        bad = false;
        if (pending.size() < 4)
            return false;
        uint32_t length;
        std::memcpy(&length, pending.data(), 4);
        length = ntohl(length);
        // Checked before waiting for the rest, so pending is not left to grow towards a huge
        // announced length. The bad header stays in pending, and the connection has to be closed.
        if (length > MAX_FRAME)
        {
            bad = true;
            return false;
        }
        // An incomplete frame is left untouched until later reads have completed it.
        if (pending.size() < 4 + static_cast<std::size_t>(length))
            return false;
        text = pending.substr(4, length);
        pending.erase(0, 4 + static_cast<std::size_t>(length));
        return true;
    }

private:
    // Borrowed: runServer owns the socket and keeps it until playGame has returned.
    TCPSocket* socket;
    // Bytes received but not yet taken as frames; they may hold part of a frame or several.
    std::string pending;
};

void playGame(Options const& options, std::vector<JointRange> const& joints, TCPSocket* socket)
{
    Peer peer(socket);
    Game game(options, joints);
    std::unique_ptr<std::ofstream> record;
    // Truncated for each connection, so after several players the file holds the messages of the
    // last one only.
    if (!options.recordPath.empty())
        record.reset(new std::ofstream(options.recordPath, std::ios::trunc));

    // Reads what has arrived until the deadline; false when the player has gone or sent a bad frame.
    auto take = [&](std::chrono::steady_clock::time_point until, bool stopAtFirst, bool& got) {
        got = false;
        // Polls at least once even when the deadline has passed, which lets a caller collect what
        // is already there. With stopAtFirst the wait ends after the read that completes a frame,
        // once all whole frames at hand are applied.
        do
        {
            if (!peer.poll(until))
                return false;
            std::string text;
            bool bad = false;
            while (peer.nextFrame(text, bad))
            {
                got = true;
                if (record)
                    *record << text << "\n" << std::flush;
                game.receive(text);
            }
            if (bad)
            {
                std::cout << "velmor-practice-server: a frame too long; closing the connection" << std::endl;
                return false;
            }
            if (stopAtFirst && got)
                return true;
        } while (std::chrono::steady_clock::now() < until);
        return true;
    };

    bool got = false;
    // Waits in rounds of one second without an overall limit, so a connected but silent player
    // holds the server.
    while (!game.sceneReceived())
        if (!take(std::chrono::steady_clock::now() + std::chrono::seconds(1), true, got))
            return;
    auto next = std::chrono::steady_clock::now();
    for (;;)
    {
        if (!peer.send(game.perception()))
            return;
        // One step follows each message, so cycle() + 1 is the number sent so far, including the
        // one just now.
        if (options.closeAfterCycles > 0 && game.cycle() + 1 >= options.closeAfterCycles)
        {
            // Whatever the player answers to the last message is still recorded.
            take(std::chrono::steady_clock::now() + std::chrono::milliseconds(options.fast ? options.answerWaitMs : 20),
                 true, got);
            std::cout << "velmor-practice-server: closing the connection after " << options.closeAfterCycles
                      << " messages" << std::endl;
            return;
        }
        // Without --fast this is a fixed schedule: adding 20 ms to the previous deadline, not to
        // the present time, keeps small delays from piling up.
        next += std::chrono::milliseconds(options.fast ? options.answerWaitMs : 20);
        // A message before the first one answered: only what has already come is taken.
        if (options.fast && game.cycle() + 1 < options.firstAnswer)
            next = std::chrono::steady_clock::now();
        if (!take(next, options.fast, got))
            return;
        if (options.fast)
            next = std::chrono::steady_clock::now();
        game.step();
    }
}

} // namespace

int runServer(Options const& options)
{
    std::string const jointsPath = options.jointsPath;
    std::vector<JointRange> const joints = readJointRanges(jointsPath);
    // The count matches the hinges that perception reports, so a missing file or a dropped row
    // stops the server here instead of showing up as joints stuck at 0.
    if (joints.size() != 22)
    {
        std::cerr << "velmor-practice-server: cannot read 22 joints from '" << jointsPath << "'" << std::endl;
        return 1;
    }
    // Opening in append mode tests that the file can be written without erasing an earlier record.
    if (!options.recordPath.empty() && !std::ofstream(options.recordPath, std::ios::app))
    {
        std::cerr << "velmor-practice-server: cannot write the record '" << options.recordPath << "'" << std::endl;
        return 1;
    }
    try
    {
        TCPSocket listener;
        int const on = 1;
        // Has to be set before bind; it allows a restart on the same port while old connections
        // are still winding down.
        setsockopt(listener.getFD(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        Addr const where(static_cast<unsigned short>(options.port), options.host);
        try
        {
            listener.bind(where);
            listener.listen(1);
        }
        catch (std::exception const& e) // BindErr, ListenErr
        {
            std::cerr << "velmor-practice-server: cannot listen on " << options.host << ":" << options.port << ": "
                      << e.what() << std::endl;
            return 1;
        }
        // Asked from the socket after bind, because with port 0 the system has chosen the number.
        // The flush below lets a program reading this output learn it at once.
        Addr const local = listener.getName();
        std::cout << "velmor-practice-server: listening on " << local.getHostStr() << ":" << local.getPort() << "\n"
                  << "velmor-practice-server: a practice stand-in without physics: the robot stays where it is"
                     " placed, only its joints move\n"
                  << std::flush;
        do
        {
            Addr peerAddr;
            // Players are served one after another: accept is not called again until playGame
            // returns. An exception during play leaves this loop and ends the server with status
            // 1.
            std::unique_ptr<TCPSocket> player(listener.accept(peerAddr));
            std::cout << "velmor-practice-server: a player connected" << std::endl;
            playGame(options, joints, player.get());
            std::cout << "velmor-practice-server: the player has gone" << std::endl;
        } while (!options.once);
    }
    catch (HostNotFound const& e)
    {
        std::cerr << "velmor-practice-server: cannot resolve '" << options.host << "': " << e.what() << std::endl;
        return 1;
    }
    catch (std::exception const& e)
    {
        std::cerr << "velmor-practice-server: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}

} // namespace practice
