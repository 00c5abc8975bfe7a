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
    if (!std::isfinite(a))
        return std::numeric_limits<float>::quiet_NaN();
    if ((a < 0 && a + 360 == a) || (a >= 180 && a - 360 == a))
        a = static_cast<float>(std::remainder(static_cast<double>(a), 360.0));
    while (a < 0)
        a += 360;
    while (a >= 180)
        a -= 360;
    return a;
}

float average(float a, float b, float c, float d)
{
    return (a + b + c + d) / 4;
}

} // namespace math
