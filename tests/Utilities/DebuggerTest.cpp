/*
 * Pins the text of failed checks and of the debug trace lines, byte for byte. Failures run in
 * child processes through death tests, which match standard error only, so the helpers first
 * redirect standard output there. Trace lines go to a string stream registered in the process-wide
 * table, which the test must clear again.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "Utilities/Debugger.h"
#include "Utilities/FixedTimer.h"

namespace {

// Lives in the unnamed namespace because the expected message contains the compiler's spelling of
// that scope in the function signature.
int checked(int v)
{
    FATAL_CHECK(v > 0);
    return v;
}

TEST(FatalCheckDeathTest, OneLineNamingProgramFileLineOperationAndText)
{
    EXPECT_EQ(checked(3), 3);
    // The anchors at both ends demand that nothing else reaches standard error, before or after
    // the line.
    EXPECT_DEATH(checked(-1), "^velmor_tests: tests/Utilities/DebuggerTest\\.cpp:[0-9]+: "
                              "int \\{anonymous\\}::checked\\(int\\): Assertion `v > 0' failed\\.\n$");
}

TEST(Assrt, TrueConditionWritesNothing)
{
    testing::internal::CaptureStdout();
    Debugger::assrt("Main", "F", 1, "T", true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// Both lines of a failed check, the log's on standard error and standard output's redirected there.
void failOnRegisteredStream(bool midLine)
{
    // Static, so that the clock outlives this function: the registered stream keeps its address
    // until the process ends.
    static FixedTimer clock(842);
    Debugger::logger.add("DebuggerTest.main", new LogStdErr(&clock), true);
    // Leaves a line open, so the failure text continues it behind the prefix already written
    // instead of starting a new line.
    if (midLine)
        Debugger::logg("DebuggerTest.main") << "started ";
    dup2(STDERR_FILENO, STDOUT_FILENO);
    Debugger::assrt("DebuggerTest.main", "F.cpp", 41, "x == 1", false);
}

TEST(AssrtDeathTest, WritesLogLineThenStandardOutputLine)
{
    EXPECT_DEATH(failOnRegisteredStream(false), "^  0842\\. F\\.cpp:41 'x == 1' FAILED!\nF\\.cpp:41 'x == 1' FAILED!\n$");
    EXPECT_DEATH(failOnRegisteredStream(true),
                 "^  0842\\. started F\\.cpp:41 'x == 1' FAILED!\nF\\.cpp:41 'x == 1' FAILED!\n$");
}

void failUnregistered()
{
    dup2(STDERR_FILENO, STDOUT_FILENO);
    Debugger::assrt("DebuggerTest.none", "G", -7, "t", false);
}

TEST(AssrtDeathTest, UnregisteredStreamStillStops)
{
    // With no stream of that name the log line is dropped, and just the standard output line
    // remains. The process must stop all the same.
    EXPECT_DEATH(failUnregistered(), "^G:-7 't' FAILED!\n$");
}

TEST(Debugger, LoggAndTraceLines)
{
    std::ostringstream text;
    Debugger::logger.add("DebuggerTest.trace", new LogStream(&text, nullptr), false);
    Debugger::mark("DebuggerTest.trace", "F", 1);
    Debugger::message("DebuggerTest.trace", "F", 2, "m");
    Debugger::done("DebuggerTest.trace", "F", 3, "d");
    Debugger::doo("DebuggerTest.trace", "F", 4, "o");
    EXPECT_EQ(text.str(), "F:1 <<< MARK >>>\nF:2 'm'\nF:3 'd' DONE\nF:4 DOING 'o'\n");
    // The process-wide table, which any handle reaches: the stream registered above is in it.
    std::map<std::string, LogStream*> const& table = Debugger::logStreams()->getStreams();
    // Fatal on failure, because at() below would throw if the name were absent.
    ASSERT_EQ(table.count("DebuggerTest.trace"), 1u);
    EXPECT_EQ(table.at("DebuggerTest.trace")->target(), &text);
    EXPECT_EQ(Logger().getLogStreams(), Debugger::logStreams());
    Debugger::logg("DebuggerTest.unknown") << "nothing" << std::endl;
    EXPECT_EQ(Debugger::logg("DebuggerTest.unknown").target(), nullptr);
    // The stream's target dies with the test: take it out of the process-wide table again.
    std::map<std::string, LogStream*>& streams = Debugger::logStreams()->getStreams();
    // Deleted before the entry goes, since erasing a raw pointer does not free the stream.
    delete streams["DebuggerTest.trace"];
    streams.erase("DebuggerTest.trace");
}

} // namespace
