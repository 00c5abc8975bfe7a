/*
 * Checks how the static dispatchers of SignalHandler pass signals on to the callbacks of a
 * SignalHandled object: what a mask installs, how the alarm is timed, when run() returns and how a
 * segmentation fault ends. initialize() puts the object behind the static pointer sh; a dispatcher
 * then calls its callback, and the answer false sets the flag finished, which ends run(). These
 * statics, the signal dispositions and the interval timer belong to the whole process, so the
 * fixture removes the handlers and clears sh and segV after each test. The flag finished carries
 * over until an object is initialized.
 */
#include <gtest/gtest.h>

#include "Agent/SignalHandled.h"
#include "Agent/SignalHandler.h"
#include "Utilities/Debugger.h"
#include "support/TestFiles.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/time.h>
#include <cstdio>
#include <string>
#include <type_traits>
#include <unistd.h>

namespace
{

// Counts the callbacks it gets. Alarms answer true, to go on; interrupts and segmentation faults
// answer false, to finish.
class Handled : public SignalHandled
{
public:
    explicit Handled(int mask, long delay = 0, long period = 0) : mask(mask), delay(delay), period(period) {}
    int signalsMask() override { return mask; }
    void sigAlrmTiming(long& d, long& p) override
    {
        d = delay;
        p = period;
    }
    bool sigAlrmHandler() override
    {
        if (++alarms == 2)
        {
            // No third alarm, however late run() gets to stop the timer.
            itimerval const off = {};
            setitimer(ITIMER_REAL, &off, nullptr);
            // Held back until this dispatcher has returned, then answered by the interrupt dispatcher.
            sigset_t interrupt;
            sigemptyset(&interrupt);
            sigaddset(&interrupt, SIGINT);
            // The block lasts until the alarm dispatcher returns, when the system restores the
            // mask from before the signal. Without it, raise() would run the interrupt dispatcher
            // right here, nested in this callback.
            sigprocmask(SIG_BLOCK, &interrupt, nullptr);
            raise(SIGINT);
            // Read while the interrupt is still pending, so it shows whether the alarm's own
            // answer left the flag alone.
            finishedAtSecondAlarm = SignalHandler::finished;
        }
        return true;
    }
    bool sigIntHandler() override
    {
        ++interrupts;
        return false;
    }
    bool sigSegVHandler() override { return false; }

    int mask;
    long delay, period;
    int alarms = 0;
    int interrupts = 0;
    // Starts as true so that a run without a second alarm fails the test's EXPECT_FALSE.
    bool finishedAtSecondAlarm = true;
};

using Dispatcher = void (*)(int);

Dispatcher installed(int signal)
{
    struct sigaction action;
    // A null new action makes this a pure query; the disposition stays as it is.
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

// Runs the segmentation-fault dispatcher with its signal held back, as inside the handler. True when it
// left the default action in place and raised the signal again; the raised signal is taken back here.
bool dispatchSegV()
{
    sigset_t segv;
    sigemptyset(&segv);
    sigaddset(&segv, SIGSEGV);
    sigset_t previous;
    // With the default action in place, an unblocked SIGSEGV would end the test process; blocked,
    // it stays pending and can be looked at.
    sigprocmask(SIG_BLOCK, &segv, &previous);
    SignalHandler::sigSegVHandler(SIGSEGV);
    sigset_t pending;
    sigpending(&pending);
    bool const raised = sigismember(&pending, SIGSEGV) == 1;
    bool const dflt = installed(SIGSEGV) == SIG_DFL;
    // sigwait() would block for good if nothing were pending, hence the condition. It must take
    // the signal before the old mask returns, or unblocking would deliver it.
    if (raised)
    {
        int taken = 0;
        sigwait(&segv, &taken);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return raised && dflt;
}

class SignalFramework : public ::testing::Test
{
protected:
    void TearDown() override
    {
        SignalHandler::finalSignalHandlers();
        // The objects are local to the test bodies and are gone by now, so a pointer left here
        // would dangle.
        SignalHandler::sh = nullptr;
        SignalHandler::segV = false;
    }
};

TEST_F(SignalFramework, MaskSelectsTheDispatchers)
{
    Handled none(0);
    // Set beforehand so that the false below proves that initialize() clears the flag.
    SignalHandler::finished = true;
    none.initialize();
    EXPECT_FALSE(SignalHandler::finished);
    EXPECT_EQ(SignalHandler::sh, &none);
    // (The sanitizers keep a SIGSEGV handler of their own.)
    EXPECT_NE(installed(SIGSEGV), &SignalHandler::sigSegVHandler);
    for (int s : {SIGALRM, SIGINT, SIGIO, SIGQUIT, SIGTERM})
        EXPECT_EQ(installed(s), SIG_DFL) << s;

    Handled most(122);
    most.initialize();
    EXPECT_EQ(installed(SIGALRM), SIG_DFL);
    EXPECT_EQ(installed(SIGIO), SIG_DFL);
    EXPECT_EQ(installed(SIGINT), &SignalHandler::sigIntHandler);
    EXPECT_EQ(installed(SIGQUIT), &SignalHandler::sigQuitHandler);
    EXPECT_EQ(installed(SIGSEGV), &SignalHandler::sigSegVHandler);
    EXPECT_EQ(installed(SIGTERM), &SignalHandler::sigTermHandler);
    itimerval timer;
    getitimer(ITIMER_REAL, &timer);
    // Neither part can be negative, so a sum of 0 means the timer is not armed.
    EXPECT_EQ(timer.it_value.tv_sec + timer.it_value.tv_usec, 0);

    most.finalize();
    for (int s : {SIGINT, SIGQUIT, SIGSEGV, SIGTERM})
        EXPECT_EQ(installed(s), SIG_DFL) << s;
}

TEST_F(SignalFramework, NullObjectInstallsNothing)
{
    // A real object is installed and removed first: if the null object did not replace it, the
    // direct dispatcher calls below would show up in its interrupt count.
    Handled some(SignalHandled::SIG_INT_BIT);
    SignalHandler::initSignalHandlers(&some);
    SignalHandler::finalSignalHandlers();
    SignalHandler::finished = true;
    SignalHandler::initSignalHandlers(nullptr);
    EXPECT_EQ(SignalHandler::sh, nullptr);
    EXPECT_TRUE(SignalHandler::finished);
    EXPECT_EQ(installed(SIGINT), SIG_DFL);
    // Called directly, as no handler is installed; with sh null the dispatcher must return without
    // a callback and without touching finished.
    SignalHandler::sigIntHandler(SIGINT);
    EXPECT_TRUE(dispatchSegV());
    EXPECT_EQ(some.interrupts, 0);
    EXPECT_TRUE(SignalHandler::finished);
}

TEST_F(SignalFramework, AlarmTimingInMilliseconds)
{
    struct Case
    {
        long delay, period;
        // Milliseconds split into seconds and microseconds: a delay of 2750 gives 2 s and 750000
        // us, a period of 2001 gives 2 s and 1000 us.
        long delaySec, delayUsecMax, periodSec, periodUsec;
    } const cases[] = {{500, 250, 0, 500000, 0, 250000}, {2750, 2001, 2, 750000, 2, 1000}};
    for (Case const& c : cases)
    {
        Handled timed(SignalHandled::SIG_ALRM_BIT, c.delay, c.period);
        timed.initialize();
        EXPECT_EQ(installed(SIGALRM), &SignalHandler::sigAlrmHandler);
        itimerval timer;
        getitimer(ITIMER_REAL, &timer);
        EXPECT_EQ(timer.it_interval.tv_sec, c.periodSec);
        EXPECT_EQ(timer.it_interval.tv_usec, c.periodUsec);
        EXPECT_EQ(timer.it_value.tv_sec, c.delaySec);
        // An upper bound, because the delay is already counting down when the timer is read; the
        // interval is fixed and can be compared exactly.
        EXPECT_LE(timer.it_value.tv_usec, c.delayUsecMax);
        SignalHandler::finalSignalHandlers();
        getitimer(ITIMER_REAL, &timer);
        EXPECT_EQ(timer.it_value.tv_sec + timer.it_value.tv_usec, 0);
    }
}

TEST_F(SignalFramework, RunWaitsUntilACallbackFinishes)
{
    // The first alarm is due after 5 ms and the second 20 ms later. The second raises the
    // interrupt, whose answer false lets run() return.
    Handled handled(SignalHandled::SIG_ALRM_BIT | SignalHandled::SIG_INT_BIT, 5, 20);
    handled.run();
    EXPECT_EQ(handled.alarms, 2);
    EXPECT_FALSE(handled.finishedAtSecondAlarm);
    EXPECT_EQ(handled.interrupts, 1);
    EXPECT_TRUE(handled.finished());
    EXPECT_EQ(installed(SIGINT), SIG_DFL);
    EXPECT_EQ(installed(SIGALRM), SIG_DFL);
}

TEST_F(SignalFramework, SegmentationFaultTwiceStops)
{
    // Leaves sigSegVHandler() as inherited, so the default callback is tested: it prints its
    // message and answers true.
    class Plain : public SignalHandled
    {
        int signalsMask() override { return 0; }
    } plain;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(plain.sigSegVHandler());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Crashed, GDB Connecting...\n");

    // A callback that goes on changes neither flag, also when another callback has asked to finish.
    plain.initialize();
    SignalHandler::finished = true;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(dispatchSegV());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Crashed, GDB Connecting...\n");
    EXPECT_TRUE(SignalHandler::finished);
    EXPECT_FALSE(SignalHandler::segV);

    // This callback answers false. initialize() has cleared finished again, so both flags found
    // set below come from this one dispatch.
    Handled handled(0);
    handled.initialize();
    EXPECT_TRUE(dispatchSegV());
    EXPECT_TRUE(SignalHandler::segV);
    EXPECT_TRUE(SignalHandler::finished);
    // segV is still set from the dispatch above, so a second fault fails the assertion. The death
    // test runs it in a child process. The expected text holds the assertion's line number, so
    // moving it within SignalHandler.cpp means changing this pattern too.
    EXPECT_DEATH(SignalHandler::sigSegVHandler(SIGSEGV),
                 "Agent/SignalHandler\\.cpp:43: static void SignalHandler::sigSegVHandler\\(int\\): Assertion `!segV' failed\\.");
}

// The type that the language lets a signal handler write while the interrupted code reads it.
static_assert(std::is_same<decltype(SignalHandler::finished), volatile sig_atomic_t>::value, "");
static_assert(std::is_same<decltype(SignalHandler::segV), volatile sig_atomic_t>::value, "");

// A real fault: after the callback the process ends by the signal, whatever the callback answered,
// instead of returning into the same fault (the alarm ends a process that loops).
TEST_F(SignalFramework, SegmentationFaultEndsTheProcessAfterTheCallback)
{
    class Faulting : public SignalHandled
    {
    public:
        explicit Faulting(bool goOn) : goOn(goOn) {}
        int signalsMask() override { return SIG_SEGV_BIT; }
        // The inherited callback stands first so that its message is printed in both cases; as it
        // answers true, the result is goOn.
        bool sigSegVHandler() override { return SignalHandled::sigSegVHandler() && goOn; }
        bool goOn;
    };
    // A log file holds what was written before the fault.
    testsupport::TempFolder const folder("velmor-segv");
    ASSERT_FALSE(folder.path.empty());
    std::string const path = folder.file("segv.log");
    for (bool goOn : {true, false})
    {
        SCOPED_TRACE(goOn);
        // Otherwise the second pass could find the text that the first one left.
        std::remove(path.c_str());
        // The statement runs in a child process, so the alarm, the logger entry and the handlers
        // set there do not reach the other tests. The page allows no access, which makes the write
        // a genuine fault that would recur if the handler simply returned.
        EXPECT_EXIT(
            {
                alarm(2);
                Debugger::logger.add("SignalHandlerTest.log", new LogFile(path, nullptr), false);
                Debugger::logg("SignalHandlerTest.log") << "before the fault" << std::endl;
                Faulting faulting(goOn);
                faulting.initialize();
                void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                *static_cast<int volatile*>(page) = 1;
            },
            testing::KilledBySignal(SIGSEGV), "^Crashed, GDB Connecting\\.\\.\\.\n$");
        // A process killed by a signal runs no destructors and no exit-time flush, so the text
        // must have reached the file while the child was alive.
        EXPECT_EQ(testsupport::readFile(path), "before the fault\n");
    }
}

} // namespace
