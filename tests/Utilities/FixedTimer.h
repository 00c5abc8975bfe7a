#ifndef VELMOR_TESTS_UTILITIES_FIXEDTIMER_H
#define VELMOR_TESTS_UTILITIES_FIXEDTIMER_H

#include "Utilities/Timer.h"

// A clock whose reading the test sets.
class FixedTimer : public Timer {
public:
    explicit FixedTimer(unsigned long ms) : ms(ms) {}
    void resetCycleTime() override {}
    unsigned long getCycleTime() const override { return ms; }
    unsigned long ms;
};

#endif
