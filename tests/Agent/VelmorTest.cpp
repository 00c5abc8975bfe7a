// The player as a real process, against the practice server as a real process. The server runs in step
// with the player (--fast with a long --answer-wait): it sends the next message as soon as the player has
// answered, or after the wait when the player stays silent (before kick-off). The handshake reads two
// messages before its first init, so the first message goes out without a wait (--first-answer 2).

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/PracticeServer.h"
#include "support/TestFiles.h"
#include "Agent/Addr.h"
#include "Agent/AgentModel.h"
#include "Agent/Main.h"
#include "Agent/TCPSocket.h"
#include "Commands/JointCommand.h"
#include "Utilities/Debugger.h"
#include "Utilities/Logger.h"
#include "Utilities/Str.h"
#include "World/WorldModel.h"
#include "World/WorldTestSupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{

using testsupport::Child;

std::string const PLAYER = VELMOR_BINARY_DIR "/velmor";
// The longest the server waits for an answer, a safety net for a player slowed down by a loaded machine;
// every message that the player leaves unanswered costs this much.
std::string const ANSWER_WAIT_MS = "3000";
std::string const LONG_ANSWER_WAIT_MS = "10000";

using testsupport::lines;

std::string readFile(fs::path const& path) { return testsupport::readFile(path.string()); }

int count(std::string const& text, std::string const& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// The practice server, by default giving the player up to ANSWER_WAIT_MS for each answer.
class Server : public testsupport::PracticeServer
{
public:
    Server(fs::path const& folder, std::vector<std::string> options, std::string const& answerWait = ANSWER_WAIT_MS)
        : PracticeServer(folder, std::move(options), answerWait)
    {
    }
};

// A fresh folder holding a copy of the shipped Data/, the working directory of the player.
class VelmorProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = testsupport::freshDataFolder("velmor-player");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { fs::remove_all(dir); }

    void writeConfig(std::string const& name, std::string const& content)
    {
        std::ofstream(dir / "Data/ConfigurationData" / (name + ".conf"), std::ios::binary) << content;
    }

    std::string mainLog() const { return readFile(dir / "LogFiles/Velmor-1.log"); }
    std::string record() const { return readFile(dir / "LogFiles/Velmor-1.log.offline"); }

    // Runs the player to its end and returns its exit status.
    int play(std::vector<std::string> const& args, std::string& out, std::string& err)
    {
        Child player(PLAYER, args, dir);
        int const status = player.wait();
        out = player.out();
        err = player.err();
        return status;
    }

    fs::path dir;
};

std::vector<std::string> handshake(std::string const& unum, std::string const& beam)
{
    std::vector<std::string> expected = {"(scene rsg/agent/nao/nao.rsg)", "(init (unum " + unum + ")(teamname Velmor))",
                                         "(init (unum " + unum + ")(teamname Velmor))"};
    expected.insert(expected.end(), 10, "(beam " + beam + ")");
    return expected;
}

} // namespace

// The server closes after 15 messages, all before kick-off: the player shakes hands with the 13 first
// ones, answers neither of the other two and ends in order; its record of received messages replays.
TEST_F(VelmorProcess, HandshakeSilenceBeforeKickOffAndReplay)
{
    writeConfig("DefenceParameters", "[Initialize]\nUniNum = 4\nBeam = -2.5 1.50 0\n");
    Server server(dir, {"--kickoff-cycles", "1000", "--close-after", "15"});
    ASSERT_NE(server.port, 0u);
    std::string const port = std::to_string(server.port);
    std::string out, err;
    ASSERT_EQ(play({"--port", port, "--number", "2"}, out, err), 0) << err;
    EXPECT_EQ(server.wait(), 0);

    EXPECT_EQ(server.received(), handshake("4", "-2.5 1.50 0"));
    EXPECT_NE(out.find("Connecting to TCP 127.0.0.1:" + port + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Closing Connection to 127.0.0.1:" + port + "\n"), std::string::npos) << out;
    EXPECT_EQ(err, "");

    std::string const log = mainLog();
    EXPECT_EQ(count(log, ". PLAYERnAME: -2.5\n"), 10);
    EXPECT_EQ(count(log, ". RRRRRRRRRRRRRRR \n"), 2);
    EXPECT_EQ(count(log, "Message : : : "), 0);
    // Every message of the handshake and the two of the cycle; the first init is announced in the fourth,
    // as the real server does.
    std::vector<std::string> const received = lines(record());
    ASSERT_EQ(received.size(), 15u);
    for (std::string const& message : received)
        EXPECT_EQ(message.rfind("(time (now ", 0), 0u) << message;
    for (std::size_t i = 0; i < received.size(); ++i)
        EXPECT_EQ(count(received[i], "(team "), i == 3 ? 1 : 0) << received[i];
    EXPECT_NE(received[3].find("(unum 4) (team left)"), std::string::npos) << received[3];
    EXPECT_NE(received[13].find("(now 0.260)"), std::string::npos) << received[13];

    // The replay reads the record back, connects to nothing and leaves the record as it was; the handshake's
    // thirteen lines only go into the world model.
    ASSERT_EQ(play({"--offline"}, out, err), 0) << err;
    EXPECT_EQ(out.find("Connecting"), std::string::npos) << out;
    EXPECT_NE(out.find("Closing Connection to 127.0.0.1:3100\n"), std::string::npos) << out;
    EXPECT_EQ(count(mainLog(), ". RRRRRRRRRRRRRRR \n"), 2);
    EXPECT_EQ(count(mainLog(), "\tPlayModeT: 0\n"), 15);
    EXPECT_EQ(lines(record()), received);
}

// Thirteen record lines, as many as the handshake reads.
std::string const HANDSHAKE_LINES = [] {
    std::string text;
    for (int i = 1; i <= 13; ++i)
        text += "(time (now " + std::to_string(i) + "))(GS (t 0) (pm BeforeKickOff))\n";
    return text;
}();

// The handshake of the player's code, run in a child process against the practice server on the right
// side: the server names the side in the fourth message, while the player reads the beam answers. The world
// model knows it before kick-off, and the record holds all thirteen messages.
TEST_F(VelmorProcess, HandshakeTellsTheWorldModelTheSide)
{
    Server server(dir, {"--kickoff-cycles", "1000", "--close-after", "20", "--side", "right"});
    ASSERT_NE(server.port, 0u);
    std::string const port = std::to_string(server.port);
    EXPECT_EXIT(
        {
            if (chdir(dir.c_str()) != 0)
                std::exit(2);
            dup2(2, 1);
            ConfigInitializing();
            config["ServerInitialize"]["Connection"].add("Port", port);
            worldtest::StreamsAside aside({"Main", "MainOff"});
            std::ostringstream recorded;
            Debugger::logStreams()->getStreams()["MainOff"] = new LogStream(&recorded, nullptr);
            WorldModel world;
            AgentModel agent;
            agent.init(2, &world);

            bool ok = true;
            auto expect = [&](bool condition, std::string const& what) {
                if (!condition)
                    std::cerr << "wrong: " << what << "\n";
                ok = ok && condition;
            };
            expect(world.getSide() == SIDE_RIGHT, "side " + std::to_string(world.getSide()));
            expect(world.getPlayMode() == PM_BeforeKickOff, "play mode");
            std::vector<std::string> const record = lines(recorded.str());
            expect(record.size() == 13, "record lines " + std::to_string(record.size()));
            for (std::size_t i = 0; i < record.size(); ++i)
                expect((record[i].find("(team right)") != std::string::npos) == (i == 3), "line " + record[i]);
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(server.wait(), 0);
    std::vector<std::string> const received = server.received();
    ASSERT_EQ(received.size(), 13u);
    EXPECT_EQ(received[12], "(beam -9 1 0)");
}

// Runs of the player that need no server: each ends in order or stops as its configuration says.
TEST_F(VelmorProcess, RunsWithoutAGame)
{
    // A port that refuses: bound, never listening.
    TCPSocket refusing(Addr(0, 0x7f000001u));
    std::string const port = std::to_string(refusing.getName().getPort());
    struct Case
    {
        char const* what;
        std::vector<std::string> args;
        std::string index;        // the configuration index, when not the shipped one
        std::string replayRecord; // written as ./LogFiles/Velmor-1.log.offline, when not empty
        int status;                   // -1: stopped by the failed check's abort
        std::vector<std::string> out; // in this order
        std::string err;              // a part of standard error
        int passes;
    } const cases[] = {
        {"refused", {"--port", port}, "", "", 1,
         {"Connecting to TCP 127.0.0.1:" + port + "\n", "Closing Connection to 127.0.0.1:" + port + "\n"},
         "Connection failed with: 'Connection refused'\n", 0},
        {"replay without a record", {"--offline"}, "", "", 0, {"Closing Connection to 127.0.0.1:3100\n"}, "", 0},
        {"replay of three lines after the handshake's, the last without a line end", {"--offline"}, "",
         HANDSHAKE_LINES + "(time (now 1))(GS (t 0) (pm BeforeKickOff))\n(time (now 2))\n(time (now 3))", 0,
         {"Closing Connection to 127.0.0.1:3100\n"}, "", 3},
        {"replay up to an empty line", {"--offline"}, "", HANDSHAKE_LINES + "(time (now 1))\n\n(time (now 3))\n", 0,
         {}, "", 1},
        {"replay in play for a number without a role", {"--offline", "--number", "7"}, "",
         HANDSHAKE_LINES + "(GS (t 1) (pm PlayOn))\n(time (now 2))\n", 0, {}, "", 2},
        {"a record no longer than the handshake's messages", {"--offline"}, "",
         "(GS (t 1) (pm PlayOn))\n(time (now 2))\n(time (now 3))\n", 0, {"Closing Connection to 127.0.0.1:3100\n"},
         "", 0},
        {"an empty line among the handshake's messages", {"--offline"}, "",
         "(GS (t 1) (pm PlayOn))\n\n" + HANDSHAKE_LINES + "(time (now 2))\n", 0, {}, "", 0},
        {"an index that lists no file", {"--offline"}, "[DefultSet]\nConfigurationDataFileCount = 0\n", "", -1, {},
         "Assertion `it != files.end()' failed.", 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "LogFiles");
        fs::copy_file(fs::path(VELMOR_SOURCE_DIR) / "Data/ConfigurationData/Config_FileAddresses.conf",
                      dir / "Data/ConfigurationData/Config_FileAddresses.conf", fs::copy_options::overwrite_existing);
        if (!c.index.empty())
            writeConfig("Config_FileAddresses", c.index);
        if (!c.replayRecord.empty())
        {
            fs::create_directories(dir / "LogFiles");
            std::ofstream(dir / "LogFiles/Velmor-1.log.offline", std::ios::binary) << c.replayRecord;
        }
        std::string out, err;
        int const status = play(c.args, out, err);
        EXPECT_EQ(status, c.status) << err;
        std::size_t at = 0;
        for (std::string const& part : c.out)
        {
            at = out.find(part, at);
            ASSERT_NE(at, std::string::npos) << part << " in:\n" << out;
        }
        EXPECT_NE(err.find(c.err), std::string::npos) << err;
        EXPECT_EQ(count(mainLog(), ". RRRRRRRRRRRRRRR \n"), c.passes);
        EXPECT_EQ(count(mainLog(), "Message : : : "), 0);
        // A refused connection opens no record; a replay leaves its record as it was.
        EXPECT_EQ(record(), c.replayRecord);
    }
}

namespace
{

// The effector messages that a main log holds, in order.
std::vector<std::string> renderedMessages(std::string const& log)
{
    std::vector<std::string> rendered;
    for (std::string const& line : lines(log))
        if (line.find(". Message : : : ") != std::string::npos)
            rendered.push_back(line.substr(line.find(". Message : : : ") + 16));
    return rendered;
}

// The (name value) pairs of an effector message, in order.
std::vector<std::pair<std::string, std::string>> effectors(std::string const& message)
{
    std::vector<std::pair<std::string, std::string>> result;
    for (std::size_t open = message.find('('); open != std::string::npos; open = message.find('(', open + 1))
    {
        std::size_t const close = message.find(')', open);
        if (close == std::string::npos)
            break;
        std::string const inside = message.substr(open + 1, close - open - 1);
        std::size_t const blank = inside.find(' ');
        result.emplace_back(inside.substr(0, blank), blank == std::string::npos ? "" : inside.substr(blank + 1));
    }
    return result;
}

std::vector<std::string> const JOINTS = {"he1",  "he2",  "rae1", "rae2", "rae3", "rae4", "lae1", "lae2",
                                         "lae3", "lae4", "rle1", "rle2", "rle3", "rle4", "rle5", "rle6",
                                         "lle1", "lle2", "lle3", "lle4", "lle5", "lle6", "Say"};

// The velocity text that the joint controller gives for a neck joint at 0 degrees.
std::string neckVelocity(float target, float velocity)
{
    HingeJointCommand joint("he1", 0.0f);
    joint.setJointTargetAlphaAndVelocityValue(target, velocity, 0.1f);
    joint.setJointCommandAlphaValue(0.0f);
    return Str(joint.getJointCommandAlphaValue()).b_value(std::string());
}

class RolePlay : public VelmorProcess, public ::testing::WithParamInterface<int>
{
};

} // namespace

// Each role plays 300 messages in play and ends in order when the server closes; the replay of its record
// renders the same commands without sending them.
TEST_P(RolePlay, PlaysThenReplays)
{
    int const inPlay = 300;
    // At the centre spot, with a camera of 120 degrees, no landmark is far enough to look like a fall, so
    // the neck sweeps from band to band. Play starts right after the handshake: every message after the
    // first is answered, and every answer, the last one included, is waited for long.
    Server server(dir,
                  {"--kickoff-cycles", "13", "--close-after", std::to_string(13 + inPlay), "--pose", "0", "0", "0",
                   "--field-of-view", "120"},
                  LONG_ANSWER_WAIT_MS);
    ASSERT_NE(server.port, 0u);
    std::string out, err;
    ASSERT_EQ(play({"--port", std::to_string(server.port), "--number", std::to_string(GetParam())}, out, err), 0)
        << err;
    EXPECT_EQ(server.wait(), 0);

    // The handshake, then one answer per message in play.
    std::vector<std::string> const received = server.received();
    ASSERT_EQ(received.size(), 13u + inPlay);
    EXPECT_EQ(received[0], "(scene rsg/agent/nao/nao.rsg)");
    for (int i = 3; i < 13; ++i)
        EXPECT_EQ(received[i], received[3]);
    std::vector<std::string> const sent(received.begin() + 13, received.end());
    std::vector<float> pan;
    for (std::string const& message : sent)
    {
        std::vector<std::pair<std::string, std::string>> const pairs = effectors(message);
        ASSERT_EQ(pairs.size(), JOINTS.size()) << message;
        for (std::size_t j = 0; j < JOINTS.size(); ++j)
            ASSERT_EQ(pairs[j].first, JOINTS[j]) << message;
        for (std::size_t j = 0; j + 1 < JOINTS.size(); ++j)
            ASSERT_TRUE(std::isfinite(Str(pairs[j].second).b_value(float()))) << message;
        EXPECT_EQ(pairs.back().second, "");
        pan.push_back(Str(pairs[0].second).b_value(float()));
    }
    // The neck pan starts at the speed of no previous sweep step, then at 2 degrees per cycle; the tilt
    // goes to -20 degrees.
    EXPECT_EQ(effectors(sent[0])[0].second, neckVelocity(2.0f, 0.0f));
    EXPECT_EQ(effectors(sent[1])[0].second, neckVelocity(4.0f, 2.0f));
    EXPECT_EQ(effectors(sent[0])[1].second, neckVelocity(-20.0f, 7.0f));
    // The measured pan reaches both reversal bands and turns back from each.
    std::vector<float> measured;
    std::string const hj1 = "(HJ (n hj1) (ax ";
    for (std::string const& message : lines(record()))
    {
        std::size_t const at = message.find(hj1);
        if (at != std::string::npos)
            measured.push_back(Str(message.substr(at + hj1.size(), message.find(')', at + hj1.size()) - at - hj1.size()))
                                   .b_value(float()));
    }
    EXPECT_GE(*std::max_element(measured.begin(), measured.end()), 100.0f);
    EXPECT_LE(*std::min_element(measured.begin(), measured.end()), -100.0f);
    int turns = 0;
    for (std::size_t i = 1; i < pan.size(); ++i)
        turns += (pan[i - 1] > 0.0f && pan[i] < 0.0f) || (pan[i - 1] < 0.0f && pan[i] > 0.0f);
    EXPECT_GE(turns, 3);

    EXPECT_EQ(renderedMessages(mainLog()), sent);
    EXPECT_EQ(lines(record()).size(), 13u + inPlay);

    ASSERT_EQ(play({"--offline", "--number", std::to_string(GetParam())}, out, err), 0) << err;
    EXPECT_EQ(renderedMessages(mainLog()), sent);
}

INSTANTIATE_TEST_SUITE_P(Roles, RolePlay, ::testing::Values(1, 2, 3),
                         [](::testing::TestParamInfo<int> const& info) { return "Number" + std::to_string(info.param); });

namespace
{

// Per planned pass of a debug log, the skills that the replay was asked for, joined by "+"; "" for a
// pass that asked for none (a dive).
std::vector<std::string> skillsPerPass(std::string const& log)
{
    std::vector<std::string> passes;
    bool planned = false;
    std::string skills;
    auto const close = [&]() {
        if (planned)
            passes.push_back(skills);
        planned = false;
        skills.clear();
    };
    std::string const request = "mCurrentSkillName : ";
    for (std::string const& line : lines(log))
    {
        if (line.find(". RRRRRRRRRRRRRRR") != std::string::npos)
            close();
        else if (line.find(". Message : : : ") != std::string::npos)
            planned = true;
        else if (line.find(request) != std::string::npos)
            skills += (skills.empty() ? "" : "+") + line.substr(line.find(request) + request.size());
    }
    close();
    return passes;
}

} // namespace

// The right team faces -x: the defender steps towards the ball's y on every pass, and the goalkeeper
// dives only while the ball is within 10 m of its goal at x 15.
TEST_F(VelmorProcess, RightTeamStepsAndDivesTowardsTheBall)
{
    struct Case
    {
        char const* what;
        int number;
        std::vector<std::string> pose; // x, y, heading
        std::vector<std::string> ball;
        char const* everyPass;         // after the first, which also asks for "Style"
    } const cases[] = {
        {"defender, ball to its right", 2, {"9", "-1", "180"}, {"0", "3"}, "RightSideWalk"},
        {"defender, ball to its left", 2, {"9", "1", "180"}, {"0", "-3"}, "LeftSideWalk"},
        {"goalkeeper, ball on the centre spot", 1, {"14", "0.5", "180"}, {"0", "0"}, "LeftSideWalk"},
        {"goalkeeper, ball 10.5 m from its goal", 1, {"14", "-0.5", "180"}, {"4.5", "-2"}, "RightSideWalk"},
        {"goalkeeper, ball 9.5 m from its goal", 1, {"14", "0", "180"}, {"5.5", "-2"}, ""},
        {"goalkeeper, ball 3 m in front of its goal", 1, {"14", "0", "180"}, {"12", "1"}, ""},
    };
    int const inPlay = 300;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> options = {"--kickoff-cycles", "13", "--close-after", std::to_string(13 + inPlay),
                                            "--side", "right", "--pose"};
        options.insert(options.end(), c.pose.begin(), c.pose.end());
        options.push_back("--ball");
        options.insert(options.end(), c.ball.begin(), c.ball.end());
        Server server(dir, options);
        ASSERT_NE(server.port, 0u);
        std::string out, err;
        ASSERT_EQ(play({"--port", std::to_string(server.port), "--number", std::to_string(c.number)}, out, err), 0)
            << err;
        EXPECT_EQ(server.wait(), 0);
        std::vector<std::string> const passes = skillsPerPass(mainLog());
        ASSERT_EQ(passes.size(), static_cast<std::size_t>(inPlay));
        EXPECT_EQ(passes[0], std::string("Style") + (*c.everyPass == 0 ? "" : "+") + c.everyPass);
        EXPECT_EQ(std::count(passes.begin() + 1, passes.end(), c.everyPass), inPlay - 1);
    }
}

// A game already in play while the player shakes hands: the handshake plans nothing, and neither does the
// replay on the handshake's lines of the record, so it renders what was sent, byte for byte.
TEST_F(VelmorProcess, InPlayDuringTheHandshakeReplaysWhatWasSent)
{
    int const inPlay = 150;
    for (int number : {1, 2, 3})
    {
        SCOPED_TRACE("number " + std::to_string(number));
        fs::remove_all(dir / "LogFiles");
        Server server(dir, {"--kickoff-cycles", "0", "--close-after", std::to_string(13 + inPlay), "--pose", "-4",
                            "1", "20", "--field-of-view", "120"},
                      LONG_ANSWER_WAIT_MS);
        ASSERT_NE(server.port, 0u);
        std::string out, err;
        ASSERT_EQ(play({"--port", std::to_string(server.port), "--number", std::to_string(number)}, out, err), 0)
            << err;
        EXPECT_EQ(server.wait(), 0);

        std::vector<std::string> const received = server.received();
        ASSERT_EQ(received.size(), 13u + inPlay);
        EXPECT_EQ(received[12].rfind("(beam ", 0), 0u) << received[12];
        std::vector<std::string> const sent(received.begin() + 13, received.end());
        std::vector<std::string> const recorded = lines(record());
        ASSERT_EQ(recorded.size(), 13u + inPlay);
        for (std::string const& message : recorded)
            EXPECT_NE(message.find("(pm PlayOn)"), std::string::npos) << message;
        EXPECT_EQ(renderedMessages(mainLog()), sent);

        ASSERT_EQ(play({"--offline", "--number", std::to_string(number)}, out, err), 0) << err;
        EXPECT_EQ(renderedMessages(mainLog()), sent);
    }
}

// A handshake that cannot go on stops the player with the failed check; the server has had what was sent.
TEST_F(VelmorProcess, HandshakeStopsOnAMissingRole)
{
    struct Case
    {
        char const* what;
        std::string number;
        std::string file; // a configuration file written for the case, and its content
        std::string content;
        std::vector<std::string> received;
        char const* check;
    } const cases[] = {
        {"a role file that the index leaves out", "3", "Config_FileAddresses",
         "[DefultSet]\nConfigurationDataFileCount = 5\n[ConfigurationDataFileName]\n1 = ServerInitialize\n"
         "2 = LoggerInitialize\n3 = WorldModelParameters\n4 = GoalKeeperParameters\n5 = DefenceParameters\n",
         {"(scene rsg/agent/nao/nao.rsg)"}, "Assertion `it != files.end()' failed."},
        {"a beam of two values", "2", "DefenceParameters", "[Initialize]\nUniNum = 2\nBeam = -9 1\n",
         {"(scene rsg/agent/nao/nao.rsg)", "(init (unum 2)(teamname Velmor))", "(init (unum 2)(teamname Velmor))"},
         "Assertion `beamHoldsXYAndRotation' failed."},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        writeConfig(c.file, c.content);
        Server server(dir, {"--kickoff-cycles", "1000"});
        ASSERT_NE(server.port, 0u);
        std::string out, err;
        EXPECT_NE(play({"--port", std::to_string(server.port), "--number", c.number}, out, err), 0);
        EXPECT_NE(err.find(c.check), std::string::npos) << err;
        EXPECT_EQ(server.wait(), 0);
        EXPECT_EQ(server.received(), c.received);
    }
}
