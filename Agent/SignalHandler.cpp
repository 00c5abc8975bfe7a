#include "Agent/SignalHandler.h"

#include "Utilities/Debugger.h"
#include <signal.h>
#include <sys/time.h>

SignalHandled* SignalHandler::sh = nullptr;
volatile sig_atomic_t SignalHandler::finished = false;
volatile sig_atomic_t SignalHandler::segV = false;

namespace
{
struct SignalEntry
{
    int bit;
    int signal;
    void (*dispatcher)(int);
    int blocked[2];
};

// In the order of installation; 0 ends a blocked list.
SignalEntry const signalTable[] = {
    {SignalHandled::SIG_ALRM_BIT, SIGALRM, &SignalHandler::sigAlrmHandler, {SIGALRM, SIGIO}},
    {SignalHandled::SIG_INT_BIT, SIGINT, &SignalHandler::sigIntHandler, {SIGINT, 0}},
    {SignalHandled::SIG_IO_BIT, SIGIO, &SignalHandler::sigIOHandler, {SIGIO, SIGALRM}},
    {SignalHandled::SIG_KILL_BIT, SIGKILL, &SignalHandler::sigKillHandler, {SIGKILL, 0}},
    {SignalHandled::SIG_QUIT_BIT, SIGQUIT, &SignalHandler::sigQuitHandler, {SIGQUIT, 0}},
    {SignalHandled::SIG_SEGV_BIT, SIGSEGV, &SignalHandler::sigSegVHandler, {SIGSEGV, 0}},
    {SignalHandled::SIG_TERM_BIT, SIGTERM, &SignalHandler::sigTermHandler, {SIGTERM, 0}},
};

timeval millisecondsToTimeval(long ms)
{
    timeval t;
    t.tv_sec = ms / 1000;
    t.tv_usec = (ms % 1000) * 1000;
    return t;
}
}

void SignalHandler::sigSegVHandler(int)
{
    FATAL_CHECK(!segV);
    if (sh != nullptr && !sh->sigSegVHandler())
        segV = finished = true;
    // Returning would run the faulting instruction again: the default action ends the process once
    // this dispatcher returns (the signal is held back while it runs). The logs are written out first.
    Debugger::logger.flush();
    signal(SIGSEGV, SIG_DFL);
    raise(SIGSEGV);
}

void SignalHandler::sigAlrmHandler(int)
{
    if (sh != nullptr)
        finished = !sh->sigAlrmHandler();
}

void SignalHandler::sigIntHandler(int)
{
    if (sh != nullptr)
        finished = !sh->sigIntHandler();
}

void SignalHandler::sigIOHandler(int)
{
    if (sh != nullptr)
        finished = !sh->sigIOHandler();
}

void SignalHandler::sigKillHandler(int)
{
    if (sh != nullptr)
        finished = !sh->sigKillHandler();
}

void SignalHandler::sigQuitHandler(int)
{
    if (sh != nullptr)
        finished = !sh->sigQuitHandler();
}

void SignalHandler::sigTermHandler(int)
{
    if (sh != nullptr)
        finished = !sh->sigTermHandler();
}

void SignalHandler::initSignalHandlers(SignalHandled* h)
{
    sh = h;
    if (h == nullptr)
        return;
    int const mask = h->signalsMask();
    for (SignalEntry const& entry : signalTable)
    {
        if ((mask & entry.bit) == 0)
            continue;
        sigset_t blocked;
        sigemptyset(&blocked);
        for (int s : entry.blocked)
            if (s != 0)
                sigaddset(&blocked, s);
        struct sigaction action;
        action.sa_handler = entry.dispatcher;
        action.sa_mask = blocked;
        action.sa_flags = 0;
        sigaction(entry.signal, &action, nullptr);
        sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
        if (entry.signal == SIGALRM)
        {
            long delay = 0;
            long period = 0;
            h->sigAlrmTiming(delay, period);
            itimerval timer;
            timer.it_value = millisecondsToTimeval(delay);
            timer.it_interval = millisecondsToTimeval(period);
            setitimer(ITIMER_REAL, &timer, nullptr);
        }
    }
    finished = false;
}

void SignalHandler::run(SignalHandled* h)
{
    initSignalHandlers(h);
    sigset_t waitMask;
    sigprocmask(SIG_BLOCK, nullptr, &waitMask);
    // Hold the handled signals back between the test of finished and the wait, so that a signal coming
    // in between wakes the wait instead of being missed.
    sigset_t held;
    sigemptyset(&held);
    for (SignalEntry const& entry : signalTable)
        sigaddset(&held, entry.signal);
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &held, &previous);
    while (!finished)
        sigsuspend(&waitMask);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    finalSignalHandlers();
}

void SignalHandler::finalSignalHandlers()
{
    // The timer is stopped first: an alarm after the default action is back would end the process.
    itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    int const signals[] = {SIGALRM, SIGINT, SIGIO, SIGKILL, SIGQUIT, SIGSEGV, SIGTERM};
    for (int s : signals)
        signal(s, SIG_DFL);
}
