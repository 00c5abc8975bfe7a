/*
 * Checks two steps of start-up: loading the configuration and setting up the two log streams. The
 * paths in use are relative, so the StartUp fixture moves the process into a new temporary folder;
 * a test puts its files there, calls ConfigInitializing or LoggersInitializing, then looks at the
 * global config, the registered streams, the printed lines and the disk. config lives as long as
 * the process and is not cleared between tests, so tests use file names of their own or, like
 * LogSetUp, put back what they changed. Failures that end the process run as death tests in a
 * child.
 */
#include "support/TestFiles.h"
#include "Agent/Main.h"

#include <gtest/gtest.h>

#include "Utilities/Debugger.h"
#include "World/WorldTestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::lines;

std::string readAll(fs::path const& path) { return testsupport::readFile(path.string()); }

// Runs each test in a fresh temporary working directory.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp creates the folder and overwrites the six X's in place, so it needs a writable
        // string; afterwards pattern holds the real name.
        std::string pattern = (fs::temp_directory_path() / "velmor-main-XXXXXX").string();
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
        // Read before the change of directory, because TearDown has to return here.
        previous = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override
    {
        // Leave the folder before deleting it: otherwise the process would stand in a directory
        // that no longer exists, and asking for the current path in the next SetUp would fail.
        fs::current_path(previous);
        fs::remove_all(dir);
    }

    // Loads the configuration as start-up does and returns what it printed.
    std::string initialize()
    {
        testing::internal::CaptureStdout();
        ConfigInitializing();
        return testing::internal::GetCapturedStdout();
    }

    // Puts a file where ConfigInitializing looks for it, replacing one of the same name. The
    // stream is a temporary that closes at the end of its statement, so the text is on disk before
    // the caller goes on.
    void write(std::string const& name, std::string const& content)
    {
        fs::create_directories(dir / "Data/ConfigurationData");
        std::ofstream(dir / "Data/ConfigurationData" / name, std::ios::binary) << content;
    }

    fs::path dir;
    fs::path previous;
};

// The folder in the source tree, not a copy in the temporary directory: the test that walks it
// does not use the fixture.
std::string const dataDir = std::string(VELMOR_SOURCE_DIR) + "/Data/ConfigurationData";

} // namespace

// Every key the player reads from the shipped files, with the type it is read as.
TEST_F(StartUp, LoadsTheShippedDataSet)
{
    // The loader reads ./Data/ConfigurationData, so the shipped tree has to be copied into the
    // working directory first.
    fs::copy(fs::path(VELMOR_SOURCE_DIR) / "Data", dir / "Data", fs::copy_options::recursive);
    std::vector<std::string> const status = lines(initialize());

    // The order matters twice: entry i must be listed in the index under key i + 1, and the last
    // three are the role files, reached below as names[3 + role].
    char const* const names[] = {"ServerInitialize",     "LoggerInitialize",  "WorldModelParameters",
                                 "GoalKeeperParameters", "DefenceParameters", "OffenseParameters"};
    // The key in config is spelt with one d, while the index on disk, as the other tests write it,
    // is Config_FileAddresses.conf with two. The two spellings are not interchangeable.
    ConfigFile const& index = config["Config_FileAdresses"];
    EXPECT_EQ(index["DefultSet"]["ConfigurationDataFileCount"][0].b_value(float()), 6.0f);
    // Stops the test here on a wrong count, since the loop reads status[0] to status[5].
    ASSERT_EQ(status.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        std::string const name = names[i];
        EXPECT_EQ(index["ConfigurationDataFileName"][std::to_string(i + 1)][0].b_value(std::string()), name);
        std::string const line = " Loading Config_FileAdresses File: ./Data/ConfigurationData/" + name + ".conf";
        EXPECT_EQ(status[i].substr(0, line.size()), line);
        EXPECT_NE(status[i].find("   OK   "), std::string::npos) << status[i];
    }
    // The skill part of the index is checked with the skill files (tests/Skills/SkillDataTest.cpp).
    EXPECT_TRUE(index["DefultSet"].exists("SkillDataFileCount"));

    ConfigGroup const& logger = config["LoggerInitialize"]["Logger"];
    EXPECT_EQ(logger["Directory"].asString(), "./LogFiles");
    EXPECT_TRUE(logger["LogMain"].asBool());
    EXPECT_TRUE(logger["Offline"].asBool());

    ConfigFile const& server = config["ServerInitialize"];
    EXPECT_FALSE(server["Server"]["OfflinePlaying"].asBool());
    EXPECT_NE(server["Server"]["Version"].asString(), "");
    EXPECT_EQ(server["Connection"]["HostName"].asString(), "127.0.0.1");
    EXPECT_EQ(server["Connection"]["Port"].asInt(), 3100);
    int const number = server["Public"]["UniformNum"].asInt();
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 3);

    ConfigFile const& world = config["WorldModelParameters"];
    EXPECT_EQ(world["Field"]["Length"].asFloat(), 30.0f);
    EXPECT_EQ(world["Field"]["Width"].asFloat(), 20.0f);
    EXPECT_EQ(world["Field"]["GoalWidth"].asFloat(), 2.1f);
    EXPECT_EQ(world["Ball"]["Radius"].asFloat(), 0.042f);

    // Role 0 is names[3], GoalKeeperParameters, and must carry number "1"; role 2 is names[5],
    // OffenseParameters, with "3".
    for (int role = 0; role < 3; ++role) {
        ConfigGroup const& init = config[names[3 + role]]["Initialize"];
        EXPECT_EQ(init["UniNum"][0].b_value(std::string()), std::to_string(role + 1));
        ConfigValue const& beam = init["Beam"];
        // Guards the three indexed reads that follow.
        ASSERT_GE(beam.size(), 3);
        EXPECT_LT(beam[0].b_value(float()), 0.0f) << names[3 + role];
        EXPECT_NE(beam[1].b_value(std::string()), "");
        EXPECT_NE(beam[2].b_value(std::string()), "");
    }
    // A tighter bound for the goalkeeper than the below-zero check that the three roles share.
    EXPECT_LT(config["GoalKeeperParameters"]["Initialize"]["Beam"][0].b_value(float()), -12.0f);

    // Every option finds its group.
    std::vector<std::string> args = {"velmor", "--goalie", "--offline", "--coach", "--host", "h", "--port", "1",
                                     "--coach-port", "2", "--number", "3", "--team", "t", "--random-seed", "4"};
    // The pointers lead into the strings of args, so args must stay alive and unchanged until
    // setByArguments returns.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(&arg[0]);
    // Copies take the options, so that host "h" or port 1 does not end up in the global config
    // that later tests see.
    ConfigFile serverCopy = server;
    ConfigFile loggerCopy = config["LoggerInitialize"];
    EXPECT_TRUE(serverCopy.setByArguments(static_cast<int>(argv.size()), argv.data(), loggerCopy));
}

TEST(ShippedData, FilesUseLineFeedsOnly)
{
    // Counted so that an empty folder cannot pass: the index and the six files it lists make
    // seven.
    int files = 0;
    for (fs::directory_entry const& entry : fs::directory_iterator(dataDir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string const bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find('\r'), std::string::npos) << entry.path();
        EXPECT_TRUE(!bytes.empty() && bytes.back() == '\n') << entry.path();
        ++files;
    }
    EXPECT_GE(files, 7);
}

// 2.7 must load entries 1 and 2 only. MainTestC is listed but has no file, so rounding up to 3
// would end the process on the failed read instead of giving two status lines.
TEST_F(StartUp, CountIsTruncatedTowardZero)
{
    write("Config_FileAddresses.conf", "[DefultSet]\nConfigurationDataFileCount = 2.7\n"
                                       "[ConfigurationDataFileName]\n1 = MainTestA\n2 = MainTestB\n3 = MainTestC\n");
    write("MainTestA.conf", "[g]\nk = a\n");
    write("MainTestB.conf", "[g]\nk = b\n");
    std::vector<std::string> const status = lines(initialize());
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(config["MainTestA"]["g"]["k"].asString(), "a");
    EXPECT_EQ(config["MainTestB"]["g"]["k"].asString(), "b");
    // Looking up a file that was not loaded fails an assertion. It happens in a child process, and
    // the pattern is matched against what the child writes to stderr.
    EXPECT_DEATH(config["MainTestC"], "it != files.end\\(\\)");
}

// The listed file does not exist, so an attempt to load even one entry would end the process;
// empty output shows that the loop over the entries did not start.
TEST_F(StartUp, NegativeOrUnparsableCountLoadsNothing)
{
    for (std::string count : {"-1", "x", "NAN"}) {
        write("Config_FileAddresses.conf", "[DefultSet]\nConfigurationDataFileCount = " + count +
                                               "\n[ConfigurationDataFileName]\n1 = MainTestMissing\n");
        EXPECT_EQ(initialize(), "") << count;
    }
}

TEST_F(StartUp, MissingIndexOrListedFileStops)
{
    // The working directory is still empty here, so the index itself cannot be opened. In the
    // second half the index is there and the file it lists is not; both end in the same assertion.
    EXPECT_DEATH(ConfigInitializing(), "readFile.*fin");
    write("Config_FileAddresses.conf",
          "[DefultSet]\nConfigurationDataFileCount = 1\n[ConfigurationDataFileName]\n1 = MainTestAbsent\n");
    EXPECT_DEATH(ConfigInitializing(), "readFile.*fin");
}

namespace {

// The log set-up keys as a test gives them; the previous files come back at its end.
class LogSetUp {
public:
    LogSetUp()
    {
        for (char const* name : {"LoggerInitialize", "ServerInitialize"}) {
            // The lookup on the next line needs a registered name, and no test before this one
            // need have loaded the two files.
            config.add(name);
            saved.push_back(config[name]);
        }
    }
    ~LogSetUp()
    {
        // The indexes follow the order of the names in the constructor's loop.
        config["LoggerInitialize"] = saved[0];
        config["ServerInitialize"] = saved[1];
    }
    // Switches are stored as the words "true" and "false", the form they have in a configuration
    // file. The call is repeated for one case after another, so a key must take its new value over
    // the old one.
    void set(std::string const& directory, bool logMain, bool offline, bool offlinePlaying)
    {
        config["LoggerInitialize"].addGroup("Logger");
        ConfigGroup& group = config["LoggerInitialize"]["Logger"];
        group.add("Directory", directory);
        group.add("LogMain", logMain ? "true" : "false");
        group.add("Offline", offline ? "true" : "false");
        config["ServerInitialize"].addGroup("Server");
        config["ServerInitialize"]["Server"].add("OfflinePlaying", offlinePlaying ? "true" : "false");
    }

private:
    std::vector<ConfigFile> saved;
};

// The registered stream's file, "" for a null stream.
std::string fileOf(std::string const& name, bool& prefixed)
{
    LogStream* stream = Debugger::logStreams()->getStreams().at(name);
    prefixed = stream->getShowBeginEnd();
    // The cast gives null for a stream that is not a file; the check below then accepts only a
    // LogDevNull.
    LogFile const* file = dynamic_cast<LogFile const*>(stream);
    EXPECT_TRUE(file != nullptr || dynamic_cast<LogDevNull const*>(stream) != nullptr);
    return file != nullptr ? file->getFileName() : "";
}

} // namespace

TEST_F(StartUp, LogStreamsAsConfigured)
{
    // The rows show the rules: a trailing slash is not doubled, replaying (offlinePlaying) turns
    // the record off even when offline is set, and the player's number goes into the main log's
    // name only. With number 7 the main log is Velmor-7.log but the record stays
    // Velmor-1.log.offline.
    struct Case {
        char const* directory;
        bool logMain, offline, offlinePlaying;
        int number;
        char const* mainFile;   // "" for a null stream
        char const* recordFile; // "" for a null stream
        char const* createdDirectory;
    } const cases[] = {
        {"./LogFiles", true, true, false, 1, "./LogFiles/Velmor-1.log", "./LogFiles/Velmor-1.log.offline", "LogFiles"},
        {"./LogFiles/", true, false, false, 1, "./LogFiles/Velmor-1.log", "", "LogFiles"},
        {"./LogFiles", false, true, true, 1, "", "", "LogFiles"},
        {"Logs", false, true, false, 7, "", "Logs/Velmor-1.log.offline", "Logs"},
        {"Logs", true, false, true, 7, "Logs/Velmor-7.log", "", "Logs"},
        // One level only: the files of a deeper folder do not open, and nothing says so.
        {"./Deep/Logs", true, true, false, 1, "./Deep/Logs/Velmor-1.log", "./Deep/Logs/Velmor-1.log.offline", ""},
        // No directory: the working directory.
        {"", true, true, false, 1, "Velmor-1.log", "Velmor-1.log.offline", "."},
    };
    // Declared outside the loop, so the saved files come back once, after the last case.
    LogSetUp setUp;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.directory + std::string(c.logMain ? " main" : "") + (c.offline ? " offline" : "") +
                     (c.offlinePlaying ? " replaying" : ""));
        // c refers to the array element itself, so the pointer difference is the row's index; the
        // cases get folders "0" to "6" and cannot see one another's files.
        fs::path const folder = dir / std::to_string(&c - cases);
        fs::create_directories(folder);
        fs::current_path(folder);
        // A record already there is neither emptied nor written by a player that replays it.
        fs::create_directories("LogFiles");
        std::ofstream("LogFiles/Velmor-1.log.offline") << "kept\n";
        setUp.set(c.directory, c.logMain, c.offline, c.offlinePlaying);
        {
            worldtest::StreamsAside aside({"Main", "MainOff"});
            LoggersInitializing(c.number);
            bool prefixed = false;
            EXPECT_EQ(fileOf("Main", prefixed), c.mainFile);
            EXPECT_TRUE(prefixed);
            EXPECT_EQ(fileOf("MainOff", prefixed), c.recordFile);
            EXPECT_FALSE(prefixed);
            Debugger::logg("Main") << "debug" << std::endl;
            Debugger::logg("MainOff") << "(time (now 1))" << std::endl;
        }
        bool const opened = *c.createdDirectory != '\0';
        if (opened)
            EXPECT_TRUE(fs::is_directory(c.createdDirectory));
        else
            EXPECT_FALSE(fs::exists("Deep"));
        // Both numbers are tried in each case, so a log written under the wrong one is noticed: in
        // the row with Logs/Velmor-7.log, Velmor-1.log must not exist.
        for (std::string const number : {"1", "7"}) {
            fs::path const mainFile = fs::path(c.directory) / ("Velmor-" + number + ".log");
            EXPECT_EQ(fs::exists(mainFile), opened && mainFile == c.mainFile) << mainFile;
        }
        if (opened && *c.mainFile != '\0') {
            // "  ", the milliseconds in at least four digits, ". ", the text.
            std::string const text = readAll(c.mainFile);
            // The first position after the two spaces that is not a digit. With "  0012. debug" it
            // is 6, the least allowed: two spaces and four digits.
            std::size_t const digits = text.find_first_not_of("0123456789", 2);
            EXPECT_TRUE(text.rfind("  ", 0) == 0 && digits != std::string::npos && digits >= 6 &&
                        text.substr(digits) == ". debug\n")
                << text;
        }
        if (opened && *c.recordFile != '\0') {
            // Equality also shows that opening a record empties it: in the first case the file
            // held "kept" before.
            EXPECT_EQ(readAll(c.recordFile), "(time (now 1))\n");
        }
        // Only the first case records into the file prepared above; in the others it must be
        // untouched, also when the record goes to another folder.
        if (std::string(c.recordFile) != "./LogFiles/Velmor-1.log.offline") {
            EXPECT_EQ(readAll("LogFiles/Velmor-1.log.offline"), "kept\n");
        }
        fs::current_path(dir);
    }
}
