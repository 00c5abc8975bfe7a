#ifndef VELMOR_UTILITIES_TIMER_H
#define VELMOR_UTILITIES_TIMER_H

#include <sys/time.h>

// A clock giving whole milliseconds since a starting moment.
class Timer {
public:
    Timer() : simTime(0), time(0) {}
    virtual ~Timer() {}
    virtual void resetCycleTime() = 0;
    virtual unsigned long getCycleTime() const = 0;

    void setSimTime(unsigned long value) { simTime = value; }
    unsigned long getSimTime() const { return simTime; }
    void setTime(float value) { time = value; }
    float getTime() const { return time; }

protected:
    unsigned long simTime;
    float time;
};

// Counts wall-clock milliseconds from construction or the last reset.
class OnlineTimer : public Timer {
public:
    OnlineTimer();
    ~OnlineTimer() override {}
    void resetCycleTime() override;
    unsigned long getCycleTime() const override;

    // Milliseconds from `from` to `to`, rounded half up; 0 when `to` lies before `from`.
    static unsigned long elapsedMilliseconds(timeval const& from, timeval const& to);

protected:
    timeval start;
};

#endif
