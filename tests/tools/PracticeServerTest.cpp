/*
 * Starts the practice server as a real process on a free port and plays a scripted player against
 * it over TCP, checking what it sends, what it records and how it ends. A frame is a four-byte
 * length, high byte first, and then the text; PracticeServer carries the frames and Perception
 * turns a received text into a tree to look values up in. The server keeps in step with the
 * player, so a test answers a message before it reads the next one. The first two tests build on
 * handshake, whose 13 messages they index by position; the option test runs the program through a
 * shell and reads its standard error instead.
 */
#include <gtest/gtest.h>

#include "Agent/Addr.h"
#include "Agent/TCPSocket.h"
#include "Utilities/SExpression.h"
#include "support/ChildProcess.h"
#include "support/JointRanges.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

double const PI = 3.14159265358979323846;

// The practice server as a child process, and a scripted player connected to it. The player answers
// every message, so the server runs in step with it.
class PracticeServer
{
public:
    // Fatal assertions cannot be used in a constructor, so a failure on the way leaves link null
    // and the test has to check connected() before anything else. With --once the server ends
    // after its player, which exitStatus relies on.
    explicit PracticeServer(std::vector<std::string> options) : folder("velmor-practice")
    {
        if (folder.path.empty())
            return;
        options.insert(options.begin(), {"--port", "0", "--once", "--fast", "--answer-wait", "10000"});
        child.reset(
            new testsupport::Child(VELMOR_BINARY_DIR "/tools/velmor-practice-server", options, folder.path, true));
        unsigned int port = 0;
        // The port is tested before the next read: once it is known, another readLine would block
        // on a server that is itself waiting for the player. An empty line means the server ended
        // without listening.
        for (std::string line; port == 0 && !(line = child->readLine()).empty();)
            std::sscanf(line.c_str(), "velmor-practice-server: listening on 127.0.0.1:%u", &port);
        if (port == 0)
            return;
        link.reset(new TCPSocket(Addr(0, Addr::ANY), Addr(static_cast<unsigned short>(port), 0x7f000001u)));
    }

    ~PracticeServer()
    {
        link.reset();
        child.reset();
    }

    bool connected() const { return link != nullptr; }

    // The length as four bytes, high byte first: 300 becomes 0, 0, 1, 44. Public, so that a test
    // can announce a length that its text does not have.
    static std::string prefix(std::size_t length)
    {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<char>((length >> (8 * (3 - i))) & 0xff);
        return bytes;
    }

    // send and receive use link unchecked, so neither may be called after this.
    void hangUp() { link.reset(); }

    void send(std::string const& text) { sendBytes(prefix(text.size()) + text); }

    // A partial send counts as a failure too. MSG_NOSIGNAL asks for an error instead of SIGPIPE,
    // which would end the whole test program if the server had already closed the connection.
    void sendBytes(std::string const& bytes)
    {
        ASSERT_EQ(link->send(bytes.data(), static_cast<unsigned int>(bytes.size()), MSG_NOSIGNAL),
                  static_cast<int>(bytes.size()));
    }

    // False when the connection ends or fails, even in the middle of a frame; an empty message
    // still counts as received.
    bool receive(std::string& text)
    {
        unsigned char head[4];
        if (!readAll(reinterpret_cast<char*>(head), 4))
            return false;
        // The first byte is widened before the shift, because from 128 upwards it would not fit an
        // int when moved up by 24 bits.
        std::size_t const length = (std::size_t(head[0]) << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
        text.assign(length, '\0');
        return length == 0 || readAll(&text[0], length);
    }

    // The exit status once the server has ended by itself.
    int exitStatus() { return child->wait(); }

private:
    bool readAll(char* data, std::size_t length)
    {
        std::size_t got = 0;
        while (got < length)
        {
            // One recv may bring only part of what was asked for, hence the loop; 0 means that the
            // other side has closed.
            int const n = link->recv(data + got, static_cast<unsigned int>(length - got));
            if (n <= 0)
                return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Declared first and so destroyed last: the server running in this folder is gone before the
    // folder is removed.
    testsupport::TempFolder const folder;
    std::unique_ptr<testsupport::Child> child;
    std::unique_ptr<TCPSocket> link;
};

// One perception message, parsed the way the player parses it.
struct Perception
{
    explicit Perception(std::string const& text) : text(text)
    {
        // A message is a row of lists side by side; the extra parentheses make it one list, which
        // a single SExpression can hold.
        std::string const whole = "(" + text + ")";
        unsigned int pos = 0;
        tree.reset(new SExpression(whole, pos));
        for (SExpression const* hj : (*tree)["HJ"])
        {
            // From "(HJ (n hj1) (ax 10))" this takes hj1 into order and 10 into angles; element 0
            // of an entry is its name, element 1 its first value. The map sorts by name, so only
            // order keeps the sequence of the message.
            order.push_back((*(*hj)["n"][0])[1]->toString());
            angles[order.back()] = std::atof((*(*hj)["ax"][0])[1]->toString().c_str());
        }
    }

    // Element k of the first entry of that name in the first block of that name; empty when absent.
    std::string value(std::string const& block, std::string const& entry, unsigned int k = 1) const
    {
        std::vector<SExpression const*> const blocks = (*tree)[block];
        if (blocks.empty())
            return "";
        std::vector<SExpression const*> const entries = (*blocks[0])[entry];
        return entries.empty() || entries[0]->size() <= k ? "" : (*entries[0])[k]->toString();
    }

    bool sees() const { return !(*tree)["See"].empty(); }

    // Distance, horizontal and vertical angle of a seen object.
    std::vector<double> polar(std::string const& name) const
    {
        // Takes the first match at each level unchecked, so the caller must know that the message
        // has a See block with this object in it.
        SExpression const* pol = (*(*(*tree)["See"][0])[name][0])["pol"][0];
        return {std::atof((*pol)[1]->toString().c_str()), std::atof((*pol)[2]->toString().c_str()),
                std::atof((*pol)[3]->toString().c_str())};
    }

    std::string text;
    std::unique_ptr<SExpression> tree;
    std::vector<std::string> order;
    std::map<std::string, double> angles;
};

struct Range
{
    double min, max;
};

std::map<std::string, Range> jointRanges()
{
    std::map<std::string, Range> ranges;
    for (testsupport::JointRange const& r : testsupport::readJointRanges(VELMOR_SOURCE_DIR "/tools/joint-ranges.tsv"))
        ranges[r.perceptor] = Range{r.min, r.max};
    return ranges;
}

std::vector<std::string> const PERCEPTOR_ORDER = {"hj1",  "hj2",  "raj1", "raj2", "raj3", "raj4", "laj1", "laj2",
                                                  "laj3", "laj4", "rlj1", "rlj2", "rlj3", "rlj4", "rlj5", "rlj6",
                                                  "llj1", "llj2", "llj3", "llj4", "llj5", "llj6"};

// The direction from one point to another relative to the heading, in degrees above -180 and up to
// 180, positive to the left. From (-5, 2) at heading 30 the origin lies at -21.80 - 30 = -51.80.
double bearing(double fromX, double fromY, double toX, double toY, double headingDeg)
{
    double a = std::atan2(toY - fromY, toX - fromX) * 180.0 / PI - headingDeg;
    while (a > 180.0)
        a -= 360.0;
    while (a <= -180.0)
        a += 360.0;
    return a;
}

// Plays the handshake as the player does; returns the messages received, in order.
std::vector<std::string> handshake(PracticeServer& server, std::string const& beam)
{
    std::vector<std::string> got;
    std::string text;
    server.send("(scene rsg/agent/nao/nao.rsg)");
    // The first message is answered with (syn) here and the second by the init below, so that
    // neither gets two answers.
    for (int i = 0; i < 2 && server.receive(text); ++i)
    {
        got.push_back(text);
        if (i == 0)
            server.send("(syn)");
    }
    server.send("(init (unum 4)(teamname Velmor))");
    if (server.receive(text))
        got.push_back(text);
    server.send("(init (unum 4)(teamname Velmor))");
    // Ten more after the three above make 13 messages. If the connection ends early there are
    // fewer, which the callers catch by checking the size before they index.
    for (int i = 0; i < 10 && server.receive(text); ++i)
    {
        got.push_back(text);
        server.send(beam);
    }
    return got;
}

TEST(PracticeServer, HandshakeLayoutAndMovingJoints)
{
    testsupport::TempFolder const scratch("velmor-practice-record");
    ASSERT_FALSE(scratch.path.empty());
    std::string const record = scratch.file("record.txt");
    PracticeServer server({"--kickoff-cycles", "20", "--close-after", "80", "--record", record});
    ASSERT_TRUE(server.connected());
    std::vector<std::string> const first = handshake(server, "(beam -5 2 30)");
    ASSERT_EQ(first.size(), 13u);

    for (std::size_t i = 0; i < first.size(); ++i)
    {
        Perception const p(first[i]);
        EXPECT_EQ(first[i].compare(0, 11, "(time (now "), 0);
        EXPECT_EQ(p.order, PERCEPTOR_ORDER);
        EXPECT_EQ(p.value("GS", "pm"), "BeforeKickOff");
        EXPECT_EQ(p.value("GS", "t"), "0.000");
        // As the real server: the init that follows the second message is announced in the fourth.
        EXPECT_EQ(p.value("GS", "unum"), i == 3 ? "4" : "");
        EXPECT_EQ(p.value("GS", "team"), i == 3 ? "left" : "");
        EXPECT_EQ(p.value("GYR", "n"), "torso");
        EXPECT_EQ((*p.tree)["FRP"].size(), 2u);
        // Vision comes with each third message: 0, 3, 6, 9 and 12.
        EXPECT_EQ(p.sees(), i % 3 == 0) << i;
    }
    Perception const seen(first[0]);
    for (char const* name : {"F1L", "F1R", "F2L", "F2R", "G1L", "G1R", "G2L", "G2R", "B"})
        EXPECT_EQ(seen.polar(name).size(), 3u) << name;

    // In play, drive the neck pan, one shoulder and one knee; hold the neck tilt at 0.
    std::map<std::string, Range> const ranges = jointRanges();
    ASSERT_EQ(ranges.size(), 22u);
    std::string text;
    std::vector<Perception> play;
    while (server.receive(text))
    {
        play.emplace_back(text);
        if (play.back().value("GS", "pm") != "PlayOn")
            server.send("(syn)");
        else
            server.send("(he1 1) (he2 0)(rae1 0) (rae2 0) (rae3 0) (rae4 0)(lae1 9) (lae2 0) (lae3 0) (lae4 0)"
                        "(rle1 0) (rle2 0) (rle3 0) (rle4 -3) (rle5 -0) (rle6 0)(lle1 0) (lle2 0) (lle3 0) (lle4 0) "
                        "(lle5 -0) (lle6 0)(Say )");
    }
    ASSERT_EQ(first.size() + play.size(), 80u);
    EXPECT_EQ(server.exitStatus(), 0);

    double lastPan = 0.0;
    bool panMoved = false;
    for (Perception const& p : play)
    {
        for (auto const& joint : p.angles)
        {
            // A joint that is not in the table makes at() throw, which fails the test as well.
            EXPECT_GE(joint.second, ranges.at(joint.first).min) << joint.first;
            EXPECT_LE(joint.second, ranges.at(joint.first).max) << joint.first;
        }
        double const pan = p.angles.at("hj1");
        // Each cycle moves the pan by nothing or by one cycle at 1 rad/s, 1.146 degrees.
        double const step = pan - lastPan;
        EXPECT_TRUE(std::fabs(step) < 0.002 || std::fabs(step - 180.0 / PI * 0.02) < 0.002) << step;
        panMoved = panMoved || step > 0.0;
        lastPan = pan;
        EXPECT_EQ(p.angles.at("hj2"), 0.0);
        EXPECT_EQ(p.angles.at("raj1"), 0.0);
        if (p.sees())
        {
            // The robot stands where it was beamed, facing 30 degrees; the camera turns with the neck.
            EXPECT_NEAR(p.polar("F1R")[1], bearing(-5, 2, 15, 10, 30 + pan), 0.01);
            EXPECT_NEAR(p.polar("B")[1], bearing(-5, 2, 0, 0, 30 + pan), 0.01);
        }
    }
    EXPECT_TRUE(panMoved);
    // The shoulder, commanded above its top speed, ends at its stop.
    Perception const& last = play.back();
    EXPECT_EQ(last.value("GS", "pm"), "PlayOn");
    // At 1.146 degrees a cycle this takes at least nine moves, 10.31 degrees.
    EXPECT_GT(last.angles.at("hj1"), 10.0);
    EXPECT_EQ(last.angles.at("laj1"), 120.0);
    EXPECT_LT(last.angles.at("rlj4"), -10.0);

    std::ifstream in(record);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The handshake sends the scene, (syn), two inits and ten beams, so index 13 is its last beam.
    ASSERT_GE(lines.size(), 14u);
    EXPECT_EQ(lines[0], "(scene rsg/agent/nao/nao.rsg)");
    EXPECT_EQ(lines[1], "(syn)");
    EXPECT_EQ(lines[2], "(init (unum 4)(teamname Velmor))");
    EXPECT_EQ(lines[13], "(beam -5 2 30)");
}

TEST(PracticeServer, FallenAndRightSide)
{
    {
        // One message more than the handshake reads, so that its last beam still finds the
        // connection open.
        PracticeServer fallen({"--fallen", "--pose", "-8", "-3", "0", "--close-after", "14"});
        ASSERT_TRUE(fallen.connected());
        std::vector<std::string> const got = handshake(fallen, "(beam 1 1 0)");
        ASSERT_EQ(got.size(), 13u);
        Perception const p(got[0]);
        EXPECT_TRUE((*p.tree)["FRP"].empty());
        EXPECT_EQ(p.value("ACC", "a", 2), "9.810"); // gravity along the torso's forward axis
        // Lying on its back, the camera sees the far landmarks steeply below its axis.
        double steepest = 0.0;
        for (char const* name : {"F1R", "F2R", "G1R", "G2R"})
        {
            std::vector<double> const pol = p.polar(name);
            // Distance times the sine of the vertical angle is how far the landmark lies off the
            // camera's level plane: 14 at -30 degrees gives 7. For an upright robot this would be
            // no more than a difference in height.
            steepest = std::max(steepest, std::fabs(pol[0] * std::sin(pol[2] * PI / 180.0)));
        }
        EXPECT_GT(steepest, 6.0);
    }
    {
        PracticeServer right({"--side", "right", "--close-after", "14"});
        ASSERT_TRUE(right.connected());
        std::vector<std::string> const got = handshake(right, "(beam -3 0 0)");
        ASSERT_EQ(got.size(), 13u);
        EXPECT_EQ(Perception(got[3]).value("GS", "team"), "right");
        // The beam is mirrored: the robot stands at (3, 0) facing -x.
        Perception const p(got[12]);
        // Message 12 is the last of the handshake and has vision; polar needs the See block, so
        // the test stops here without one.
        ASSERT_TRUE(p.sees());
        EXPECT_NEAR(p.polar("F1L")[1], bearing(3, 0, -15, 10, 180), 0.01);
        // The direction is -5.00 degrees, less 180 is -185.00, which bearing wraps to 175.00: the
        // goal post is almost behind the robot.
        EXPECT_NEAR(p.polar("G2R")[1], bearing(3, 0, 15, -1.05, 180), 0.01);
    }
}

TEST(PracticeServer, BrokenPlayersDoNotUpsetIt)
{
    std::string text;
    {
        // Garbage, broken lists and numbers beyond every range are ignored; the messages stay well formed.
        PracticeServer server({"--close-after", "6"});
        ASSERT_TRUE(server.connected());
        server.send("(scene rsg/agent/nao/nao.rsg)");
        ASSERT_TRUE(server.receive(text));
        server.send("(init (unum 1e30))(beam 1e308 -1e308 1e308)(he1 nan)(he2 1e300)(lae1 x)" +
                    std::string("\x01\xff ((( )))", 10) + "(((");
        std::vector<std::string> got;
        while (server.receive(text))
        {
            got.push_back(text);
            server.send("(beam)(beam 40 0 0)(init)(he1)(");
        }
        // Six messages less the one read before the loop.
        ASSERT_EQ(got.size(), 5u);
        EXPECT_EQ(Perception(got[0]).value("GS", "unum"), "");
        // An init shows two messages after the one it answers. This one answered the first
        // message, so it shows in the third, which is got[1]; in the handshake it is one later.
        EXPECT_EQ(Perception(got[1]).value("GS", "unum"), "1");
        for (std::string const& m : got)
        {
            EXPECT_EQ(m.find("nan"), std::string::npos) << m;
            EXPECT_EQ(m.find("inf"), std::string::npos) << m;
            EXPECT_EQ(Perception(m).order, PERCEPTOR_ORDER);
        }
        // got[2] is the fourth message and so has vision. The distance is 5.025, from 5.0 along
        // the ground and 0.497 in height; a robot moved by the beam to 40 would see the ball much
        // farther off.
        EXPECT_NEAR(Perception(got[2]).polar("B")[0], std::hypot(5.0, 0.379 + 0.16 - 0.042), 0.01);
        EXPECT_EQ(server.exitStatus(), 0);
    }
    {
        // A frame too long to take ends the connection, not the server.
        PracticeServer server({});
        ASSERT_TRUE(server.connected());
        server.send("(scene rsg/agent/nao/nao.rsg)");
        ASSERT_TRUE(server.receive(text));
        // Announces 4294967295 bytes and sends four. The loop below then drops what still arrives
        // and ends only when the connection does.
        server.sendBytes(PracticeServer::prefix(0xffffffffu) + "(he1");
        while (server.receive(text))
        {
        }
        EXPECT_EQ(server.exitStatus(), 0);
    }
    {
        // A player that goes in the middle of a frame.
        PracticeServer server({});
        ASSERT_TRUE(server.connected());
        server.send("(scene rsg/agent/nao/nao.rsg)");
        ASSERT_TRUE(server.receive(text));
        // Six of the 100 announced bytes arrive. The hang-up must come before exitStatus, which
        // waits for the server to end.
        server.sendBytes(PracticeServer::prefix(100) + "(he1 1");
        server.hangUp();
        EXPECT_EQ(server.exitStatus(), 0);
    }
}

TEST(PracticeServer, BadOptionsAreRefused)
{
    // The options are split into words by the shell. Status 2 stands for options that are refused,
    // 1 for a start that fails with acceptable ones, as with the taken port below.
    struct Case
    {
        char const* options;
        int status;
        char const* line;
    } const cases[] = {
        {"--port 3100.5", 2, "velmor-practice-server: bad value for --port: 3100.5"},
        {"--port 70000", 2, "velmor-practice-server: bad value for --port: 70000"},
        {"--close-after -1", 2, "velmor-practice-server: bad value for --close-after: -1"},
        {"--first-answer 1.5", 2, "velmor-practice-server: bad value for --first-answer: 1.5"},
        {"--pose 1 2", 2, "velmor-practice-server: missing value for --pose"},
        {"--ball 1 north", 2, "velmor-practice-server: bad value for --ball: north"},
        {"--side up", 2, "velmor-practice-server: bad side: up"},
        {"--bogus", 2, "velmor-practice-server: unknown option: --bogus"},
        {"--record /nonexistent-velmor-dir/record.txt", 1,
         "velmor-practice-server: cannot write the record '/nonexistent-velmor-dir/record.txt'"},
    };
    for (Case const& c : cases)
    {
        // A server that took the options would fail to listen on that host instead of waiting for a player.
        std::string const command = std::string(VELMOR_BINARY_DIR "/tools/velmor-practice-server ") +
                                    "--host no-such-host.invalid " + c.options + " 2>&1 >/dev/null";
        // The command points standard error at the pipe first and only then standard output at
        // /dev/null; in the other order both would be dropped.
        FILE* out = popen(command.c_str(), "r");
        ASSERT_NE(out, nullptr);
        char line[256] = {};
        std::string first = std::fgets(line, sizeof(line), out) != nullptr ? line : "";
        // Reads the rest, such as a usage text, because a program still writing when the pipe
        // closes could be ended by SIGPIPE and lose its exit status.
        while (std::fgets(line, sizeof(line), out) != nullptr)
        {
        }
        int const status = pclose(out);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status) << c.options;
        EXPECT_EQ(first, std::string(c.line) + "\n") << c.options;
    }

    TCPSocket taken(Addr(0, 0x7f000001u));
    taken.listen(1);
    std::string const port = std::to_string(taken.getName().getPort());
    FILE* out = popen((VELMOR_BINARY_DIR "/tools/velmor-practice-server --port " + port + " 2>&1 >/dev/null").c_str(), "r");
    ASSERT_NE(out, nullptr);
    char line[256] = {};
    EXPECT_STREQ(std::fgets(line, sizeof(line), out),
                 ("velmor-practice-server: cannot listen on 127.0.0.1:" + port + ": Address already in use\n").c_str());
    // pclose returns the raw wait status, with the exit code in the second byte: 256 is a normal
    // end with status 1.
    EXPECT_EQ(pclose(out), 1 << 8);
}

} // namespace
