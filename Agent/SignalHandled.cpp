/*
 * Supplies defaults under which a signal callback lets the run go on, and forwards the run's
 * start, end and state to the static SignalHandler.
 */
#include "Agent/SignalHandled.h"

#include "Agent/SignalHandler.h"

#include <unistd.h>

bool SignalHandled::sigAlrmHandler() { return true; }
bool SignalHandled::sigIntHandler() { return true; }
bool SignalHandled::sigIOHandler() { return true; }
bool SignalHandled::sigKillHandler() { return true; }
bool SignalHandled::sigQuitHandler() { return true; }

bool SignalHandled::sigSegVHandler()
{
    static char const text[] = "Crashed, GDB Connecting...\n";
    // write() may be called inside a signal handler, unlike buffered stream output; the size
    // leaves out the closing NUL.
    ssize_t const written = write(STDERR_FILENO, text, sizeof(text) - 1);
    (void)written;
    return true;
}

bool SignalHandled::sigTermHandler() { return true; }

void SignalHandled::sigAlrmTiming(long& delay, long& period)
{
    // A zero delay leaves the timer disarmed, so alarms need an override.
    delay = 0;
    period = 0;
}

void SignalHandled::run() { SignalHandler::run(this); }

void SignalHandled::initialize() { SignalHandler::initSignalHandlers(this); }

void SignalHandled::finalize() { SignalHandler::finalSignalHandlers(); }

bool SignalHandled::finished() { return SignalHandler::finished; }
