/*
 * Exercises the configuration store from single values up to the command line. Tests that need
 * files write small texts into a temporary directory and let ConfigFile::setByFile parse them.
 * Config handles share one process-wide table, so the files registered here carry a ConfigTest
 * prefix and stay registered after their test. A failed check ends the process, which is why those
 * cases are death tests with the checked expression, escaped by literal(), as pattern. The
 * command-line tests fill two ConfigFile objects with start values, run setByArguments on a built
 * argv, and compare the resulting keys and the captured output.
 */
#include "Utilities/Config.h"

#include <gtest/gtest.h>

#include "Utilities/CheckPattern.h"
#include "support/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using checktest::literal;

// Goes through size() and operator[] rather than the stored text, so a comparison covers the count
// and the indexing together. The std::string argument of b_value picks the result type.
std::vector<std::string> tokens(ConfigValue const& value)
{
    std::vector<std::string> result;
    for (int i = 0; i < value.size(); ++i)
        result.push_back(value[i].b_value(std::string()));
    return result;
}

// Gives each test a directory of its own, so tests can use the same file names without meeting
// each other's content.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmor-config-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and pattern holds
        // the real path afterwards. On failure the assertion leaves SetUp before dir is set.
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string write(std::string const& name, std::string const& content)
    {
        std::string const path = (dir / name).string();
        // Binary mode keeps "\r\n" as written, which the carriage return cases depend on. The
        // temporary stream closes at the end of the statement, so the content is in the file
        // before the path is handed out.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Each call overwrites the same test.conf; a test that needs two files at once calls write()
    // with separate names.
    ConfigFile read(std::string const& content)
    {
        ConfigFile file;
        file.setByFile(write("test.conf", content));
        return file;
    }

    std::filesystem::path dir;
};

// Built during static initialisation, in no particular order relative to the other handles.
struct EarlyUser {
    EarlyUser()
    {
        // The order is forced: operator[] stops on a name that is not there, so the file must be
        // added before its group, and the group before its key.
        Config config;
        config.add("ConfigTest.early");
        config["ConfigTest.early"].addGroup("g");
        config["ConfigTest.early"]["g"].add("k", "early");
    }
} const earlyUser;

} // namespace

// ------------------------------------------------------------------------------------------ values

TEST(ConfigValue, CutsTokensAtRunsOfBlanksAndTabs)
{
    struct Case {
        std::string text;
        std::vector<std::string> tokens;
    };
    // A run of blanks and tabs ends one token, however long it is: "a  \t b" gives two. A leading
    // run ends an empty first token, so " a" gives "" and "a", while a trailing run adds nothing.
    // Text without any token still counts as one empty token, and a carriage return is an ordinary
    // character.
    Case const cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"1 2.5 x", {"1", "2.5", "x"}},
        {"a  \t b", {"a", "b"}},
        {"a b  \t", {"a", "b"}},
        {" a", {"", "a"}},
        {"\t a b", {"", "a", "b"}},
        {"   ", {""}},
        {"a\rb c\r", {"a\rb", "c\r"}},
    };
    for (Case const& c : cases) {
        ConfigValue const value(c.text);
        EXPECT_EQ(value.asString(), c.text);
        EXPECT_EQ(tokens(value), c.tokens) << '"' << c.text << '"';
        EXPECT_EQ(value.size(), static_cast<int>(c.tokens.size()));
    }
}

TEST(ConfigValue, ConvertsTheFirstToken)
{
    struct Case {
        std::string text;
        int asInt;
        float asFloat;
        bool asBool;
        char asChar;
    };
    // Conversions look at the first token only, so "7 8 9" reads as 7. Text that is no number
    // gives 0 instead of stopping, and "nan" also gives 0.0f. As bool, "1" and "true" in any of
    // the tested capitals are true; "3" is false although it is not zero.
    Case const cases[] = {
        {"3", 3, 3.0f, false, '3'},
        {"0.25", 0, 0.25f, false, '0'},
        {"True", 0, 0.0f, true, 'T'},
        {"TRUE", 0, 0.0f, true, 'T'},
        {"1", 1, 1.0f, true, '1'},
        {"nan", 0, 0.0f, false, 'n'},
        {"abc", 0, 0.0f, false, 'a'},
        {"7 8 9", 7, 7.0f, false, '7'},
        {"", 0, 0.0f, false, '\0'},
    };
    for (Case const& c : cases) {
        ConfigValue const value(c.text);
        EXPECT_EQ(value.asInt(), c.asInt) << c.text;
        EXPECT_EQ(value.asFloat(), c.asFloat) << c.text;
        EXPECT_EQ(value.asBool(), c.asBool) << c.text;
        EXPECT_EQ(value.asChar(), c.asChar) << c.text;
    }
}

TEST(ConfigValueDeath, TokenIndexOutsideTheListStops)
{
    // Two tokens make 0 and 1 the valid indices, so the death cases probe the first index past the
    // end and the one before the start.
    ConfigValue const value("a b");
    EXPECT_EQ(value[1].b_value(std::string()), "b");
    EXPECT_DEATH(value[2], literal("i >= 0 && i < size()"));
    EXPECT_DEATH(value[-1], literal("i >= 0 && i < size()"));
}

// ----------------------------------------------------------------------------------- group and file

TEST(ConfigGroup, AddReplacesTextAndTokensAndExistsNeverStops)
{
    ConfigGroup group;
    EXPECT_FALSE(group.exists("k"));
    group.add("k", "1 2 3");
    // The reference is taken before the second add, so the checks below also show that callers may
    // hold on to a value while its key is rewritten.
    ConfigValue const& stored = group["k"];
    group.add("k", "4");
    EXPECT_EQ(&group["k"], &stored); // changed in place
    EXPECT_EQ(stored.asString(), "4");
    // The token list has to be rebuilt with the text: three tokens from "1 2 3" become one from
    // "4".
    EXPECT_EQ(stored.size(), 1);
    group.add("empty", "");
    // A key with empty text is present; exists() asks for the key, not for content. Keys are
    // compared with their case, so "K" is a different one.
    EXPECT_TRUE(group.exists("empty"));
    EXPECT_FALSE(group.exists("K"));
}

TEST(ConfigDeath, MissingFileGroupOrKeyStopsWithItsOwnCheck)
{
    Config config;
    // One file, group and key are really there, so each lookup below passes the outer levels and
    // fails at exactly one: file, group, then key.
    config.add("ConfigTest.present");
    config["ConfigTest.present"].addGroup("g");
    config["ConfigTest.present"]["g"].add("k", "v");
    EXPECT_DEATH(config["ConfigTest.absent"], literal("it != files.end()"));
    EXPECT_DEATH(config["ConfigTest.present"]["h"], literal("it != groups.end()"));
    EXPECT_DEATH(config["ConfigTest.present"]["g"]["K"], literal("it != values.end()"));
}

TEST(Config, HandleBuiltDuringStaticInitialisationSharesTheTable)
{
    // The value was stored by earlyUser before main ran. A table created or reset later than that
    // would have lost it, and this lookup would stop.
    EXPECT_EQ(Config()["ConfigTest.early"]["g"]["k"].asString(), "early");
}

TEST_F(TempDir, HandlesShareOneTableAndAddKeepsAnExistingFile)
{
    Config first;
    first.add("ConfigTest.shared");
    // The file gets its content through one handle; the other two handles then see it without
    // reading anything.
    first["ConfigTest.shared"].setByFile(write("a.conf", "[g]\na = 1\nb = 1\n"));

    Config const second;
    EXPECT_EQ(second["ConfigTest.shared"]["g"]["a"].asInt(), 1);
    Config third;
    third.add("ConfigTest.shared"); // already registered: untouched
    EXPECT_EQ(third["ConfigTest.shared"]["g"]["b"].asInt(), 1);

    // A second file merges: new keys added, a key in both takes the later file's value.
    third.add("ConfigTest.shared", write("b.conf", "[g]\nb = 2\nc = 3\n"));
    // The merge leaves keys alone that the second file does not name: a stays 1, while b goes from
    // 1 to 2 and c appears.
    EXPECT_EQ(first["ConfigTest.shared"]["g"]["a"].asInt(), 1);
    EXPECT_EQ(first["ConfigTest.shared"]["g"]["b"].asInt(), 2);
    EXPECT_EQ(first["ConfigTest.shared"]["g"]["c"].asInt(), 3);
}

TEST_F(TempDir, CopiedFilesAreIndependent)
{
    ConfigFile original = read("k = 1\n");
    ConfigFile copy = original;
    // The empty name is the default group, which takes the keys written ahead of any header.
    copy[""].add("k", "2");
    EXPECT_EQ(original[""]["k"].asInt(), 1);
    EXPECT_EQ(copy[""]["k"].asInt(), 2);
}

// ------------------------------------------------------------------------------------------ reader

TEST_F(TempDir, ReaderLineTable)
{
    struct Case {
        std::string content;
        std::string group;
        std::string key;
        std::string value;
    };
    // The value runs from the first "=" to the comment sign, with blanks and tabs trimmed at both
    // ends, so "k = a=b" gives "a=b" and inner blanks stay. Lines left with a single character,
    // such as "x", "=" or "[", are skipped without a check. "[]" returns to the default group.
    // Naming [g] a second time reopens it: a keeps 1 while k becomes 2. A carriage return stays
    // part of the value, and a last line needs no line feed.
    Case const cases[] = {
        {"# comment\n   # indented\n\t# tab\nk = v\n", "", "k", "v"},
        {"x\n x # one character\n=\n[\nk = v\n", "", "k", "v"},
        {"k = v   # comment\n", "", "k", "v"},
        {"k\t=\tv\t\n", "", "k", "v"},
        {"two words = a b  c\n", "", "two words", "a b  c"},
        {"k = a=b\n", "", "k", "a=b"},
        {"k = v # x = y\n", "", "k", "v"},
        {"[ g ]\nk = v\n", " g ", "k", "v"},
        {"[g] # comment\nk = v\n", "g", "k", "v"},
        {"[g]\nk = 1\n[]\nk = 2\n", "", "k", "2"},
        {"[g]\na = 1\nk = 1\n[h]\n[g]\nk = 2\n", "g", "k", "2"},
        {"[g]\na = 1\nk = 1\n[h]\n[g]\nk = 2\n", "g", "a", "1"},
        {"k = v\r\n", "", "k", "v\r"},
        {"a = 1\nk = last", "", "k", "last"},
        {"k =\n", "", "k", ""},
        {"k =   # nothing\n", "", "k", ""},
        {"[g]\nk = 1\nk = 2\n", "g", "k", "2"},
    };
    for (Case const& c : cases) {
        ConfigFile const file = read(c.content);
        EXPECT_EQ(file[c.group][c.key].asString(), c.value) << c.content;
    }
    // A key without a value still has one token, the empty one, so reading its token 0 does not
    // stop.
    EXPECT_EQ(read("k = \n")[""]["k"].size(), 1);
}

TEST_F(TempDir, HeaderBlanksBelongToTheName)
{
    ConfigFile const file = read("[ g ]\nk = v\n");
    // Only " g " with both blanks finds this group, so headers must be written without inner
    // padding to be found under the plain name.
    EXPECT_DEATH(file["g"], literal("it != groups.end()"));
}

TEST_F(TempDir, EveryReadStartsInTheDefaultGroup)
{
    ConfigFile file = read("[g]\na = 1\n");
    // The first read ended inside [g]. If the reader kept its current group between calls, b would
    // land in g instead of the default group.
    file.setByFile(write("more.conf", "b = 2\n[g]\nc = 3\n"));
    EXPECT_EQ(file[""]["b"].asInt(), 2);
    EXPECT_EQ(file["g"]["a"].asInt(), 1);
    EXPECT_EQ(file["g"]["c"].asInt(), 3);
    EXPECT_FALSE(file["g"].exists("b"));

    ConfigFile const empty = read("");
    // The default group exists even when the file had no lines; otherwise the lookup itself would
    // stop before exists() is asked.
    EXPECT_FALSE(empty[""].exists("b"));
}

TEST_F(TempDir, ReaderStopsOnMalformedLines)
{
    struct Case {
        std::string content;
        std::string check;
    };
    // A header must end in "]" after the comment and blanks are cut: "[g]\r" fails because its
    // last character is the carriage return. In "ab # c = d" the "=" lies behind the comment sign,
    // so the line counts as having none. "= v" is longer than one character and therefore reaches
    // the empty-name check, unlike a lone "=".
    Case const cases[] = {
        {"[g\n", "line[ve] == ']'"},
        {"k = v\n[g]\r\n", "line[ve] == ']'"},
        {"[g] x\n", "line[ve] == ']'"},
        {"two words\n", "qpos != string::npos && qpos < cpos"},
        {"ab # c = d\n", "qpos != string::npos && qpos < cpos"},
        {"= v\n", "name != \"\""},
        {"  = v\n", "name != \"\""},
    };
    // The pattern asks for readFile ahead of the expression, so the same check failing in another
    // function would not satisfy it.
    for (Case const& c : cases)
        EXPECT_DEATH(read(c.content), "readFile.*" + literal(c.check)) << c.content;
    EXPECT_DEATH(ConfigFile().setByFile((dir / "missing.conf").string()), "readFile.*" + literal("fin"));
}

// A path that opens but cannot be read as a file fails like a missing one, whatever was read before.
TEST_F(TempDir, UnreadablePathFailsTheOpenCheck)
{
    // On Linux a directory can be opened for reading while every read from it fails, so testing
    // the open alone would take it for an empty file.
    std::filesystem::create_directory(dir / "folder.conf");
    ConfigFile file;
    file.setByFile(write("first.conf", "k = v\n"));
    EXPECT_DEATH(file.setByFile((dir / "folder.conf").string()), "readFile.*" + literal("fin"));
    // Opens, and every read fails (an input/output error at offset 0).
    if (std::ifstream("/proc/self/mem").is_open()) {
        EXPECT_DEATH(file.setByFile("/proc/self/mem"), "readFile.*" + literal("fin"));
    }
    // EXPECT_DEATH runs its statement in a child process, so the object here still holds what the
    // first read stored.
    EXPECT_EQ(file[""]["k"].asString(), "v");
}

// ------------------------------------------------------------------------------------ command line

namespace {

// Compared as a whole, blanks and line feeds included, so a change to the printed help needs the
// same change here. The first line carries the program name, which the tests pass as "./velmor".
std::string const usage =
    "Usage : ./velmor [Options]\n"
    "Options :\n"
    "  --host hostname           : Server to connect to (HostName in ServerInitialize.conf)\n"
    "  --port portnum            : Server port for players, 1 to 65535 (Port)\n"
    "  --number pnum             : Uniform number and role: 1 goalkeeper, 2 defender, 3 attacker\n"
    "  --team teamname           : Team name announced to the server (TeamName, shipped Velmor)\n"
    "  --offline                 : Replay ./LogFiles/Velmor-1.log.offline instead of connecting\n"
    "  --goalie                  : Accepted, changes nothing (the number picks the role)\n"
    "  --coach                   : Accepted, changes nothing\n"
    "  --coach-port portnum      : Accepted and stored, changes nothing\n"
    "  --random-seed seed        : Accepted and stored, changes nothing\n"
    "  --help, -h                : Print this text and exit\n"
    "\n";

// One complete run: the constructor fills both files, calls setByArguments and keeps its result
// and output, and the tests only look at the members afterwards.
struct CommandLine {
    ConfigFile server;
    ConfigFile logger;
    std::string output;
    bool result;

    // The keys the options write, as "group/key", before any option.
    static std::map<std::string, std::string> initial()
    {
        // Every group that an option writes to must be listed, because an option whose group is
        // missing stops the process.
        return {{"Connection/HostName", "127.0.0.1"}, {"Connection/Port", "3100"}, {"Public/UniformNum", "1"},
                {"Public/TeamName", "T"}, {"Public/IsGoalie", "false"}, {"Public/RandomSeed", "0"},
                {"Server/OfflinePlaying", "false"}, {"Server/CoachPort", "3200"}, {"Logger/Offline", "false"}};
    }

    explicit CommandLine(std::vector<std::string> args)
    {
        for (auto const& entry : initial()) {
            // The name is cut at the slash: "Logger/Offline" becomes group "Logger" and key
            // "Offline".
            std::string const group = entry.first.substr(0, entry.first.find('/'));
            std::string const key = entry.first.substr(entry.first.find('/') + 1);
            ConfigFile& file = group == "Logger" ? logger : server;
            // Runs again for each further key of a group, for instance Connection for HostName and
            // then for Port, so it relies on addGroup keeping the keys already there.
            file.addGroup(group);
            file[group].add(key, entry.second);
        }
        // Must come before the pointers are collected: inserting into args later would move the
        // strings that argv points into.
        args.insert(args.begin(), "./velmor");
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(&arg[0]);
        // The closing null pointer follows the convention for main's argv. It is not counted, as
        // the argument count comes from args.
        argv.push_back(nullptr);
        testing::internal::CaptureStdout();
        result = server.setByArguments(static_cast<int>(args.size()), argv.data(), logger);
        output = testing::internal::GetCapturedStdout();
    }

    // Reads back all the start keys, not just the changed ones, so comparing the map also catches
    // an option that writes to a wrong key. The names must be cut and assigned to a file exactly
    // as in the constructor.
    std::map<std::string, std::string> keys() const
    {
        std::map<std::string, std::string> result;
        for (auto const& entry : initial()) {
            std::string const group = entry.first.substr(0, entry.first.find('/'));
            std::string const key = entry.first.substr(entry.first.find('/') + 1);
            ConfigFile const& file = group == "Logger" ? logger : server;
            result[entry.first] = file[group][key].asString();
        }
        return result;
    }
};

} // namespace

TEST(CommandLine, OptionTable)
{
    using Kind = ConfigFile::ArgumentsCheck::Kind;
    struct Case {
        std::vector<std::string> args;
        bool result;
        std::map<std::string, std::string> changed;
        Kind check;           // what checkArguments finds, without writing anything
        std::string argument; // the argument it names
    };
    // The argument after an option that takes a value is that value, whatever it looks like:
    // "--host --port" sets HostName to "--port", and an empty string is accepted too. Options must
    // match in full, so "--port=3100" and "-host" are unknown. When an option is repeated, the
    // last value wins.
    Case const cases[] = {
        {{}, true, {}, Kind::Fine, ""},
        {{"--number", "3", "--host", "10.0.0.5"}, true, {{"Public/UniformNum", "3"}, {"Connection/HostName", "10.0.0.5"}},
         Kind::Fine, ""},
        {{"--port", "3101", "--port", "3102"}, true, {{"Connection/Port", "3102"}}, Kind::Fine, ""},
        // valid, then bad, then valid: the first stays applied, the third is not looked at
        {{"--number", "4", "--bogus", "--host", "h"}, false, {{"Public/UniformNum", "4"}}, Kind::Unknown, "--bogus"},
        {{"--port"}, false, {}, Kind::NoValue, "--port"},
        {{"--number", "2", "--team"}, false, {{"Public/UniformNum", "2"}}, Kind::NoValue, "--team"},
        {{"--host", "--port"}, true, {{"Connection/HostName", "--port"}}, Kind::Fine, ""},
        {{"--port=3100"}, false, {}, Kind::Unknown, "--port=3100"},
        {{"-host", "h"}, false, {}, Kind::Unknown, "-host"},
        {{"--player-port", "3100"}, false, {}, Kind::Unknown, "--player-port"},
        {{"--coach"}, true, {}, Kind::Fine, ""},
        {{"--goalie"}, true, {{"Public/IsGoalie", "True"}}, Kind::Fine, ""},
        {{"--offline"}, true, {{"Server/OfflinePlaying", "True"}, {"Logger/Offline", "True"}}, Kind::Fine, ""},
        {{"--team", "A B", "--random-seed", "7", "--coach-port", "3201", "--number", ""},
         true,
         {{"Public/TeamName", "A B"}, {"Public/RandomSeed", "7"}, {"Server/CoachPort", "3201"}, {"Public/UniformNum", ""}},
         Kind::Fine, ""},
        // help is asked for where an option may stand, not as a value; the first finding counts
        {{"--port", "3100", "-h"}, false, {{"Connection/Port", "3100"}}, Kind::Help, "-h"},
        {{"--help", "--bogus"}, false, {}, Kind::Help, "--help"},
        {{"--bogus", "--help"}, false, {}, Kind::Unknown, "--bogus"},
        {{"--team", "--help"}, true, {{"Public/TeamName", "--help"}}, Kind::Fine, ""},
    };
    for (Case const& c : cases) {
        CommandLine const run(c.args);
        std::string const label = ::testing::PrintToString(c.args);
        EXPECT_EQ(run.result, c.result) << label;
        // The usage text goes with every false result, so a request for help prints the same as a
        // bad option, and a successful run prints nothing.
        EXPECT_EQ(run.output, c.result ? "" : usage) << label;
        // Starting from the full set of start values makes each case list only its differences; a
        // key missing from c.changed is thereby required to be unchanged.
        std::map<std::string, std::string> expected = CommandLine::initial();
        for (auto const& entry : c.changed)
            expected[entry.first] = entry.second;
        EXPECT_EQ(run.keys(), expected) << label;

        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "./velmor");
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(&arg[0]);
        // No null pointer was appended this time, so argv.size() is the argument count. The check
        // is run on every case so that its finding and the result of setByArguments cannot drift
        // apart.
        ConfigFile::ArgumentsCheck const check = ConfigFile::checkArguments(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(check.kind, c.check) << label;
        EXPECT_EQ(check.argument, c.argument) << label;
    }
}

TEST(CommandLine, OfflineFlagsReadAsTrue)
{
    // The option stores the text "True" in both files; this confirms that asBool accepts that
    // spelling.
    CommandLine const run({"--offline"});
    EXPECT_TRUE(run.server["Server"]["OfflinePlaying"].asBool());
    EXPECT_TRUE(run.logger["Logger"]["Offline"].asBool());
}

TEST(CommandLine, UsageTextByteForByte)
{
    testing::internal::CaptureStdout();
    ConfigFile().argumentsError("./velmor");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), usage);
    // every option line has its ":" in the 29th column
    for (std::string const& line : testsupport::lines(usage)) {
        // rfind with start 0 can match only at the beginning, so this picks the lines that start
        // with an option. Positions count from 0, which makes index 28 the 29th column.
        if (line.rfind("  -", 0) == 0) {
            EXPECT_EQ(line.find(':'), 28u) << line;
        }
    }
}

TEST(CommandLineDeath, OptionOfAGroupTheFileLacksStops)
{
    // Both files stay empty, so writing the goalie flag finds no Public group and must stop
    // instead of creating one.
    ConfigFile server;
    ConfigFile logger;
    char program[] = "velmor";
    char option[] = "--goalie";
    char* argv[] = {program, option, nullptr};
    EXPECT_DEATH(server.setByArguments(2, argv, logger), literal("it != groups.end()"));
}
