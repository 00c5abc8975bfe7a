#ifndef VELMOR_AGENT_SIGNALHANDLED_H
#define VELMOR_AGENT_SIGNALHANDLED_H

// An object that answers POSIX signals through virtual callbacks (see SignalHandler). signalsMask()
// names the wanted signals as a bit set; a callback returns true to go on and false to finish.
class SignalHandled
{
public:
    enum SignalBit
    {
        SIG_ALRM_BIT = 1,
        SIG_INT_BIT = 2,
        SIG_IO_BIT = 4,
        SIG_KILL_BIT = 8,
        SIG_QUIT_BIT = 16,
        SIG_SEGV_BIT = 32,
        SIG_TERM_BIT = 64
    };

    SignalHandled() {}

    virtual int signalsMask() = 0;
    virtual bool sigAlrmHandler();
    virtual bool sigIntHandler();
    virtual bool sigIOHandler();
    virtual bool sigKillHandler();
    virtual bool sigQuitHandler();
    virtual bool sigSegVHandler();
    virtual bool sigTermHandler();
    // Alarm timing in milliseconds: the delay of the first alarm and the period of the following ones.
    virtual void sigAlrmTiming(long& delay, long& period);
    virtual ~SignalHandled() {}
    virtual void run();
    virtual void initialize();
    virtual void finalize();

    bool finished();
};

#endif
