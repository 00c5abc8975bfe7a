/*
 * Parses play entries, follows the simulation through its monitor stream and measures how a skill
 * went. FrameLink collects bytes from the socket, takeFrame cuts complete messages out of such a
 * buffer, and MonitorScene::feed turns one message into a node tree from which robot and ball
 * positions are read. Those poses can go row by row into TrialSummary, which keeps running totals
 * and prints them as one line. CycleLabels and HoldReport work on cycles in time order, while
 * lyingStart derives a repeatable fallen start from a seed. A full scene has to be fed before
 * partial ones mean anything.
 */
#include "tools/SkillTrial.h"

#include "Utilities/SExpression.h"
#include "World/Body.h"

#include <arpa/inet.h>
#include <errno.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

namespace trial
{

namespace
{

double const degreesPerRadian = 57.29577951308232;

// Takes one to six digits and nothing else, so atoi cannot overflow. Zero passes, so a caller that
// needs a positive count tests for it; value is left alone on failure.
bool wholeNumber(std::string const& text, int& value)
{
    if (text.empty() || text.size() > 6)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    value = std::atoi(text.c_str());
    return true;
}

// The next top-level list of text at or after pos; null at the end of the text.
std::unique_ptr<SExpression> nextList(std::string const& text, unsigned int& pos)
{
    while (pos < text.size() && text[pos] != '(')
        ++pos;
    if (pos >= text.size())
        return nullptr;
    // The constructor has to move pos through the list it parses; otherwise the next call would
    // find a nested list instead of the next top-level one.
    std::unique_ptr<SExpression> list(new SExpression(text, pos));
    ++pos;
    return list;
}

// Gives an empty string for a missing element or a nested list, so callers can compare the result
// without checking the size first.
std::string atomAt(SExpression const& list, unsigned int index)
{
    if (index >= list.size() || list[index]->type() != 0)
        return "";
    return list[index]->toString();
}

// Computes a * b for column-major matrices: element (r, c) is at c * 4 + r, which puts the
// translation at 12 to 14. out must not be a or b, because it is written while both are still
// being read.
void multiply(double const a[16], double const b[16], double out[16])
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = sum;
        }
}

// The difference b - a of two headings, in (-180, 180].
double headingDifference(double a, double b)
{
    // fmod keeps the sign of its argument, so d lies within (-360, 360) and one correction is
    // enough. From 170 to -170 gives -340, which becomes 20.
    double d = std::fmod(b - a, 360.0);
    if (d > 180.0)
        d -= 360.0;
    if (d <= -180.0)
        d += 360.0;
    return d;
}

} // namespace

bool parsePlayItem(std::string const& text, PlayItem& item, std::string& error)
{
    // Splitting at the last colon lets the skill name itself contain colons.
    std::string::size_type colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
    {
        error = "play entry '" + text + "' is not NAME:once, NAME:N or NAME:Xs";
        return false;
    }
    item = PlayItem();
    item.skill = text.substr(0, colon);
    std::string const amount = text.substr(colon + 1);
    int count = 0;
    // A count is tried before seconds: "3" gives three replays, "20s" fails as a whole number
    // because of its last letter and is read as 20 seconds, and "0" fits neither form and is
    // refused.
    if (amount == "once")
        item.replays = 1;
    else if (wholeNumber(amount, count) && count > 0)
        item.replays = count;
    else if (amount.back() == 's')
    {
        char* end = nullptr;
        std::string const number = amount.substr(0, amount.size() - 1);
        double const seconds = std::strtod(number.c_str(), &end);
        // Writing the test as !(seconds > 0) also refuses NaN, and the upper limit refuses
        // infinity. *end must be the terminator, so "2x" before the final s is an error.
        if (number.empty() || *end != '\0' || !(seconds > 0) || seconds > 1.0e6)
        {
            error = "play entry '" + text + "': bad number of seconds";
            return false;
        }
        item.seconds = seconds;
    }
    else
    {
        error = "play entry '" + text + "': the amount is once, a count above 0 or seconds like 20s";
        return false;
    }
    // Only role1 to role3 are roles; a name like "role4" stays an ordinary skill. "role2:20s" sets
    // role 2, while "role2:3" is refused because a replay count leaves seconds at 0.
    if (item.skill.size() == 5 && item.skill.compare(0, 4, "role") == 0 && item.skill[4] >= '1' &&
        item.skill[4] <= '3')
    {
        if (item.seconds == 0)
        {
            error = "play entry '" + text + "': a role plays for a time, like 20s";
            return false;
        }
        item.role = item.skill[4] - '0';
    }
    return true;
}

// A frame is (predicates)(RSG|RDS major minor)(nodes): the scene lists nodes "(nd [kind] ...)" in
// depth-first order, each with its transform (SLT, 16 numbers, column-major) when it has one; a
// partial scene repeats the nodes in the same order with the changed transforms only.
bool MonitorScene::feed(std::string const& frame)
{
    unsigned int pos = 0;
    std::unique_ptr<SExpression> predicates = nextList(frame, pos);
    std::unique_ptr<SExpression> header = nextList(frame, pos);
    std::unique_ptr<SExpression> scene = nextList(frame, pos);
    if (!predicates || !header || !scene)
        return false;
    // A frame without a time keeps the previous gameTime; if several are given, the last one wins.
    for (SExpression const* t : (*predicates)["time"])
        if (t->size() > 1)
            gameTime = std::strtod(atomAt(*t, 1).c_str(), nullptr);
    std::string const kind = atomAt(*header, 0);
    bool const full = kind == "RSG";
    if (!full && kind != "RDS")
        return false;
    // Only a full scene rebuilds the tree. A partial one writes into the existing nodes, so their
    // order must survive between frames.
    if (full)
        nodes.clear();

    // Depth-first walk with an explicit stack of (list, next element, node index).
    struct Frame
    {
        SExpression const* list;
        unsigned int next;
        int node;
    };
    // Node -1 stands for the outer scene list, which belongs to no node. Nodes found directly in
    // it become roots with parent -1.
    std::vector<Frame> stack{{scene.get(), 0, -1}};
    int count = 0;
    while (!stack.empty())
    {
        Frame& top = stack.back();
        if (top.next >= top.list->size())
        {
            stack.pop_back();
            continue;
        }
        SExpElement const* element = (*top.list)[top.next++];
        if (element->type() != 1)
            continue;
        SExpression const& list = element->as<SExpression>();
        std::string const head = atomAt(list, 0);
        // Copied out of top because the push_back below may move the stack's storage and leave
        // that reference dangling.
        int const node = top.node;
        if (head == "nd")
        {
            // Counting works the same way for full and partial scenes, so the n-th "nd" of a
            // partial scene lands on the n-th stored node. In "(nd (nd))" the outer node is 0 and
            // the inner one is 1 with parent 0.
            int const index = count++;
            if (full)
            {
                nodes.emplace_back();
                nodes.back().parent = node;
                if (node >= 0)
                    nodes[node].children.push_back(index);
            }
            // The child list starts at element 1 to pass over its "nd" head. The parent resumes
            // after it once the child is popped, which gives the depth-first order.
            stack.push_back({&list, 1, index});
            continue;
        }
        // Skips lists outside any node, and nodes of a partial scene beyond those the last full
        // scene created.
        if (node < 0 || node >= static_cast<int>(nodes.size()))
            continue;
        // 17 elements are the head and its 16 numbers; any other size leaves the old transform in
        // place.
        if (head == "SLT" && list.size() == 17)
        {
            Node& n = nodes[node];
            for (unsigned int i = 0; i < 16; ++i)
                n.matrix[i] = std::strtod(atomAt(list, i + 1).c_str(), nullptr);
            n.hasMatrix = true;
        }
        else if (full && head == "load" && list.size() > 1)
            nodes[node].mesh = atomAt(list, 1);
        else if (full && (head == "sMat" || head == "resetMaterials"))
            for (unsigned int i = 1; i < list.size(); ++i)
                nodes[node].materials.push_back(atomAt(list, i));
    }
    // Partial scenes change transforms only, so the torso and ball indices found here stay valid
    // until the next full scene.
    if (full)
        index();
    return true;
}

// The torso is the transform whose child transform holds the body mesh; the mesh's materials name
// the team (matLeft / matRight) and the uniform number (matNum<N>).
void MonitorScene::index()
{
    torsos.clear();
    ball = -1;
    for (int k = 0; k < static_cast<int>(nodes.size()); ++k)
    {
        Node const& n = nodes[k];
        if (n.mesh.find("soccerball") != std::string::npos)
            ball = k;
        // The mesh is looked for two levels below k, so k is the node whose world transform gives
        // the torso pose. Without matching materials the torso keeps team '?' and number 0.
        for (int child : n.children)
            for (int mesh : nodes[child].children)
            {
                if (nodes[mesh].mesh.find("naobody") == std::string::npos)
                    continue;
                Torso torso{k, '?', 0};
                for (std::string const& m : nodes[mesh].materials)
                {
                    if (m == "matLeft")
                        torso.team = 'L';
                    else if (m == "matRight")
                        torso.team = 'R';
                    else if (m.compare(0, 6, "matNum") == 0)
                        wholeNumber(m.substr(6), torso.unum);
                }
                torsos.push_back(torso);
            }
    }
}

void MonitorScene::world(int node, double out[16]) const
{
    // Starts from the identity and multiplies each ancestor's matrix on the left while climbing to
    // the root, so the result maps local to field coordinates. Nodes without a matrix change
    // nothing, and node -1 yields the identity.
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int k = node; k >= 0; k = nodes[k].parent)
        if (nodes[k].hasMatrix)
        {
            double product[16];
            multiply(nodes[k].matrix, m, product);
            std::memcpy(m, product, sizeof(m));
        }
    std::memcpy(out, m, sizeof(m));
}

// Reads the translation of the ball's world transform, as ballY and ballZ do. With no ball in the
// scene the index is -1 and the result is 0.
double MonitorScene::ballX() const
{
    double m[16];
    world(ball, m);
    return m[12];
}

double MonitorScene::ballY() const
{
    double m[16];
    world(ball, m);
    return m[13];
}

double MonitorScene::ballZ() const
{
    double m[16];
    world(ball, m);
    return m[14];
}

// Number 0 accepts the first torso in scene order. The team is not compared, so with the same
// number on both sides the earlier torso is taken. pose is untouched when false is returned.
bool MonitorScene::robot(int unum, Pose& pose) const
{
    for (Torso const& t : torsos)
    {
        if (unum != 0 && t.unum != unum)
            continue;
        double m[16];
        world(t.node, m);
        pose.x = m[12];
        pose.y = m[13];
        pose.z = m[14];
        // The torso faces its local +y; its up axis is its local +z.
        pose.heading = std::atan2(m[5], m[4]) * degreesPerRadian;
        pose.forwardZ = m[6];
        pose.upZ = m[10];
        return true;
    }
    return false;
}

// Cuts one message off the front of buffer: a 4-byte length, highest byte first and not counting
// itself, then the text. False means it is still incomplete and leaves the buffer unchanged for
// more bytes. One read may bring several messages, so call it until it returns false.
bool takeFrame(std::string& buffer, std::string& frame)
{
    if (buffer.size() < 4)
        return false;
    // The casts to unsigned char keep bytes of 128 and above from being sign-extended into the
    // higher bits. Bytes 0, 0, 1, 2 give a length of 258.
    std::uint32_t const length = (static_cast<std::uint32_t>(static_cast<unsigned char>(buffer[0])) << 24) |
                                 (static_cast<std::uint32_t>(static_cast<unsigned char>(buffer[1])) << 16) |
                                 (static_cast<std::uint32_t>(static_cast<unsigned char>(buffer[2])) << 8) |
                                 static_cast<std::uint32_t>(static_cast<unsigned char>(buffer[3]));
    if (buffer.size() - 4 < length)
        return false;
    frame.assign(buffer, 4, length);
    buffer.erase(0, 4 + static_cast<std::size_t>(length));
    return true;
}

std::string makeFrame(std::string const& text)
{
    std::uint32_t const length = static_cast<std::uint32_t>(text.size());
    std::string frame(4, '\0');
    frame[0] = static_cast<char>(length >> 24);
    frame[1] = static_cast<char>(length >> 16);
    frame[2] = static_cast<char>(length >> 8);
    frame[3] = static_cast<char>(length);
    return frame + text;
}

FrameLink::~FrameLink() { close(); }

bool FrameLink::connect(std::string const& host, unsigned int port, std::string& error)
{
    // Drops any earlier connection first, so that a repeated connect does not leak its descriptor.
    close();
    addrinfo hints{};
    // Looks up IPv4 addresses only, and just the first one found is tried below.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || found == nullptr)
    {
        error = "cannot resolve " + host;
        return false;
    }
    fd = socket(AF_INET, SOCK_STREAM, 0);
    bool const ok = fd >= 0 && ::connect(fd, found->ai_addr, found->ai_addrlen) == 0;
    freeaddrinfo(found);
    if (!ok)
    {
        error = "cannot connect to " + host + ":" + std::to_string(port) + ": " + std::strerror(errno);
        close();
        return false;
    }
    return true;
}

bool FrameLink::send(std::string const& text)
{
    std::string const frame = makeFrame(text);
    std::size_t sent = 0;
    while (sent < frame.size())
    {
        // send may accept only part of the frame, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the process. After a failure
        // part of the frame may already be out.
        ssize_t const n = ::send(fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Empties the socket into buffer without waiting. True means the connection is still open, even if
// nothing came; false means the peer closed it or an error occurred. Bytes read before that remain
// in buffer and can still hold complete frames.
bool FrameLink::readAvailable()
{
    char chunk[65536];
    for (;;)
    {
        ssize_t const n = ::recv(fd, chunk, sizeof(chunk), MSG_DONTWAIT);
        if (n > 0)
        {
            buffer.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return true;
        return false;
    }
}

void FrameLink::close()
{
    if (fd >= 0)
        ::close(fd);
    // The -1 makes a second close do nothing, which connect and the destructor rely on.
    fd = -1;
}

namespace
{

// A small generator of its own (splitmix64), so that a seed gives the same start everywhere.
class Draw
{
public:
    explicit Draw(unsigned int seed) : state(0x9E3779B97F4A7C15ull * (seed + 1ull)) {}

    // Uniform in [low, high].
    float operator()(float low, float high)
    {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 53 bits divided by 2^53 give a double in [0, 1) with no rounding.
        double const unit = static_cast<double>(z >> 11) / 9007199254740992.0;
        return static_cast<float>(low + (high - low) * unit);
    }

private:
    std::uint64_t state;
};

} // namespace

LyingStart lyingStart(bool front, unsigned int seed)
{
    LyingStart start;
    float const tip = front ? 45.0f : -45.0f;
    for (int side = 0; side < 2; ++side)
        start.fallLeg[side][4] = tip;
    // Seed 0 is the plain start: only leg element 4 is set, to 45 or -45, and everything else
    // keeps its default.
    if (seed == 0)
        return start;

    // Each draw advances the shared state, so adding, removing or reordering draws changes all
    // later values for the same seed.
    Draw draw(seed);
    // Shared by both legs: the crouch the robot falls in, its hips bent at least half as far as the
    // knees (and further when falling forward), so that it still tips the chosen way, and a sideways lean
    // (hip and ankle roll alike tip the body to one side while it falls).
    float const knee = front ? draw(-60, 0) : draw(-80, 0);
    // Falling forward with a knee of -40, the hip becomes 28 plus 0 to 15.
    float const hip = (front ? -0.7f : -0.5f) * knee + (front ? draw(0, 15) : draw(-15, 0));
    float const ankle = front ? draw(30, 60) : draw(-45, -30);
    float const lean = draw(-5, 5);
    float const kept = draw(0, 1);
    for (int side = 0; side < 2; ++side)
    {
        float const mirror = side == 0 ? 1.0f : -1.0f; // the left arm's roll angles are the right's negated
        float* leg = start.fallLeg[side];
        leg[0] = draw(-6, 0);
        leg[1] = lean + draw(-3, 3);
        // The small differences between the legs could push a value past its limit, so it is
        // clamped: a knee of -1 with a draw of 3 would be 2 and becomes 0.
        leg[2] = std::max(-25.0f, hip + draw(-4, 4));
        leg[3] = std::min(0.0f, knee + draw(-4, 4));
        leg[4] = std::max(-45.0f, ankle + draw(-4, 4));
        leg[5] = lean + draw(-3, 3);
        float* arm = start.fallArm[side];
        arm[0] = draw(-120, 0);
        arm[1] = mirror * draw(0, 40);
        arm[2] = draw(-30, 30);
        arm[3] = -mirror * draw(0, 60);
        // One factor scales all joints, so the settled posture lies on the straight line between
        // all zeros (kept 0) and the falling posture (kept 1).
        for (int j = 0; j < 6; ++j)
            start.settleLeg[side][j] = kept * leg[j];
        for (int j = 0; j < 4; ++j)
            start.settleArm[side][j] = kept * arm[j];
    }
    start.settleSeconds = draw(0.8f, 2.5f);
    return start;
}

void CycleLabels::add(CycleLabel const& label)
{
    // Drop what was forgotten once it is most of the list.
    if (first > 256 && first * 2 > labels.size())
    {
        labels.erase(labels.begin(), labels.begin() + static_cast<std::ptrdiff_t>(first));
        first = 0;
    }
    labels.push_back(label);
}

// Finds the latest label no later than time plus slack. first only moves forward, so labels must
// be added and times asked for in ascending order. The label found is kept, and asking again for
// the same time returns it again. False means that even the current label is still ahead.
bool CycleLabels::at(double time, CycleLabel& label)
{
    if (first >= labels.size() || labels[first].time > time + slack)
        return false;
    while (first + 1 < labels.size() && labels[first + 1].time <= time + slack)
        ++first;
    label = labels[first];
    return true;
}

std::vector<JointGap> jointGaps(Body const& measured, Body const& target, float tolerance)
{
    std::vector<JointGap> gaps;
    // Each joint alone is compared through its limb's own test: a copy of the target limb that
    // differs from the target in that joint only.
    auto add = [&](auto const& have, auto const& want, char const* name, unsigned int count) {
        for (unsigned int j = 0; j < count; ++j)
        {
            auto probe = want;
            probe.setHingeJoint(j, have.getHingeJoint(j));
            JointGap gap;
            gap.name = name + std::to_string(j + 1);
            // The sign tells the direction: positive when the measured angle is above the target.
            // Whether it counts as outside is left to isequal, not to this number.
            gap.error = have.getHingeJoint(j).getJointAlphaValue() - want.getHingeJoint(j).getJointAlphaValue();
            gap.outside = !probe.isequal(want, tolerance);
            gaps.push_back(gap);
        }
    };
    add(measured.getLeftLeg(), target.getLeftLeg(), "lle", 6);
    add(measured.getRightLeg(), target.getRightLeg(), "rle", 6);
    add(measured.getLeftArm(), target.getLeftArm(), "lae", 4);
    add(measured.getRightArm(), target.getRightArm(), "rae", 4);
    return gaps;
}

// Counts the cycles in which a step waits for its joints. A fresh start, a change of skill or
// step, or a target reached in the previous cycle ends the old hold, and its report is returned
// here. The last hold is reported only by calling finish().
std::string HoldReport::cycle(double time, std::string const& skillName, int stepNumber, bool fresh,
                              std::vector<JointGap> const& gaps)
{
    std::string report;
    if (fresh || reached || skillName != skill || stepNumber != step)
    {
        report = finish();
        skill = skillName;
        step = stepNumber;
        start = time;
    }
    // Arrival needs every joint inside its tolerance at once. The arriving cycle is not added to
    // held.
    reached = true;
    for (JointGap const& g : gaps)
        reached = reached && !g.outside;
    if (reached)
        return report;
    ++held;
    for (JointGap const& g : gaps)
    {
        if (!g.outside)
            continue;
        auto it = std::find_if(joints.begin(), joints.end(), [&](Joint const& j) { return j.name == g.name; });
        if (it == joints.end())
            it = joints.insert(joints.end(), Joint{g.name, 0, 0, 0});
        ++it->cycles;
        // Compared by size but stored with its sign: errors of 3, -5 and 4 leave worst at -5 and
        // last at 4 after 3 cycles.
        if (std::fabs(g.error) > std::fabs(it->worst))
            it->worst = g.error;
        it->last = g.error;
    }
    return report;
}

// Ends the current hold and resets the state for the next one. The text is empty when no hold is
// open or when it lasted no more than limit cycles.
std::string HoldReport::finish()
{
    std::string report;
    if (step >= 0 && held > limit)
    {
        // Joints that were outside longest come first; the stable sort keeps ties in the order in
        // which they were first seen outside.
        std::stable_sort(joints.begin(), joints.end(),
                         [](Joint const& a, Joint const& b) { return a.cycles > b.cycles; });
        std::ostringstream out;
        out.setf(std::ios::fixed);
        out.precision(2);
        out << "#hold\ttime=" << start << "\tskill=" << skill << "\tstep=" << step << "\theld=" << held
            << "\tjoints=";
        out.precision(1);
        for (std::size_t k = 0; k < joints.size(); ++k)
            out << (k ? "," : "") << joints[k].name << ":" << joints[k].cycles << ":" << joints[k].worst << ":"
                << joints[k].last;
        report = out.str();
    }
    skill.clear();
    step = -1;
    reached = false;
    held = 0;
    joints.clear();
    return report;
}

// Down means tilted more than 60 degrees from vertical (cosine below 0.5) or a torso centre below
// 0.25, so a low but level torso counts too.
bool isDown(Pose const& pose) { return pose.upZ < 0.5 || pose.z < 0.25; }

// Adds one row; rows must come in time order, since durations and turning are taken from the
// difference to the previous row. The first row is the reference for the whole summary.
void TrialSummary::add(double time, Pose const& pose, bool ballKnown, double ballX, double ballY)
{
    if (rows == 0)
    {
        first = pose;
        firstTime = time;
        minZ = pose.z;
    }
    else
    {
        // Summing the short differences counts full turns: headings 0, 120, -120, 0 add up to 360.
        // This holds as long as the robot turns less than 180 degrees between rows.
        turned += headingDifference(last.heading, pose.heading);
        // The time between two rows counts as lying according to the pose at its beginning.
        if (isDown(last))
            lying += time - lastTime;
    }
    if (ballKnown)
    {
        // The first sighting is kept as the ball's start, so its travel does not depend on the
        // ball being known in the first row.
        if (!ballSeen)
        {
            ballX0 = ballX;
            ballY0 = ballY;
        }
        ballSeen = true;
        ballX1 = ballX;
        ballY1 = ballY;
    }
    if (pose.z < minZ)
        minZ = pose.z;
    if (isDown(pose))
        fallen = true;
    // Set once, at the first upright row, and 0 if that is the very first. The limits are stricter
    // than those of isDown, so a half-raised robot is neither down nor upright.
    if (uprightAt < 0 && pose.z > 0.4 && pose.upZ > 0.9)
        uprightAt = time - firstTime;
    last = pose;
    lastTime = time;
    ++rows;
}

std::string TrialSummary::text() const
{
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(4);
    double const dx = last.x - first.x, dy = last.y - first.y;
    double const h = first.heading / degreesPerRadian;
    // The way moved in the robot's own frame at the start: forward and to its left.
    double const forward = dx * std::cos(h) + dy * std::sin(h);
    double const left = -dx * std::sin(h) + dy * std::cos(h);
    out << "seconds=" << lastTime - firstTime << "\tstart=" << first.x << "," << first.y << "," << first.z << ","
        << first.heading << "\tstart_up_z=" << first.upZ << "\tstart_fwd_z=" << first.forwardZ
        << "\tend=" << last.x << "," << last.y << "," << last.z << "," << last.heading << "\tend_up_z=" << last.upZ
        << "\tdistance=" << std::sqrt(dx * dx + dy * dy) << "\tforward=" << forward << "\tleft=" << left
        << "\tturned=" << turned << "\tfell=" << (fallen ? "yes" : "no") << "\tmin_z=" << minZ
        << "\tlying_s=" << lying << "\tupright_after_s=" << uprightAt;
    // The ball fields are left out when no ball was seen, so a reader of the line must not expect
    // them.
    if (ballSeen)
    {
        double const bx = ballX1 - ballX0, by = ballY1 - ballY0;
        out << "\tball_travel=" << std::sqrt(bx * bx + by * by) << "\tball_dx=" << bx << "\tball_dy=" << by;
    }
    return out.str();
}

} // namespace trial
