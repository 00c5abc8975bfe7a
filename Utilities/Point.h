#ifndef VELMOR_UTILITIES_POINT_H
#define VELMOR_UTILITIES_POINT_H

#include <ostream>

namespace math {

// A target on the field in metres; comparisons look at x and y only.
class Point {
public:
    Point(float xValue = 0, float yValue = 0, float zValue = 0) : x(xValue), y(yValue), z(zValue) {}

    float getX() const { return x; }
    float getY() const { return y; }
    float getZ() const { return z; }

    Point& operator+=(Point p);
    Point& operator-=(Point p);

    float x;
    float y;
    float z;
};

} // namespace math

bool operator==(math::Point p, math::Point q);
bool operator!=(math::Point p, math::Point q);
bool operator<(math::Point p, math::Point q);
std::ostream& operator<<(std::ostream& os, math::Point const& p);

#endif
