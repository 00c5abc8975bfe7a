#ifndef VELMOR_AGENT_SIGNALHANDLER_H
#define VELMOR_AGENT_SIGNALHANDLER_H

#include <csignal>

#include "Agent/SignalHandled.h"

// Installs one dispatcher per signal that the handled object asks for, arms the alarm timer, and waits
// for signals until a callback asks to finish. A class of statics, never instantiated.
class SignalHandler
{
public:
    static SignalHandled* sh;
    static volatile sig_atomic_t finished;
    static volatile sig_atomic_t segV;

    static void initSignalHandlers(SignalHandled* h);
    static void run(SignalHandled* h);
    static void finalSignalHandlers();

    static void sigAlrmHandler(int);
    static void sigIntHandler(int);
    static void sigIOHandler(int);
    static void sigKillHandler(int);
    static void sigQuitHandler(int);
    static void sigSegVHandler(int);
    static void sigTermHandler(int);

private:
    SignalHandler() = delete;
};

#endif
