#include <gtest/gtest.h>

#include "Utilities/Timer.h"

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

TEST(OnlineTimer, StartsAtZero)
{
    OnlineTimer t;
    EXPECT_LT(t.getCycleTime(), 1000u);
    t.resetCycleTime();
    EXPECT_LT(t.getCycleTime(), 1000u);
    EXPECT_EQ(t.getSimTime(), 0u);
    EXPECT_EQ(t.getTime(), 0.0f);
    t.setSimTime(5);
    t.setTime(1.5f);
    EXPECT_EQ(t.getSimTime(), 5u);
    EXPECT_EQ(t.getTime(), 1.5f);
}

} // namespace
