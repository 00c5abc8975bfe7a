#include <gtest/gtest.h>

#include "Utilities/Timer.h"

#include <ctime>
#include <sys/time.h>

namespace {

TEST(OnlineTimer, RoundsHalfUpAndNeverWraps)
{
    struct {
        timeval from, to;
        unsigned long ms;
    } const cases[] = {
        {{10, 0}, {10, 2500}, 3},
        {{10, 0}, {10, 2499}, 2},
        {{10, 0}, {10, 1500}, 2},
        {{10, 0}, {10, 1499}, 1},
        {{10, 0}, {10, 499}, 0},
        {{10, 900000}, {11, 100000}, 200},
        {{5, 0}, {5, 0}, 0},
        {{100, 0}, {99, 0}, 0},  // the clock went back
        {{100, 0}, {100, -1}, 0},
    };
    for (auto const& c : cases)
        EXPECT_EQ(OnlineTimer::elapsedMilliseconds(c.from, c.to), c.ms) << c.to.tv_sec << "." << c.to.tv_usec;
}

timeval now()
{
    timeval t;
    gettimeofday(&t, nullptr);
    return t;
}

// The reading lies between the clock's elapsed times from the latest and from the earliest moment at
// which the timer can have started.
void expectBetween(OnlineTimer const& t, timeval const& startedAfter, timeval const& startedBefore)
{
    timeval const before = now();
    unsigned long const ms = t.getCycleTime();
    timeval const after = now();
    EXPECT_GE(ms, OnlineTimer::elapsedMilliseconds(startedBefore, before));
    EXPECT_LE(ms, OnlineTimer::elapsedMilliseconds(startedAfter, after));
}

void sleepMs(long ms)
{
    timespec const pause = {0, ms * 1000000};
    nanosleep(&pause, nullptr);
}

TEST(OnlineTimer, CountsFromConstructionAndFromTheReset)
{
    timeval const beforeStart = now();
    OnlineTimer t;
    timeval const afterStart = now();
    expectBetween(t, beforeStart, afterStart);
    sleepMs(30);
    EXPECT_GE(t.getCycleTime(), 30u);
    expectBetween(t, beforeStart, afterStart);

    // Counting starts again at the reset; the reading does not change the timer.
    timeval const beforeReset = now();
    t.resetCycleTime();
    timeval const afterReset = now();
    expectBetween(t, beforeReset, afterReset);
    sleepMs(20);
    EXPECT_GE(t.getCycleTime(), 20u);
    expectBetween(t, beforeReset, afterReset);

    EXPECT_EQ(t.getSimTime(), 0u);
    EXPECT_EQ(t.getTime(), 0.0f);
    t.setSimTime(5);
    t.setTime(1.5f);
    EXPECT_EQ(t.getSimTime(), 5u);
    EXPECT_EQ(t.getTime(), 1.5f);
}

} // namespace
