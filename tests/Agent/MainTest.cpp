#include "Agent/Main.h"

#include <gtest/gtest.h>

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

std::vector<std::string> lines(std::string const& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// Runs each test in a fresh temporary working directory.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "velmor-main-XXXXXX").string();
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
        previous = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override
    {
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

    void write(std::string const& name, std::string const& content)
    {
        fs::create_directories(dir / "Data/ConfigurationData");
        std::ofstream(dir / "Data/ConfigurationData" / name, std::ios::binary) << content;
    }

    fs::path dir;
    fs::path previous;
};

std::string const dataDir = std::string(VELMOR_SOURCE_DIR) + "/Data/ConfigurationData";

} // namespace

// Every key the player reads from the shipped files, with the type it is read as.
TEST_F(StartUp, LoadsTheShippedDataSet)
{
    fs::copy(fs::path(VELMOR_SOURCE_DIR) / "Data", dir / "Data", fs::copy_options::recursive);
    std::vector<std::string> const status = lines(initialize());

    char const* const names[] = {"ServerInitialize",     "LoggerInitialize",  "WorldModelParameters",
                                 "GoalKeeperParameters", "DefenceParameters", "OffenseParameters"};
    ConfigFile const& index = config["Config_FileAdresses"];
    EXPECT_EQ(index["DefultSet"]["ConfigurationDataFileCount"][0].b_value(float()), 6.0f);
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

    for (int role = 0; role < 3; ++role) {
        ConfigGroup const& init = config[names[3 + role]]["Initialize"];
        EXPECT_EQ(init["UniNum"][0].b_value(std::string()), std::to_string(role + 1));
        ConfigValue const& beam = init["Beam"];
        ASSERT_GE(beam.size(), 3);
        EXPECT_LT(beam[0].b_value(float()), 0.0f) << names[3 + role];
        EXPECT_NE(beam[1].b_value(std::string()), "");
        EXPECT_NE(beam[2].b_value(std::string()), "");
    }
    EXPECT_LT(config["GoalKeeperParameters"]["Initialize"]["Beam"][0].b_value(float()), -12.0f);

    // Every option finds its group.
    std::vector<std::string> args = {"velmor", "--goalie", "--offline", "--coach", "--host", "h", "--port", "1",
                                     "--coach-port", "2", "--number", "3", "--team", "t", "--random-seed", "4"};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(&arg[0]);
    ConfigFile serverCopy = server;
    ConfigFile loggerCopy = config["LoggerInitialize"];
    EXPECT_TRUE(serverCopy.setByArguments(static_cast<int>(argv.size()), argv.data(), loggerCopy));
}

TEST(ShippedData, FilesUseLineFeedsOnly)
{
    int files = 0;
    for (fs::directory_entry const& entry : fs::directory_iterator(dataDir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string const bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find('\r'), std::string::npos) << entry.path();
        EXPECT_TRUE(!bytes.empty() && bytes.back() == '\n') << entry.path();
        ++files;
    }
    EXPECT_GE(files, 7);
}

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
    EXPECT_DEATH(config["MainTestC"], "it != files.end\\(\\)");
}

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
    EXPECT_DEATH(ConfigInitializing(), "readFile.*fin");
    write("Config_FileAddresses.conf",
          "[DefultSet]\nConfigurationDataFileCount = 1\n[ConfigurationDataFileName]\n1 = MainTestAbsent\n");
    EXPECT_DEATH(ConfigInitializing(), "readFile.*fin");
}
