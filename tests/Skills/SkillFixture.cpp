/*
 * Builds skill files as text, puts them in a temporary data folder, points the skill index at them
 * and has ConfigReader load the result once per process. ensureSkillDatabase() ties the pieces
 * together: it saves the index, moves into the temporary folder, writes the shipped skills and the
 * replay fixtures, sets the index and only then asks for the database. The working directory, the
 * index and Share::lastCommand are process-wide state, so each is changed only for the load and
 * put back afterwards.
 */
#include "SkillFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

#include "Agent/Share.h"
#include "Commands/Command.h"
#include "Utilities/Config.h"
#include "World/Body.h"
#include "support/TestFiles.h"

namespace skilltest
{

namespace
{

const std::string index = "Config_FileAdresses";

std::vector<std::pair<std::string, std::string>> fullStep()
{
    return {{"precision", "false"},
            {"leftFootParallerGround", "false"},
            {"rightFootParallerGround", "false"},
            {"leftRaise2", "false"},
            {"rightRaise2", "false"},
            {"Leg::Left", "0 0 0 0 0 0"},
            {"Leg::PLeft", "1 1 1 1 1 1"},
            {"Leg::Right", "0 0 0 0 0 0"},
            {"Leg::PRight", "1 1 1 1 1 1"},
            {"Arm::Left", "0 0 0 0"},
            {"Arm::PLeft", "1 1 1 1"},
            {"Arm::Right", "0 0 0 0"},
            {"Arm::PRight", "1 1 1 1"},
            {"Head::Instance", "0 0"},
            {"Head::PInstance", "1 1"}};
}

std::string currentDir()
{
    char buffer[4096];
    // getcwd also gives null when the path does not fit the buffer, so a long path ends in the
    // exception and not in a cut-off name.
    if (getcwd(buffer, sizeof buffer) == nullptr)
        throw std::runtime_error("getcwd");
    return buffer;
}

std::string readFile(std::string const& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    // For an empty file this sets the fail state of text, but str() still returns an empty string.
    text << in.rdbuf();
    return text.str();
}

} // namespace

SkillText::SkillText(std::string stepCount, std::string loopStep, int groups)
    : stepCount(std::move(stepCount)), loopStep(std::move(loopStep)), steps(groups, fullStep())
{
}

// Steps count from 1, and at() throws for a step outside the groups, 0 included. A key the step
// lacks is appended: set(2, "wait", "1.0") adds a line, while "precision" is replaced in place.
SkillText& SkillText::set(int step, std::string const& key, std::string const& value)
{
    auto& keys = steps.at(step - 1);
    for (auto& kv : keys)
        if (kv.first == key)
        {
            kv.second = value;
            return *this;
        }
    keys.emplace_back(key, value);
    return *this;
}

SkillText& SkillText::drop(int step, std::string const& key)
{
    auto& keys = steps.at(step - 1);
    for (auto it = keys.begin(); it != keys.end(); ++it)
        if (it->first == key)
        {
            keys.erase(it);
            break;
        }
    return *this;
}

// StepCount is the text given to the constructor, independent of the number of groups, so a file
// can announce more or fewer steps than it holds. SkillText("3", "2", 3) writes StepCount = 3,
// LoopStepNumber = 2 and the groups Step1 to Step3.
std::string SkillText::str() const
{
    std::ostringstream text;
    text << "[DefaultSet]\nStepCount = " << stepCount << "\nLoopStepNumber = " << loopStep << "\n";
    for (size_t i = 0; i < steps.size(); ++i)
    {
        text << "\n[Step" << i + 1 << "]\n";
        for (auto const& kv : steps[i])
            text << kv.first << " = " << kv.second << "\n";
    }
    return text.str();
}

TempDataDir::TempDataDir() : previous(currentDir())
{
    root = testsupport::freshFolder("velmor-skills").string();
    if (root.empty())
        throw std::runtime_error("mkdtemp");
    mkdir((root + "/Data").c_str(), 0700);
    mkdir((root + "/Data/SkillData").c_str(), 0700);
    if (chdir(root.c_str()) != 0)
        throw std::runtime_error("chdir");
}

TempDataDir::~TempDataDir()
{
    // Leaves the folder before deleting it. A destructor must not throw, and later tests would run
    // in the wrong directory, so failure ends the process.
    if (chdir(previous.c_str()) != 0)
        std::abort();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void TempDataDir::writeSkill(std::string const& name, std::string const& text) const
{
    std::ofstream out(root + "/Data/SkillData/" + name + ".conf", std::ios::binary);
    out << text;
}

void setSkillIndex(std::vector<std::string> const& names, std::string const& count,
                   std::vector<std::string> const& configurationFiles)
{
    Config config;
    config.add(index);
    ConfigFile& file = config[index];
    file.addGroup("DefultSet");
    file.addGroup("SkillDataFileName");
    file.addGroup("ConfigurationDataFileName");
    // Entries are numbered from 1, matching the count: 21 shipped skills and 8 fixtures give "29"
    // and the keys "1" to "29". A non-empty count is written as it stands, even if it disagrees
    // with the names.
    file["DefultSet"].add("SkillDataFileCount", count.empty() ? std::to_string(names.size()) : count);
    file["DefultSet"].add("ConfigurationDataFileCount", std::to_string(configurationFiles.size()));
    for (size_t i = 0; i < names.size(); ++i)
        file["SkillDataFileName"].add(std::to_string(i + 1), names[i]);
    for (size_t i = 0; i < configurationFiles.size(); ++i)
        file["ConfigurationDataFileName"].add(std::to_string(i + 1), configurationFiles[i]);
}

IndexGuard::IndexGuard() : saved(nullptr)
{
    Config config;
    config.add(index);
    // Owns a heap copy, held as void* in the header; the destructor must cast it back to
    // ConfigFile before deleting it.
    saved = new ConfigFile(config[index]);
}

IndexGuard::~IndexGuard()
{
    Config config;
    ConfigFile* file = static_cast<ConfigFile*>(saved);
    config[index] = *file;
    delete file;
}

std::map<std::string, std::string> const& replayFixtures()
{
    static const std::map<std::string, std::string> fixtures = {
        {"RpLoop", SkillText("3", "2", 3).str()},
        {"RpOne", SkillText("1", "1", 1).str()},
        {"RpTolerance", SkillText("1", "1", 1).str()},
        {"RpPrecise2", SkillText("1", "1", 1).set(1, "precision", "true 2.0").str()},
        {"RpTurn", SkillText("7", "1", 7).str()},
        {"RpShared", SkillText("4", "1", 4).str()},
        {"RpRules", SkillText("1", "1", 1)
                        .set(1, "leftRaise2", "true 20 3")
                        .set(1, "rightRaise2", "true 30 2")
                        .set(1, "leftFootParallerGround", "true 2")
                        .set(1, "rightFootParallerGround", "true 4")
                        .str()},
        {"RpWait", SkillText("2", "2", 2).set(2, "wait", "1.0").str()},
    };
    return fixtures;
}

std::vector<std::string> const& requestedSkillNames()
{
    static const std::vector<std::string> names = {
        "Style",       "LeftKick",    "Stop",        "Walk",        "ShortWalk",   "LeftSideWalk",
        "RightSideWalk", "FrontStandUp", "BackStandUp", "TurnLeft40",  "TurnLeft30",  "TurnLeft25",
        "TurnLeft15",  "TurnLeft10",  "TurnLeft5",   "TurnRight40", "TurnRight30", "TurnRight25",
        "TurnRight15", "TurnRight10", "TurnRight5"};
    return names;
}

bool ensureSkillDatabase()
{
    static bool loaded = false;
    if (loaded)
        return ConfigReader::instance()->getConfigSkillCommandDataBase().count("RpLoop") == 1;
    // Set before the work, so a load that throws is not tried again; later calls only report
    // whether "RpLoop" is in the database.
    loaded = true;

    // Static, because Share::lastCommand may still point at blank if the load throws.
    static Body restBody;
    static Command blank(&restBody);
    if (Share::lastCommand == nullptr)
        Share::lastCommand = &blank;

    // The guard is declared first and so destroyed last: the folder goes, then the index returns.
    IndexGuard guard;
    TempDataDir dir;
    std::vector<std::string> names;
    for (std::string const& name : requestedSkillNames())
    {
        dir.writeSkill(name, readFile(std::string(VELMOR_SOURCE_DIR) + "/Data/SkillData/" + name + ".conf"));
        names.push_back(name);
    }
    for (auto const& fixture : replayFixtures())
    {
        dir.writeSkill(fixture.first, fixture.second);
        names.push_back(fixture.first);
    }
    setSkillIndex(names);
    // Must run while dir and guard live. "RpLoop" comes only from the fixtures, so finding it
    // shows that the database was built from this index.
    bool complete = ConfigReader::instance()->getConfigSkillCommandDataBase().count("RpLoop") == 1;
    if (Share::lastCommand == &blank)
        Share::lastCommand = nullptr;
    return complete;
}

} // namespace skilltest
