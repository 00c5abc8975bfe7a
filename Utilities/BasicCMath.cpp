#include "Utilities/BasicCMath.h"

#include <limits>

namespace math {

float normalizeAngle(float a)
{
    if (std::isnan(a))
        return a;
    if (std::isinf(a))
        return std::numeric_limits<float>::quiet_NaN();
    // A turn that no longer changes the float would never end the stepping below.
    if ((a < -pi && static_cast<float>(a + twoPi) == a) || (a > pi && static_cast<float>(a - twoPi) == a))
        a = static_cast<float>(std::remainder(static_cast<double>(a), twoPi));
    while (a < -pi)
        a = static_cast<float>(a + twoPi);
    while (a > pi)
        a = static_cast<float>(a - twoPi);
    return a;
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
