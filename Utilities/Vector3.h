#ifndef VELMOR_UTILITIES_VECTOR3_H
#define VELMOR_UTILITIES_VECTOR3_H

#include <cmath>
#include <ostream>

namespace math {

// Three components x, y, z; a plain value without virtual operations.
template <class T>
class Vector3 {
public:
    T x;
    T y;
    T z;

    Vector3() : x(0), y(0), z(0) {}
    Vector3(T xValue, T yValue, T zValue) : x(xValue), y(yValue), z(zValue) {}

    T getX() const { return x; }
    T getY() const { return y; }
    T getZ() const { return z; }
    void setX(T value) { x = value; }
    void setY(T value) { y = value; }
    void setZ(T value) { z = value; }

    Vector3 operator+(Vector3 const& v) const { return Vector3(x + v.x, y + v.y, z + v.z); }
    Vector3 operator-(Vector3 const& v) const { return Vector3(x - v.x, y - v.y, z - v.z); }
    Vector3 operator-() const { return Vector3(-x, -y, -z); }
    Vector3 operator*(T s) const { return Vector3(x * s, y * s, z * s); }
    Vector3 operator/(T s) const { return Vector3(x / s, y / s, z / s); }

    Vector3& operator+=(Vector3 const& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector3& operator-=(Vector3 const& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector3& operator*=(T s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(T s) { x /= s; y /= s; z /= s; return *this; }

    bool operator==(Vector3 const& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(Vector3 const& v) const { return !(*this == v); }

    // Square root of the sum of the squares, the sum formed in double and rounded to T once.
    T length() const
    {
        double const sum = static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z;
        return std::sqrt(static_cast<T>(sum));
    }
};

template <class T>
Vector3<T> operator*(T s, Vector3<T> const& v)
{
    return v * s;
}

// "(x, y, z)" with each component in the stream's current double format.
template <class T>
std::ostream& operator<<(std::ostream& os, Vector3<T> const& v)
{
    os << "(" << static_cast<double>(v.x) << ", " << static_cast<double>(v.y) << ", "
       << static_cast<double>(v.z) << ")";
    return os;
}

} // namespace math

#endif
