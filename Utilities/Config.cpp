/*
 * Parses configuration text into groups of keys and keeps the parsed files in one table shared by
 * all Config handles. readFile cuts a file into lines and passes each key and text to
 * ConfigGroup::add, where the ConfigValue constructor splits the text into tokens; readers then go
 * from file to group to key and convert a token. The [] lookups never insert: an unknown name ends
 * the process, so a file, group or key has to be added before it is read. Command-line options go
 * through the same add after the files are read, and so replace what a file set.
 */
#include "Utilities/Config.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <iostream>

#include "Utilities/Debugger.h"

using std::string;

namespace {

// A carriage return is not among them, so it counts as content wherever it stands in a line.
char const* const blanks = " \t";

} // namespace

// ---------------------------------------------------------------------------------------- ConfigValue

ConfigValue::ConfigValue(string const& text) : raw(text)
{
    // Runs of blanks separate tokens: "0.5 \t 2" gives "0.5" and "2", and trailing blanks add
    // nothing. The first search starts at 0 without skipping, so an empty text still yields one
    // empty token, and a text with a leading blank gets an empty first token.
    string::size_type start = 0;
    for (;;) {
        string::size_type const end = text.find_first_of(blanks, start);
        values.push_back(Str(text.substr(start, end == string::npos ? string::npos : end - start)));
        if (end == string::npos)
            break;
        start = text.find_first_not_of(blanks, end);
        if (start == string::npos)
            break;
    }
}

ConfigValue::~ConfigValue() {}

string const& ConfigValue::asString() const { return raw; }

Str const& ConfigValue::operator[](int i) const
{
    // The index is signed, so a negative one fails here instead of wrapping to a huge position.
    FATAL_CHECK(i >= 0 && i < size());
    return values[i];
}

int ConfigValue::size() const { return static_cast<int>(values.size()); }

int ConfigValue::asInt() const
{
    // Only the first token is converted: "3 4" is read as "3". The constructor leaves at least one
    // token, so an empty text passes this check and reaches the conversion as an empty token.
    FATAL_CHECK(values.size() > 0);
    return values[0].b_value(int());
}

float ConfigValue::asFloat() const
{
    FATAL_CHECK(values.size() > 0);
    return values[0].b_value(float());
}

bool ConfigValue::asBool() const
{
    FATAL_CHECK(values.size() > 0);
    return values[0].b_value(bool());
}

char ConfigValue::asChar() const
{
    FATAL_CHECK(values.size() > 0);
    return values[0].b_value(char());
}

// ---------------------------------------------------------------------------------------- ConfigGroup

void ConfigGroup::add(string const& key, string const& text)
{
    // ConfigValue has no default constructor, which rules out values[key] = ...; hence the search
    // first. Of duplicate keys the last one added wins.
    std::map<string, ConfigValue>::iterator const it = values.find(key);
    if (it != values.end())
        it->second = ConfigValue(text);
    else
        values.insert(std::make_pair(key, ConfigValue(text)));
}

bool ConfigGroup::exists(string const& key) const { return values.find(key) != values.end(); }

ConfigValue& ConfigGroup::operator[](string const& key)
{
    std::map<string, ConfigValue>::iterator const it = values.find(key);
    FATAL_CHECK(it != values.end());
    return it->second;
}

ConfigValue const& ConfigGroup::operator[](string const& key) const
{
    std::map<string, ConfigValue>::const_iterator const it = values.find(key);
    FATAL_CHECK(it != values.end());
    return it->second;
}

// ----------------------------------------------------------------------------------------- ConfigFile

ConfigFile::ConfigFile() {}

// During construction the virtual call resolves to ConfigFile's own readFile, even for a derived
// object; setByFile does reach an override.
ConfigFile::ConfigFile(string const& path) { readFile(path); }

ConfigFile::~ConfigFile() {}

void ConfigFile::setByFile(string const& path) { readFile(path); }

void ConfigFile::addGroup(string const& name)
{
    // An existing group keeps its keys, so a header repeated in a file, or a second file read into
    // the same object, continues the group.
    if (groups.find(name) == groups.end())
        groups.insert(std::make_pair(name, ConfigGroup()));
}

ConfigGroup& ConfigFile::operator[](string const& name)
{
    std::map<string, ConfigGroup>::iterator const it = groups.find(name);
    FATAL_CHECK(it != groups.end());
    return it->second;
}

ConfigGroup const& ConfigFile::operator[](string const& name) const
{
    std::map<string, ConfigGroup>::const_iterator const it = groups.find(name);
    FATAL_CHECK(it != groups.end());
    return it->second;
}

// Lines are cut at line feeds only; blanks are space and tab; "#" starts a comment anywhere.
void ConfigFile::readFile(string const& path)
{
    // The whole file is read before any line counts: a path that opens but cannot be read (a
    // directory, a read error part way) fails like a missing file.
    std::ifstream in(path.c_str(), std::ios::in | std::ios::binary);
    string content;
    if (in.is_open()) {
        // The last, short read sets the fail state but still delivers bytes, which is why gcount
        // is tested too: 10000 bytes arrive as 8192 and then 1808, and the next read of 0 ends the
        // loop.
        char buffer[8192];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
            content.append(buffer, static_cast<string::size_type>(in.gcount()));
    }
    // Reaching the end of the file sets eof and fail but not bad, so bad alone tells a read error
    // from a complete read.
    bool const fin = in.is_open() && !in.bad();
    if (!fin) {
        // With an error code current_path does not throw, so the message gets out even when the
        // working directory cannot be determined.
        std::error_code ignored;
        std::cerr << "Cannot read '" << path << "' (working directory " << std::filesystem::current_path(ignored).string()
                  << "): the player reads ./Data/ from its working directory; start it from the repository root or "
                     "from a folder holding a copy of Data/"
                  << std::endl;
    }
    FATAL_CHECK(fin);
    std::istringstream file(content);

    // Keys ahead of the first header land in the group with the empty name. The pointer to the
    // current group stays valid while groups are added, because std::map does not move its
    // entries.
    addGroup("");
    ConfigGroup* current = &groups.find("")->second;

    string line;
    while (std::getline(file, line)) {
        // Without a "#" cpos is npos, the largest position, so the comparisons with cpos below
        // hold for lines with no comment as well.
        string::size_type const cpos = line.find('#');
        string::size_type const vs = line.find_first_not_of(blanks);
        if (vs == string::npos || vs >= cpos)
            continue; // empty, blanks only, or a comment
        // Position of the last content character. For "Port = 3100 # x" cpos is 12, vs is 0 and ve
        // is 10. cpos - 1 cannot wrap, since vs < cpos at this point.
        string::size_type const ve = line.find_last_not_of(blanks, cpos == string::npos ? string::npos : cpos - 1);
        // Skipping here also keeps a lone carriage return from failing the "=" check below.
        if (vs == ve)
            continue; // a single character of content

        if (line[vs] == '[') {
            // The bracket must be the last content: "[A] x" ends the process. Blanks inside the
            // brackets stay part of the name, and "[]" selects the unnamed group.
            FATAL_CHECK(line[ve] == ']');
            string const name = line.substr(vs + 1, ve - vs - 1);
            addGroup(name);
            current = &groups.find(name)->second;
            continue;
        }

        // The first "=" divides the line, so the value may contain more of them; one that appears
        // only inside the comment does not count.
        string::size_type const qpos = line.find('=');
        FATAL_CHECK(qpos != string::npos && qpos < cpos);

        string name;
        // For a line starting with "=" the name stays empty and the check below stops the process;
        // the guard also keeps qpos - 1 from wrapping at 0.
        if (qpos > vs)
            name = line.substr(vs, line.find_last_not_of(blanks, qpos - 1) - vs + 1);
        FATAL_CHECK(name != "");

        string text;
        // "Key =" stores an empty text. In "Key = # c" the search stops at the "#", beyond ve, and
        // the text is empty too.
        string::size_type const tb = line.find_first_not_of(blanks, qpos + 1);
        if (tb != string::npos && tb <= ve)
            text = line.substr(tb, ve - tb + 1);
        current->add(name, text);
    }
}

namespace {

// Options that take the next argument as the value of a key of "ServerInitialize".
struct ValueOption {
    char const* option;
    char const* group;
    char const* key;
};

ValueOption const valueOptions[] = {
    {"--host", "Connection", "HostName"}, {"--port", "Connection", "Port"},
    {"--coach-port", "Server", "CoachPort"}, {"--number", "Public", "UniformNum"},
    {"--team", "Public", "TeamName"}, {"--random-seed", "Public", "RandomSeed"},
};

// checkArguments accepts whatever is listed here, while setByArguments has a branch for each flag;
// a new flag needs both.
char const* const flagOptions[] = {"--goalie", "--offline", "--coach"};

ValueOption const* findValueOption(string const& arg)
{
    for (ValueOption const& option : valueOptions)
        if (arg == option.option)
            return &option;
    return nullptr;
}

bool isFlagOption(string const& arg)
{
    for (char const* option : flagOptions)
        if (arg == option)
            return true;
    return false;
}

} // namespace

bool ConfigFile::setByArguments(int argc, char** argv, ConfigFile& loggerConfig)
{
    // The loop reads argv[i] before it tests i, so it needs at least one argument.
    if (argc <= 1)
        return true;

    bool error = false;
    int i = 1;
    for (;;) {
        string const arg = argv[i];
        ValueOption const* const found = findValueOption(arg);
        if (arg == "--goalie") {
            (*this)["Public"].add("IsGoalie", "True");
        } else if (arg == "--offline") {
            (*this)["Server"].add("OfflinePlaying", "True");
            // The logger's file must already have its "Logger" group, as this file must have the
            // groups the options write to.
            loggerConfig["Logger"].add("Offline", "True");
        } else if (arg == "--coach") {
            // accepted; changes nothing
        } else if (found == nullptr || i + 1 >= argc) {
            // Options handled before the faulty one remain stored when the result is false.
            error = true;
        } else {
            // The next argument is taken whatever it looks like: "--team --goalie" names the team
            // "--goalie" and sets no flag.
            ++i;
            (*this)[found->group].add(found->key, argv[i]);
        }

        ++i;
        if (i >= argc && !error)
            return true;
        if (error || i >= argc) {
            // A std::string must not be built from a null pointer, and argv[0] may be null.
            argumentsError(argv[0] != nullptr ? argv[0] : "");
            return false;
        }
    }
}

ConfigFile::ArgumentsCheck ConfigFile::checkArguments(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        string const arg = argv[i];
        // The earliest finding wins: "--bogus --help" reports Unknown, "--help --bogus" reports
        // Help.
        if (arg == "--help" || arg == "-h")
            return {ArgumentsCheck::Help, arg};
        if (isFlagOption(arg))
            continue;
        if (findValueOption(arg) == nullptr)
            return {ArgumentsCheck::Unknown, arg};
        if (i + 1 >= argc)
            return {ArgumentsCheck::NoValue, arg};
        // Stepping over the value matches setByArguments, so in "--team --help" the second word is
        // a team name and the result is Fine.
        ++i;
    }
    return {ArgumentsCheck::Fine, ""};
}

void ConfigFile::argumentsError(string const& programName)
{
    // The list is written out by hand; a change to valueOptions or flagOptions has to be repeated
    // here.
    std::cout << "Usage : " << programName << " [Options]" << std::endl;
    std::cout << "Options :" << std::endl;
    std::cout << "  --host hostname           : Server to connect to (HostName in ServerInitialize.conf)" << std::endl;
    std::cout << "  --port portnum            : Server port for players, 1 to 65535 (Port)" << std::endl;
    std::cout << "  --number pnum             : Uniform number and role: 1 goalkeeper, 2 defender, 3 attacker"
              << std::endl;
    std::cout << "  --team teamname           : Team name announced to the server (TeamName, shipped Velmor)"
              << std::endl;
    std::cout << "  --offline                 : Replay ./LogFiles/Velmor-1.log.offline instead of connecting"
              << std::endl;
    std::cout << "  --goalie                  : Accepted, changes nothing (the number picks the role)" << std::endl;
    std::cout << "  --coach                   : Accepted, changes nothing" << std::endl;
    std::cout << "  --coach-port portnum      : Accepted and stored, changes nothing" << std::endl;
    std::cout << "  --random-seed seed        : Accepted and stored, changes nothing" << std::endl;
    std::cout << "  --help, -h                : Print this text and exit" << std::endl;
    std::cout << std::endl;
}

// ------------------------------------------------------------------------------------- Config (table)

Config::ConfigFiles::~ConfigFiles()
{
    // The table owns its files, which are created with new in add.
    for (std::map<string, ConfigFile*>::value_type const& entry : files)
        delete entry.second;
}

void Config::ConfigFiles::add(string const& fileName)
{
    // The test comes first because insert would refuse a duplicate name and the new ConfigFile
    // would then have no owner.
    if (files.find(fileName) == files.end())
        files.insert(std::make_pair(fileName, new ConfigFile()));
}

void Config::ConfigFiles::add(string const& fileName, string const& path)
{
    // For a name already present the path is read on top: its keys replace equal ones and the
    // others stay.
    add(fileName);
    (*this)[fileName].readFile(path);
}

ConfigFile& Config::ConfigFiles::operator[](string const& fileName)
{
    std::map<string, ConfigFile*>::iterator const it = files.find(fileName);
    FATAL_CHECK(it != files.end());
    return *it->second;
}

ConfigFile const& Config::ConfigFiles::operator[](string const& fileName) const
{
    std::map<string, ConfigFile*>::const_iterator const it = files.find(fileName);
    FATAL_CHECK(it != files.end());
    return *it->second;
}

// ------------------------------------------------------------------------------------ Config (handle)

// Zero before any constructor runs (constant initialisation), so the first handle, wherever it is
// built, creates the table.
Config::ConfigFiles* Config::configFiles = nullptr;

Config::Config()
{
    if (configFiles == nullptr)
        configFiles = new ConfigFiles();
}

// Handles do not own the table, so destroying one leaves it to the rest.
Config::~Config() {}

ConfigFile& Config::operator[](string const& fileName)
{
    FATAL_CHECK(configFiles);
    // The reference is to the shared file itself, so a change made through it is seen by every
    // handle.
    return (*configFiles)[fileName];
}

ConfigFile const& Config::operator[](string const& fileName) const
{
    FATAL_CHECK(configFiles);
    // configFiles is static and points to a non-const table even in a const method; the cast picks
    // the const lookup.
    return static_cast<ConfigFiles const&>(*configFiles)[fileName];
}

void Config::add(string const& fileName)
{
    FATAL_CHECK(configFiles);
    configFiles->add(fileName);
}

void Config::add(string const& fileName, string const& path)
{
    FATAL_CHECK(configFiles);
    configFiles->add(fileName, path);
}
