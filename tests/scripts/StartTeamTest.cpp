// scripts/start-team.sh as a user runs it, against the practice server, with the player of this build.
// The practice server takes one player at a time: the others wait, connected, until it has closed the one
// before.

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/PracticeServer.h"
#include "support/TestFiles.h"
#include "Agent/Addr.h"
#include "Agent/TCPSocket.h"

#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

std::string const SCRIPT = VELMOR_SOURCE_DIR "/scripts/start-team.sh";
std::string const PLAYER = VELMOR_BINARY_DIR "/velmor";

// Each test works in a new temporary folder, removed after it. The script and server objects are
// locals of the test bodies, so they have ended their own processes before TearDown deletes the
// folder they run in.
class StartTeam : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = testsupport::freshFolder("velmor-team");
        ASSERT_FALSE(dir.empty());
        // Only named, not created: BadArgumentsStopBeforeAnything checks that it is still absent
        // after the script has refused its arguments.
        runs = dir / "runs";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> team(std::string const& port, std::string const& name) const
    {
        return {"--port", port, "--team", name, "--dir", runs.string(), "--player", PLAYER};
    }

    fs::path dir;
    fs::path runs;
};

// Reads the state letter from /proc/PID/stat. In "123 (velmor) S 1" it stands two places after the
// closing parenthesis; the last one counts, since a command name may hold parentheses itself. A
// process that is gone gives an empty text and so false, and 'Z', ended but not yet reaped, counts
// as not running.
bool isRunning(int pid)
{
    std::string const stat = testsupport::readFile("/proc/" + std::to_string(pid) + "/stat");
    std::size_t const close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

} // namespace

TEST_F(StartTeam, BadArgumentsStopBeforeAnything)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string err;
    } const cases[] = {
        {{"--bogus"}, "start-team.sh: unknown argument '--bogus'\n"},
        {{"--team"}, "start-team.sh: no value after the option '--team'\n"},
        {{"--port", "abc"}, "start-team.sh: port 'abc' cannot be used"},
        {{"--port", "65536"}, "start-team.sh: port '65536' cannot be used"},
        {{"--team", "A B"}, "start-team.sh: team name 'A B' cannot be used"},
        {{"--team", "x)(y"}, "start-team.sh: team name 'x)(y' cannot be used"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::vector<std::string> args = {"--dir", runs.string(), "--player", PLAYER};
        // The case's arguments go last, so that a lone "--team" really has nothing after it.
        args.insert(args.end(), c.args.begin(), c.args.end());
        testsupport::Child script(SCRIPT, args, dir);
        EXPECT_EQ(script.wait(), 2);
        // Searching backwards from position 0 is a prefix test, so a case may give only the start
        // of the message.
        EXPECT_EQ(script.err().rfind(c.err, 0), 0u) << script.err();
        EXPECT_NE(script.err().find("usage: "), std::string::npos);
        EXPECT_FALSE(fs::exists(runs));
    }
}

// Three players, each in its own folder with its data, console and logs, play one after the other and end;
// the script then ends well.
TEST_F(StartTeam, PlaysUntilThePlayersEnd)
{
    // The server closes a connection after 30 messages, which lets a player end and the next one
    // be served. The false leaves out --once, with which the server would take the first player
    // only.
    testsupport::PracticeServer server(dir, {"--kickoff-cycles", "0", "--close-after", "30"}, "100", false);
    ASSERT_NE(server.port, 0u);
    std::string const port = std::to_string(server.port);
    testsupport::Child script(SCRIPT, team(port, "Tst"), dir);
    ASSERT_EQ(script.wait(), 0) << script.err();
    EXPECT_EQ(script.err(), "");
    for (int number = 1; number <= 3; ++number)
    {
        SCOPED_TRACE(number);
        fs::path const folder = runs / ("Tst-" + std::to_string(number));
        EXPECT_NE(script.out().find(" " + std::to_string(number) + " "), std::string::npos);
        EXPECT_NE(script.out().find("folder " + folder.string()), std::string::npos) << script.out();
        EXPECT_TRUE(fs::exists(folder / "Data/ConfigurationData/ServerInitialize.conf"));
        std::string const console = testsupport::readFile((folder / "console.log").string());
        EXPECT_NE(console.find("Connecting to TCP 127.0.0.1:" + port + "\n"), std::string::npos) << console;
        EXPECT_NE(console.find("Closing Connection to 127.0.0.1:" + port + "\n"), std::string::npos) << console;
        // The server answered the player's init with its uniform number.
        std::string const record = testsupport::readFile((folder / "LogFiles/Velmor-1.log.offline").string());
        EXPECT_NE(record.find("(unum " + std::to_string(number) + ") (team left)"), std::string::npos);
    }
    // The server's record holds the last player's messages.
    std::vector<std::string> const received = server.received();
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[1], "(init (unum 3)(teamname Tst))");
}

TEST_F(StartTeam, APlayerThatCannotConnectFailsTheScript)
{
    // Port 0 lets the system choose a free port on 127.0.0.1. The socket stays open for the whole
    // test, so that no other program starts listening there and accepts the player.
    TCPSocket refusing(Addr(0, 0x7f000001u)); // bound, never listening
    testsupport::Child script(SCRIPT, team(std::to_string(refusing.getName().getPort()), "Tst"), dir);
    EXPECT_EQ(script.wait(), 1);
    EXPECT_NE(script.err().find("start-team.sh: player 1 ended with status 1; see " + (runs / "Tst-1").string() +
                                "/console.log"),
              std::string::npos)
        << script.err();
    std::string const console = testsupport::readFile((runs / "Tst-1/console.log").string());
    EXPECT_NE(console.find("Connection failed with: 'Connection refused'"), std::string::npos) << console;
}

// SIGTERM to the script stops its three players, which were still playing, and the script ends well.
TEST_F(StartTeam, StoppingTheScriptStopsItsPlayers)
{
    testsupport::PracticeServer server(dir, {"--kickoff-cycles", "1000000"}, "20", false);
    ASSERT_NE(server.port, 0u);
    // The output goes to a pipe here, so that readLine can follow it while the script is still
    // running.
    testsupport::Child script(SCRIPT, team(std::to_string(server.port), "Tst"), dir, true);
    std::vector<int> pids;
    while (pids.size() < 3)
    {
        std::string const line = script.readLine();
        // An empty line means that the output has ended; without the break a script that failed
        // early would keep this loop running for ever.
        if (line.empty())
            break;
        int number = 0;
        int pid = 0;
        char role[32];
        // A pid is taken only when all three fields match, as in " 2 word: pid 4711,"; 31 letters
        // and the closing null just fill role.
        if (std::sscanf(line.c_str(), " %d %31[a-z]: pid %d,", &number, role, &pid) == 3)
            pids.push_back(pid);
    }
    ASSERT_EQ(pids.size(), 3u);
    for (int pid : pids)
        EXPECT_TRUE(isRunning(pid)) << pid;
    EXPECT_EQ(script.readLine(), "Team Tst started; another team may start now\n");
    script.signal(SIGTERM);
    EXPECT_EQ(script.wait(), 0) << script.err();
    EXPECT_EQ(script.readLine(), "Team Tst stopped\n");
    // The players are not children of the test, so it cannot wait for them itself and looks them
    // up in /proc.
    for (int pid : pids)
        EXPECT_FALSE(isRunning(pid)) << pid;
}
