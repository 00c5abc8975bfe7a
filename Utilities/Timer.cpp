/*
 * Measures wall-clock milliseconds from a start time set at construction and moved by a reset;
 * reading leaves it unchanged.
 */
#include "Utilities/Timer.h"

#include <cstdint>

OnlineTimer::OnlineTimer()
{
    gettimeofday(&start, nullptr);
}

void OnlineTimer::resetCycleTime()
{
    gettimeofday(&start, nullptr);
}

unsigned long OnlineTimer::getCycleTime() const
{
    timeval now;
    gettimeofday(&now, nullptr);
    return elapsedMilliseconds(start, now);
}

unsigned long OnlineTimer::elapsedMilliseconds(timeval const& from, timeval const& to)
{
    std::int64_t ds = static_cast<std::int64_t>(to.tv_sec) - static_cast<std::int64_t>(from.tv_sec);
    std::int64_t du = static_cast<std::int64_t>(to.tv_usec) - static_cast<std::int64_t>(from.tv_usec);
    // Microseconds may differ negatively; the sum evens that out. The 0.5 makes the later
    // truncation round: 1 s and -400 us give 1000.1, so 1000.
    double ms = static_cast<double>(du) / 1000 + static_cast<double>(ds) * 1000 + 0.5;
    // A clock set back behind the start reads 0 rather than wrapping round.
    if (!(ms >= 0))
        return 0;
    return static_cast<unsigned long>(static_cast<std::int64_t>(ms));
}
