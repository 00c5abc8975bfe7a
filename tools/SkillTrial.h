#ifndef VELMOR_TOOLS_SKILLTRIAL_H
#define VELMOR_TOOLS_SKILLTRIAL_H

// The parts of the skill trial tool that need no server: the play list, the scene graph of the
// monitor stream (ground truth of torso and ball), the length-framed links, and the trial's summary.

#include <string>
#include <vector>

class Body;

namespace trial
{

// One entry of the play list: a skill replayed until it has completed `replays` times, or for
// `seconds` of game time (then it may end in the middle of a replay).
struct PlayItem
{
    std::string skill;
    int replays = 0;     // 0 when the entry is timed
    double seconds = 0;  // 0 when the entry counts replays
    int role = 0;        // 1 to 3 for "roleN": the role plan of that uniform number plays, not one skill
};

// "NAME:once", "NAME:N" (N completed replays) or "NAME:Xs" (X game seconds), and "roleN:Xs" (N 1 to 3),
// which plays the role plan of uniform number N as the player does; false with a message in error
// otherwise.
bool parsePlayItem(std::string const& text, PlayItem& item, std::string& error);

// Where a torso is and how it lies.
struct Pose
{
    double x = 0, y = 0, z = 0;
    double heading = 0;  // degrees, 0 = field +x, counter-clockwise positive
    double upZ = 0;      // z of the torso's up axis: 1 upright, about 0 lying
    double forwardZ = 0; // z of the torso's forward axis: about -1 lying on the front, +1 on the back
};

// The scene graph of the monitor stream: rebuilt by each full scene, updated by each partial one.
class MonitorScene
{
public:
    // Takes one monitor frame (without its length); false when it holds no scene.
    bool feed(std::string const& frame);

    double time() const { return gameTime; }
    bool hasBall() const { return ball >= 0; }
    double ballX() const;
    double ballY() const;
    double ballZ() const;
    // The torso of the robot of that uniform number (0: the first robot); false when there is none.
    bool robot(int unum, Pose& pose) const;
    int robotCount() const { return static_cast<int>(torsos.size()); }

private:
    struct Node
    {
        int parent = -1;
        bool hasMatrix = false;
        double matrix[16];       // column-major, parent to node
        std::string mesh;        // the loaded model, if any
        std::vector<std::string> materials;
        std::vector<int> children;
    };
    struct Torso
    {
        int node;
        char team;
        int unum;
    };

    void index();
    void world(int node, double out[16]) const;

    std::vector<Node> nodes;
    std::vector<Torso> torsos;
    int ball = -1;
    double gameTime = 0;
};

// The first complete frame of buffer (4-byte big-endian length, then the text), removed from it;
// false while the buffer holds no complete frame.
bool takeFrame(std::string& buffer, std::string& frame);
std::string makeFrame(std::string const& text);

// A TCP connection that carries length-framed messages.
class FrameLink
{
public:
    FrameLink() = default;
    ~FrameLink();
    FrameLink(FrameLink const&) = delete;
    FrameLink& operator=(FrameLink const&) = delete;

    bool connect(std::string const& host, unsigned int port, std::string& error);
    bool isOpen() const { return fd >= 0; }
    int descriptor() const { return fd; }
    bool send(std::string const& text);
    // Reads what has arrived without waiting; false once the peer has closed.
    bool readAvailable();
    // The next complete frame read so far.
    bool next(std::string& frame) { return takeFrame(buffer, frame); }
    void close();

private:
    int fd = -1;
    std::string buffer;
};

// Figures of a trial from its ground-truth rows, from the first row given on.
class TrialSummary
{
public:
    void add(double time, Pose const& pose, bool ballKnown, double ballX, double ballY);
    bool empty() const { return rows == 0; }
    // "key=value" fields, tab-separated.
    std::string text() const;

    // Unwrapped heading change, degrees.
    double headingChange() const { return turned; }
    bool fell() const { return fallen; }
    double timeLying() const { return lying; }

private:
    int rows = 0;
    Pose first, last;
    double firstTime = 0, lastTime = 0;
    double turned = 0;
    double minZ = 0;
    bool fallen = false;
    double lying = 0;
    double uprightAt = -1; // game time since the start when the torso was first above 0.4 m and upright
    bool ballSeen = false;
    double ballX0 = 0, ballY0 = 0, ballX1 = 0, ballY1 = 0;
};

// How a lying start lays the robot down: leg and arm targets while it tips over (index 0 left,
// 1 right; legs hip yaw-pitch to ankle roll, arms shoulder pitch to elbow roll, degrees), the
// targets while it then settles, and how long it settles.
struct LyingStart
{
    float fallLeg[2][6] = {};
    float fallArm[2][4] = {};
    float settleLeg[2][6] = {};
    float settleArm[2][4] = {};
    double settleSeconds = 2.0;
};

// Seed 0: the fixed start, straight legs with the ankles pitched 45 degrees towards the fall (onto
// the front: +45, onto the back: -45), arms at 0, then 2 s with every joint at 0. Any other seed
// perturbs it reproducibly as the game's falls differ: crouched hips and knees, a sideways lean,
// legs unlike each other, arms anywhere from the sides to ahead, part of the fall pose kept while
// settling, and a shorter or longer settle. Every target lies within the joint's range.
LyingStart lyingStart(bool front, unsigned int seed);

// What the tool was playing in each agent cycle, by game time, so that a monitor frame, which may
// arrive some cycles after the agent's message of its time, is labelled with its own cycle's state.
struct CycleLabel
{
    double time = 0;     // game time of the agent's message
    std::string skill;   // the play entry's skill, or the phase before play
    int step = -1;       // the step counter after the cycle's replay, -1 before play
    int done = 0;        // completed replays of the entry
    bool play = false;   // the cycle belongs to the play list
};

class CycleLabels
{
public:
    // The cycles come in order of time.
    void add(CycleLabel const& label);
    // The label of the last cycle at or before time (frames come in order of time too: the cycles
    // before that one are then forgotten); false when no cycle is that early.
    bool at(double time, CycleLabel& label);
    // The time of the last cycle added, -1 before the first.
    double lastTime() const { return labels.empty() ? -1.0 : labels.back().time; }
    // Whether a frame of this time belongs to a cycle added already: at or before the last one, up to
    // the rounding of the times (the cycles' single-precision clock against the printed ones).
    bool covers(double time) const { return !labels.empty() && time <= labels.back().time + slack; }

    static constexpr double slack = 1e-4; // times are printed to 0.01 s by the server

private:
    std::vector<CycleLabel> labels;
    std::size_t first = 0;
};

// How far one arm or leg joint stands from a step's target (measured minus target, degrees), and
// whether the skill replay's pose test counts it as outside the step's tolerance.
struct JointGap
{
    std::string name; // the joint's perceptor name, "lle1" to "rle6", "lae1" to "rae4"
    float error = 0;
    bool outside = false;
};

// The 20 arm and leg joints of measured against target, judged joint by joint as Body::isequal judges
// them with that tolerance (the legs' foot rule included).
std::vector<JointGap> jointGaps(Body const& measured, Body const& target, float tolerance);

// Watches the steps of replayed skills cycle by cycle and describes each step that was held longer
// than a number of cycles: which joints kept it from completing, for how many cycles, and how far off.
class HoldReport
{
public:
    explicit HoldReport(int cycles) : limit(cycles) {}

    // One cycle's pose test of a step: its gaps (reached when no joint is outside). Returns the report
    // of the step before when this cycle tests another one (another skill or step, or a fresh start)
    // and that step was held too long; "" otherwise.
    std::string cycle(double time, std::string const& skill, int step, bool fresh, std::vector<JointGap> const& gaps);
    // The report of the step being watched, if held too long so far ("" otherwise); then watches nothing.
    std::string finish();

private:
    struct Joint
    {
        std::string name;
        int cycles = 0;     // held cycles with the joint outside
        float worst = 0;    // the error of largest size over them
        float last = 0;     // the error in the last held cycle
    };

    int limit;
    std::string skill;
    int step = -1;
    bool reached = false;
    double start = 0;
    int held = 0;
    std::vector<Joint> joints;
};

// Lying for the trial's figures: up axis below 0.5 or torso below 0.25 m.
bool isDown(Pose const& pose);

} // namespace trial

#endif
