/*
 * Checks the exact characters that log streams write and when those reach their target. Most tests
 * give a LogStream a string stream and a clock set by hand, then compare the whole text with its
 * time prefix. The table tests add streams under names and look them up, either in a local
 * LogStreams or in the one table behind all Logger handles. The file tests show that a LogFile
 * holds its lines until flush() or the end of the process.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <locale>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "Utilities/Debugger.h"
#include "Utilities/Logger.h"
#include "support/TestFiles.h"
#include "Utilities/FixedTimer.h"
#include "Utilities/Vector3.h"

namespace {

// Takes a stream of the test out of the process-wide table again, so that no entry outlives its target.
void unregister(std::string const& name)
{
    std::map<std::string, LogStream*>& streams = Logger().getLogStreams()->getStreams();
    auto found = streams.find(name);
    if (found == streams.end())
        return;
    // The map stores plain pointers, so erasing the entry would not free the stream. It is deleted
    // first because erase makes the iterator invalid.
    delete found->second;
    streams.erase(found);
}

class PrefixedStream : public ::testing::Test {
protected:
    PrefixedStream() : clock(42), log(&text, &clock) { log.setShowBeginEnd(true); }
    // The order of these members matters: log is built last from the addresses of the other two
    // and destroyed first, so its target and clock outlive it.
    std::ostringstream text;
    FixedTimer clock;
    LogStream log;
};

TEST_F(PrefixedStream, PrefixPerLine)
{
    log << "abc" << std::endl;
    // The clock is read when a prefix is written. std::endl only ends the line, so the next prefix
    // waits for "x" and shows 43.
    clock.ms = 43;
    log << "x";
    EXPECT_EQ(text.str(), "  0042. abc\n  0043. x");
}

TEST_F(PrefixedStream, TrailingLineFeedWritesNextPrefixAtOnce)
{
    log << "abc\n";
    // Too late to matter: a line feed inside a text writes the next prefix immediately, while the
    // clock still shows 42.
    clock.ms = 99;
    log << "def";
    EXPECT_EQ(text.str(), "  0042. abc\n  0042. def");
}

TEST_F(PrefixedStream, OneTextManyLines)
{
    log << "a\nb\nc";
    EXPECT_EQ(text.str(), "  0042. a\n  0042. b\n  0042. c");
}

TEST_F(PrefixedStream, EmptyTextWritesPrefixAlone)
{
    // An empty text still opens the line; the "z" that follows finds the prefix there and adds no
    // second one.
    log << "";
    EXPECT_EQ(text.str(), "  0042. ");
    log << "z";
    EXPECT_EQ(text.str(), "  0042. z");
}

TEST_F(PrefixedStream, FiveDigitClockAndNullClock)
{
    // Four digits are the minimum width, not a limit: 42 is padded to 0042, while 12345 is written
    // in full. Without a clock the time reads 0000.
    clock.ms = 12345;
    log << "a" << std::endl;
    log.setTimer(nullptr);
    log << "b";
    EXPECT_EQ(text.str(), "  12345. a\n  0000. b");
}

TEST_F(PrefixedStream, FlushKeepsTheLineOpen)
{
    log << "abc" << std::flush << "def" << std::endl;
    EXPECT_EQ(text.str(), "  0042. abcdef\n");
}

TEST_F(PrefixedStream, ValueTexts)
{
    int* none = nullptr;
    // Values look as on a default stream, with six significant digits, so 1e7f becomes 1e+07 and
    // true becomes 1. All of them share one line and hence one prefix.
    log << 0.1f << " " << 1e7f << " " << true << " " << -3 << " " << 7u << " " << math::Vector3<float>(1, 0.5f, -2)
        << " " << std::string("s") << " " << static_cast<void*>(none);
    EXPECT_EQ(text.str(), "  0042. 0.1 1e+07 1 -3 7 (1, 0.5, -2) s 0");
}

TEST_F(PrefixedStream, SuspendAndResume)
{
    log.suspend();
    // Both the text and its line end vanish. The two notices are written by suspend() and resume()
    // themselves, each with the clock of its moment.
    log << "dropped" << std::endl;
    clock.ms = 50;
    log.resume();
    EXPECT_EQ(text.str(), "  0042. LOGGER: Suspended!\n  0050. LOGGER: Resumed!\n");
}

TEST(LogStream, ClassicNumbersWhateverTheLocale)
{
    struct Grouping : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale takes ownership of the facet, so there is no delete. With groups of three,
    // 1234567 would come out as 1.234.567 and the clock as 12.345.
    std::locale const grouping(std::locale::classic(), new Grouping);
    std::ostringstream text;
    text.imbue(grouping);
    FixedTimer clock(12345);
    LogStream log(&text, &clock);
    log.setShowBeginEnd(true);
    // The facet is now in the target stream and in the global locale, so the log has to ignore
    // both. The old global locale is put back before the check.
    std::locale saved = std::locale::global(grouping);
    log << 1234567 << " " << 2.5f;
    std::locale::global(saved);
    EXPECT_EQ(text.str(), "  12345. 1234567 2.5");
}

TEST(LogStream, WithoutPrefixFlagWritesTextUnchanged)
{
    std::ostringstream text;
    FixedTimer clock(7);
    LogStream log(&text, &clock);
    log << "a\nb" << std::endl << "\n";
    EXPECT_EQ(text.str(), "a\nb\n\n");
}

TEST(LogStreams, RegistrationAndLookup)
{
    Logger::LogStreams table;
    std::ostringstream first, second;
    // The lookup of an unknown name must return something that can be written to, yet leave the
    // table empty.
    table["X"] << "lost" << std::endl;  // not registered: dropped, nothing created
    EXPECT_TRUE(table.getStreams().empty());

    table.add("X", new LogStream(&first, nullptr), true);
    LogStream* offered = new LogStream(&second, nullptr);
    // The name is taken, so the first stream stays and the offered one is left entirely alone, its
    // prefix flag included. It still belongs to the caller, who has to delete it.
    table.add("X", offered, false);
    EXPECT_TRUE(table["X"].getShowBeginEnd());
    EXPECT_FALSE(offered->getShowBeginEnd());
    delete offered;  // the table did not take it over

    table["X"] << "hi";
    EXPECT_EQ(first.str(), "  0000. hi");
    EXPECT_EQ(second.str(), "");
    // All unknown names lead to one and the same stream.
    EXPECT_EQ(&table["Y"], &table["Z"]);
}

TEST(LogStreams, CycleBanners)
{
    Logger::LogStreams table;
    std::ostringstream on, off;
    table.add("A", new LogStream(&on, nullptr), true);
    table.add("B", new LogStream(&off, nullptr), false);
    table.showBeginCycle();
    table["A"] << "x";
    table.showEndCycle();
    // The end banner does not close an open line, so it follows "x" directly. Streams added
    // without the prefix flag get no banners at all.
    EXPECT_EQ(on.str(), "\n[--BEGINNING OF CYCLE--]\n  0000. x[-----END OF CYCLE-----]\n\n");
    EXPECT_EQ(off.str(), "");
}

TEST(Logger, HandlesShareOneTable)
{
    Logger a, b;
    EXPECT_EQ(a.getLogStreams(), b.getLogStreams());
    std::ostringstream text;
    // Handle a looks the name up at each use, so this text is dropped and the later one arrives,
    // although b did the adding.
    a["LoggerTest.late"] << "before";
    b.add("LoggerTest.late", new LogStream(&text, nullptr), false);
    a["LoggerTest.late"] << "after";
    EXPECT_EQ(text.str(), "after");
    // The target is a local variable, so its entry must leave the shared table before the test
    // returns.
    unregister("LoggerTest.late");
}

TEST(LogFile, WritesFileAndBufferedText)
{
    testsupport::TempFolder const dir("velmor-logfile");
    ASSERT_FALSE(dir.path.empty());
    std::string const direct = dir.file("direct.log"), later = dir.file("later.log");
    auto read = [](std::string const& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    {
        // The temporary closes at once, leaving a file with content. The empty read further down
        // shows that opening it as a log discards the old text.
        std::ofstream(direct) << "old text";
        LogFile f(direct, nullptr);
        EXPECT_EQ(f.getFileName(), direct);
        f << "a" << std::endl;
        // A log file's lines wait for the flush at the end of the cycle.
        EXPECT_EQ(read(direct), "");
        f.flush();
        EXPECT_EQ(read(direct), "a\n");

        // Without a name the text is kept in memory; setFileName then puts it in front of whatever
        // is written later.
        LogFile g(nullptr);
        EXPECT_EQ(g.getFileName(), "");
        g << "early ";
        g.setFileName(later);
        g << "late" << std::endl;
        g.flush();
        EXPECT_EQ(read(later), "early late\n");
    }
    LogFile missing(dir.file("no/such/dir.log"), nullptr);
    missing << "dropped" << std::endl;  // a file that cannot be opened loses its text quietly
}

// To be called only as the statement of a death test: it clears the process-wide pointer, which is
// harmless in the child process but would break later tests in this one.
void lookUpWithoutTable()
{
    Logger handle;
    Logger::logStreams = nullptr;
    handle["Main"];
}

TEST(LoggerDeathTest, MissingTableStops)
{
    EXPECT_DEATH(lookUpWithoutTable(), "Utilities/Logger\\.cpp:[0-9]+: LogStream& Logger::operator\\[\\]\\(const "
                                       "std::string&\\): Assertion `logStreams' failed\\.");
}

TEST(LogStreams, FlushWritesOutEveryFile)
{
    testsupport::TempFolder const dir("velmor-logflush");
    ASSERT_FALSE(dir.path.empty());
    std::string const one = dir.file("one.log"), two = dir.file("two.log");
    std::ostringstream text;
    {
        Logger::LogStreams table;
        table.add("one", new LogFile(one, nullptr), true);
        table.add("two", new LogFile(two, nullptr), false);
        table.add("text", new LogStream(&text, nullptr), false);
        table["one"] << "first" << std::endl << "second" << std::endl;
        table["two"] << "record" << std::endl;
        table["text"] << "at once" << std::endl;
        // The checks stand inside the table's scope, so it is flush() that is seen writing the
        // files and not the end of the table. The plain stream gets its text without waiting.
        EXPECT_EQ(testsupport::readFile(one), "");
        EXPECT_EQ(text.str(), "at once\n");
        table.flush();
        EXPECT_EQ(testsupport::readFile(one), "  0000. first\n  0000. second\n");
        EXPECT_EQ(testsupport::readFile(two), "record\n");
    }
}

// Lines that a log file of the process-wide table holds back are in the file however the process ends:
// at exit, or stopped by a failed check.
TEST(LogFileDeathTest, HeldLinesReachTheFileWhenTheProcessEnds)
{
    testsupport::TempFolder const folder("velmor-held-lines");
    ASSERT_FALSE(folder.path.empty());
    std::string const path = folder.file("held.log");
    struct Case {
        char const* what;
        void (*end)();
        bool exits;            // with status 3; otherwise stopped by SIGABRT
        char const* contents;  // of the file afterwards
    } const cases[] = {
        {"exit", [] { std::exit(3); }, true, "held line\n"},
        {"fatal check", [] { int const held = 1; FATAL_CHECK(held == 0); }, false, "held line\n"},
        {"failed assrt", [] { Debugger::assrt("LoggerTest.held", "F", 1, "t", false); }, false,
         "held line\nF:1 't' FAILED!\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file left by the previous case, so the contents compared below can come only
        // from this one.
        std::remove(path.c_str());
        // Runs in the child process of the death test, so the added stream does not appear in this
        // process's table.
        auto run = [&] {
            Debugger::logger.add("LoggerTest.held", new LogFile(path, nullptr), false);
            Debugger::logg("LoggerTest.held") << "held line" << std::endl;
            // Death tests collect standard error, so standard output is sent there as well.
            dup2(STDERR_FILENO, STDOUT_FILENO);
            c.end();
        };
        if (c.exits)
            EXPECT_EXIT(run(), ::testing::ExitedWithCode(3), "");
        else
            EXPECT_EXIT(run(), ::testing::KilledBySignal(SIGABRT), "");
        // The failed assrt writes its own message to the same log, so that line must follow the
        // held one instead of replacing it.
        EXPECT_EQ(testsupport::readFile(path), c.contents);
    }
}

} // namespace
