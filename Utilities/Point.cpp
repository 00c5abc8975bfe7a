/*
 * Adds and subtracts points in place, and compares and prints them.
 */
#include "Utilities/Point.h"

namespace math {

Point& Point::operator+=(Point p)
{
    x += p.x;
    y += p.y;
    z += p.z;
    return *this;
}

Point& Point::operator-=(Point p)
{
    x -= p.x;
    y -= p.y;
    z -= p.z;
    return *this;
}

} // namespace math

bool operator==(math::Point p, math::Point q)
{
    return p.x == q.x && p.y == q.y;
}

bool operator!=(math::Point p, math::Point q)
{
    return p.x != q.x || p.y != q.y;
}

bool operator<(math::Point p, math::Point q)
{
    // Ties in x fall to y: (1,5) sorts before (2,0), while (1,2,0) and (1,2,9) are neither less
    // than the other, in step with ==.
    return p.x < q.x || (p.x == q.x && p.y < q.y);
}

std::ostream& operator<<(std::ostream& os, math::Point const& p)
{
    os << "(" << static_cast<double>(p.x) << "," << static_cast<double>(p.y) << ","
       << static_cast<double>(p.z) << ")";
    return os;
}
