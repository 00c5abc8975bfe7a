#include "Utilities/BasicCMath.h"

#include <limits>

namespace math {

namespace {

// While a > pi: a = a - 2 pi, rounded to float. As long as a step starts and ends within one binary
// order of magnitude [low, 2 low), it takes off the same float amount, so the steps that stay there
// are taken at once; the results are those of the single steps.
float turnsDown(float a)
{
    while (a > pi) {
        float next = static_cast<float>(a - twoPi);
        if (next >= 8) {
            int e = 0;
            std::frexp(next, &e);
            float const low = std::ldexp(1.0f, e - 1);
            if (a < 2 * low) {
                float const step = a - next;
                // k further steps keep every result at or above low + step.
                double const k = std::floor((static_cast<double>(next) - low) / step) - 1;
                if (k > 0)
                    next = static_cast<float>(next - k * step);
            }
        }
        a = next;
    }
    return a;
}

} // namespace

float normalizeAngle(float a)
{
    if (std::isnan(a))
        return a;
    if (std::isinf(a))
        return std::numeric_limits<float>::quiet_NaN();
    // A turn that no longer changes the float would never end the stepping below.
    if ((a < -pi && static_cast<float>(a + twoPi) == a) || (a > pi && static_cast<float>(a - twoPi) == a))
        a = static_cast<float>(std::remainder(static_cast<double>(a), twoPi));
    // Rounding to nearest is symmetric: stepping up from below -pi is stepping down from above pi.
    if (a < -pi)
        a = -turnsDown(-a);
    return turnsDown(a);
}

float absoluteAngle(float a)
{
    // Whole turns of 360 taken off exactly: fmod is exact, and so is the one turn added or taken off
    // after it, so the result is the value the stepping reaches with no rounding between the steps.
    double r = std::fmod(static_cast<double>(a), 360.0);
    if (r >= 180)
        r -= 360;
    else if (r < -180)
        r += 360;
    return static_cast<float>(r);
}

float average(float a, float b, float c, float d)
{
    return (a + b + c + d) / 4;
}

} // namespace math
