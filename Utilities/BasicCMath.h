#ifndef VELMOR_UTILITIES_BASICCMATH_H
#define VELMOR_UTILITIES_BASICCMATH_H

#include <cmath>

#include "Utilities/Vector3.h"

namespace math {

constexpr double pi = 3.141592653589793;
constexpr double twoPi = 6.283185307179586;

// Brings an angle in radians into [-pi, pi] by whole turns, rounding to float after each turn.
// Non-finite input gives NaN; a value too large for a turn to change it is reduced first.
float normalizeAngle(float a);

// Degrees into [-180, 180) by whole turns of 360, without rounding between the turns; NaN for
// non-finite input.
float absoluteAngle(float a);

float average(float a, float b, float c, float d);

// Signed angle in radians at b from the direction of b - a to the direction of b - c, in the
// x-y plane; positive when the turn is counter-clockwise.
template <class T>
T getDegree(Vector3<T> a, Vector3<T> b, Vector3<T> c);

template <>
inline float getDegree<float>(Vector3<float> a, Vector3<float> b, Vector3<float> c)
{
    float a1 = normalizeAngle(static_cast<float>(
        std::atan2(static_cast<double>(b.y - a.y), static_cast<double>(b.x - a.x))));
    float a2 = normalizeAngle(static_cast<float>(
        std::atan2(static_cast<double>(b.y - c.y), static_cast<double>(b.x - c.x))));
    return normalizeAngle(a2 - a1);
}

} // namespace math

#endif
