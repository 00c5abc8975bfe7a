// Start-up of the player as a real process: the command line, the settings it checks before connecting,
// the exit status, and what it leaves of the previous run's logs. A practice server listens in every case,
// so that each case also tells whether the player connected.

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/PracticeServer.h"
#include "support/TestFiles.h"
#include "Agent/Addr.h"
#include "Agent/TCPSocket.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

std::string const PLAYER = VELMOR_BINARY_DIR "/velmor";
std::string const PREVIOUS_LOG = "12 . the previous game's debug log\n";
std::string const PREVIOUS_RECORD = "(time (now 1.00))(GS (t 0) (pm BeforeKickOff))\n";

class PlayerStartUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = testsupport::freshDataFolder("velmor-startup");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { fs::remove_all(dir); }

    // The shipped data again, with the previous run's log and record in place.
    void freshRun()
    {
        fs::remove_all(dir / "Data");
        fs::copy(fs::path(VELMOR_SOURCE_DIR) / "Data", dir / "Data", fs::copy_options::recursive);
        fs::create_directories(dir / "LogFiles");
        std::ofstream(dir / "LogFiles/Velmor-1.log", std::ios::binary) << PREVIOUS_LOG;
        std::ofstream(dir / "LogFiles/Velmor-1.log.offline", std::ios::binary) << PREVIOUS_RECORD;
    }

    std::string log() const { return testsupport::readFile((dir / "LogFiles/Velmor-1.log").string()); }
    std::string record() const { return testsupport::readFile((dir / "LogFiles/Velmor-1.log.offline").string()); }

    fs::path dir;
};

// Replaces the value of one key in a configuration file of the player's data.
void setKey(fs::path const& file, std::string const& key, std::string const& value)
{
    std::string text;
    for (std::string const& line : testsupport::lines(testsupport::readFile(file.string())))
        text += (line.rfind(key + " ", 0) == 0 ? key + " = " + value : line) + "\n";
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace

TEST_F(PlayerStartUp, CommandLinesAndSettings)
{
    struct Case
    {
        std::vector<std::string> args; // "PORT" stands for the practice server's port
        std::string key;               // a key of ServerInitialize.conf set for the case, and its value
        std::string value;
        int status;
        std::string out; // a part of standard output
        std::string err; // a part of standard error; empty: nothing there
        bool connects;
    } const cases[] = {
        {{"--help"}, "", "", 0, "Usage : " + PLAYER + " [Options]\n", "", false},
        {{"--port", "PORT", "-h"}, "", "", 0, "Usage : ", "", false},
        {{"--port", "PORT", "--bogus"}, "", "", 2, "Usage : ", "unknown argument '--bogus'\n", false},
        {{"--player-port", "PORT"}, "", "", 2, "Usage : ", "unknown argument '--player-port'\n", false},
        {{"--port", "PORT", "--number"}, "", "", 2, "Usage : ", "no value after the option '--number'\n", false},
        {{"--port", "abc"}, "", "", 2, "", "port 'abc' cannot be used: give a whole number from 1 to 65535", false},
        {{"--port", "99999"}, "", "", 2, "", "port '99999' cannot be used", false},
        {{"--port", "0"}, "", "", 2, "", "port '0' cannot be used", false},
        {{"--port", "3100.5"}, "", "", 2, "", "port '3100.5' cannot be used", false},
        {{}, "Port", "abc", 2, "", "port 'abc' cannot be used", false},
        {{"--port", "PORT", "--number", "4"}, "", "", 2, "", "uniform number '4' cannot be used: give 1", false},
        {{"--port", "PORT", "--number", "0"}, "", "", 2, "", "uniform number '0' cannot be used", false},
        {{"--port", "PORT", "--number", "-1"}, "", "", 2, "", "uniform number '-1' cannot be used", false},
        {{"--port", "PORT", "--number", "x"}, "", "", 2, "", "uniform number 'x' cannot be used", false},
        {{"--port", "PORT"}, "UniformNum", "7", 2, "", "uniform number '7' cannot be used", false},
        {{"--port", "PORT", "--team", "A B"}, "", "", 2, "", "team name 'A B' cannot be used", false},
        {{"--port", "PORT", "--team", "x)(beam 1 1 0"}, "", "", 2, "", "team name 'x)(beam 1 1 0' cannot", false},
        {{"--port", "PORT", "--team", ""}, "", "", 2, "", "team name '' cannot be used", false},
        {{"--port", "PORT", "--number", "2", "--team", "Rivals-2.b_c"}, "", "", 0, "Connecting to TCP 127.0.0.1:", "",
         true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.args) + " " + c.key + "=" + c.value);
        freshRun();
        if (!c.key.empty())
            setKey(dir / "Data/ConfigurationData/ServerInitialize.conf", c.key, c.value);
        testsupport::PracticeServer server(dir, {"--kickoff-cycles", "0", "--close-after", "15"}, "100");
        ASSERT_NE(server.port, 0u);
        std::vector<std::string> args = c.args;
        for (std::string& arg : args)
            if (arg == "PORT")
                arg = std::to_string(server.port);

        testsupport::Child player(PLAYER, args, dir);
        EXPECT_EQ(player.wait(), c.status) << player.err();
        EXPECT_NE(player.out().find(c.out), std::string::npos) << player.out();
        if (c.err.empty())
            EXPECT_EQ(player.err(), "");
        else
            EXPECT_NE(player.err().find(c.err), std::string::npos) << player.err();
        if (!c.connects)
        {
            EXPECT_FALSE(server.stopAndTellWhetherAPlayerCame());
            EXPECT_EQ(log(), PREVIOUS_LOG);
            EXPECT_EQ(record(), PREVIOUS_RECORD);
            continue;
        }
        EXPECT_EQ(server.wait(), 0);
        std::vector<std::string> const received = server.received();
        ASSERT_GE(received.size(), 3u);
        EXPECT_EQ(received[1], "(init (unum 2)(teamname Rivals-2.b_c))");
        EXPECT_EQ(received[2], received[1]);
        EXPECT_NE(log(), PREVIOUS_LOG);
        EXPECT_EQ(testsupport::lines(record()).size(), 15u);
    }
}

// A connection that cannot be made is a failure, and the previous game's log and record stay as they were.
TEST_F(PlayerStartUp, RefusedConnectionKeepsThePreviousGame)
{
    freshRun();
    TCPSocket refusing(Addr(0, 0x7f000001u)); // bound, never listening
    std::string const port = std::to_string(refusing.getName().getPort());
    testsupport::Child player(PLAYER, {"--port", port}, dir);
    EXPECT_EQ(player.wait(), 1);
    std::string const tail = "\nConnecting to TCP 127.0.0.1:" + port + "\nClosing Connection to 127.0.0.1:" + port + "\n";
    ASSERT_GE(player.out().size(), tail.size());
    EXPECT_EQ(player.out().substr(player.out().size() - tail.size()), tail);
    EXPECT_EQ(player.err(), "Connection failed with: 'Connection refused'\n");
    EXPECT_EQ(log(), PREVIOUS_LOG);
    EXPECT_EQ(record(), PREVIOUS_RECORD);
}

// Started where there is no Data/, the player names the file it looked for and where it looks; help needs
// no data.
TEST_F(PlayerStartUp, WithoutTheDataFolder)
{
    fs::remove_all(dir / "Data");
    {
        testsupport::Child player(PLAYER, {"--number", "3"}, dir);
        EXPECT_NE(player.wait(), 0);
        EXPECT_NE(player.err().find("Cannot read './Data/ConfigurationData/Config_FileAddresses.conf' (working "
                                    "directory " +
                                    fs::canonical(dir).string() +
                                    "): the player reads ./Data/ from its working directory"),
                  std::string::npos)
            << player.err();
        EXPECT_FALSE(fs::exists(dir / "LogFiles"));
    }
    testsupport::Child help(PLAYER, {"--help"}, dir);
    EXPECT_EQ(help.wait(), 0);
    EXPECT_EQ(help.out().rfind("Usage : " + PLAYER + " [Options]\n", 0), 0u);
}
