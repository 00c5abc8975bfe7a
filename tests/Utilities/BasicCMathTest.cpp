#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "Utilities/BasicCMath.h"
#include "Utilities/Point.h"
#include "Utilities/Vector3.h"

using math::Vector3;

namespace {

struct AngleCase {
    float in;
    float out;
};

TEST(NormalizeAngle, StepsByWholeTurnsRoundingEachStep)
{
    float const piF = static_cast<float>(M_PI);
    AngleCase const cases[] = {
        {3.0f, 3.0f},
        {0.5f, 0.5f},
        {7.0f, 0x1.6f0256p-1f},            // 7 - 2 pi, rounded to float
        {-7.0f, -0x1.6f0256p-1f},
        {100.0f, -0x1.0fdbbap-1f},         // sixteen rounded steps
        {piF, -0x1.921fb4p+1f},            // just above pi goes to just inside -pi
        {-piF, 0x1.921fb4p+1f},
        {static_cast<float>(2 * M_PI), 0x1.777a5cp-23f},
    };
    for (AngleCase const& c : cases) {
        float got = math::normalizeAngle(c.in);
        EXPECT_EQ(got, c.out) << std::hexfloat << c.in << " gave " << got;
    }
    // The stepwise result is not the exact remainder.
    EXPECT_NE(math::normalizeAngle(100.0f), static_cast<float>(std::remainder(100.0, 2 * M_PI)));
    // Just inside -pi is one step nearer zero than the float nearest -pi.
    EXPECT_EQ(math::normalizeAngle(piF), std::nextafter(-piF, 0.0f));
}

// Large inputs stepped all the way down give the values of the single rounded steps.
TEST(NormalizeAngle, LargeInputsAsStepByStep)
{
    AngleCase const cases[] = {
        {8.0f, 0x1.b7812ap+0f},
        {16.5f, -0x1.2cbe3cp+1f},
        {12345.678f, -0x1.a105bap-1f},
        {65536.0f, -0x1.7c16e8p-3f},
        {1e6f, 0x1.5c7e86p+1f},
        {-1e6f, -0x1.5c7e86p+1f},
        {0x1.fffffep+25f, 0x1.b8fd0ap+0f},   // top of one binade, crossing into the next below
        {0x1.000002p+26f, -0x1.47c1ecp+1f},
        {0x1.fffffep+26f, -0x1.47c1ecp+1f},  // just below 2^27
        {-0x1.fffffep+26f, 0x1.47c1ecp+1f},
    };
    for (AngleCase const& c : cases) {
        float got = math::normalizeAngle(c.in);
        EXPECT_EQ(got, c.out) << std::hexfloat << c.in << " gave " << got;
    }
}

TEST(NormalizeAngle, EndsOnNonFiniteAndHugeInput)
{
    float const inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(std::isnan(math::normalizeAngle(std::nanf(""))));
    EXPECT_TRUE(std::isnan(math::normalizeAngle(inf)));
    EXPECT_TRUE(std::isnan(math::normalizeAngle(-inf)));
    float const huge[] = {1e30f, -1e30f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                          1e9f, -1e9f};
    for (float h : huge) {
        float got = math::normalizeAngle(h);
        EXPECT_GE(got, -M_PI) << h;
        EXPECT_LE(got, M_PI) << h;
    }
    // The first value that a turn no longer changes is reduced by the remainder; the last one that a
    // turn still changes is stepped all the way down.
    float const lastStepped = 134217728.0f;  // 2^27
    float const firstHuge = std::nextafter(lastStepped, 1e30f);
    EXPECT_EQ(static_cast<float>(firstHuge - 2 * M_PI), firstHuge);
    EXPECT_EQ(math::normalizeAngle(firstHuge), 0x1.485402p+1f);  // the remainder, rounded to float
    EXPECT_NE(static_cast<float>(lastStepped - 2 * M_PI), lastStepped);
    EXPECT_EQ(math::normalizeAngle(lastStepped), -0x1.47c1ecp+1f);
}

TEST(GetDegree, SignedAngleInRadians)
{
    Vector3<float> const o(0, 0, 0), ex(1, 0, 0), ey(0, 1, 0), mx(-1, 0, 0);
    // A quarter turn a little below the float nearest pi/2: the bearing pi is moved inside -pi first.
    EXPECT_EQ(math::getDegree<float>(ex, o, ey), 0x1.921fb2p+0f);
    EXPECT_LT(math::getDegree<float>(ex, o, ey), static_cast<float>(M_PI / 2));
    EXPECT_EQ(math::getDegree<float>(ey, o, ex), -0x1.921fb2p+0f);
    EXPECT_EQ(math::getDegree<float>(ex, o, mx), 0x1.921fb4p+1f);
    // z is ignored; a equal to b counts as bearing 0.
    EXPECT_EQ(math::getDegree<float>(Vector3<float>(1, 0, 5), o, Vector3<float>(0, 1, -3)), 0x1.921fb2p+0f);
    EXPECT_EQ(math::getDegree<float>(o, o, o), 0.0f);
}

TEST(AbsoluteAngle, Degrees)
{
    AngleCase const cases[] = {
        {180, -180}, {-180, -180}, {540, -180}, {190, -170}, {-190, 170}, {-10, -10},
        // No rounding between the turns: a float step would give -0.100006 and 0 here.
        {-0.1f, -0.1f}, {-1e-30f, -1e-30f}, {359.9f, -0x1.99ap-4f},
        // Far outside, reduced exactly and without endless stepping.
        {1073741824.0f, 64}, {1e10f, -80}, {1e30f, 120}, {-1099511627776.0f, -16},
    };
    for (AngleCase const& c : cases)
        EXPECT_EQ(math::absoluteAngle(c.in), c.out) << c.in;
    EXPECT_TRUE(std::isnan(math::absoluteAngle(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(math::absoluteAngle(std::nanf(""))));
    EXPECT_EQ(math::average(1, 2, 3, 4), 2.5f);
}

TEST(Point, ComparesXAndYOnly)
{
    math::Point p(1, 2, 3), q(1, 2, 4);
    EXPECT_TRUE(p == q);
    EXPECT_FALSE(p != q);
    EXPECT_FALSE(p < q);
    EXPECT_FALSE(q < p);
    EXPECT_TRUE(math::Point(1, 5, 0) < math::Point(2, 0, 0));
    EXPECT_TRUE(math::Point(1, 5, 0) < math::Point(1, 6, 0));
    EXPECT_FALSE(math::Point(1, 5, 0) < math::Point(1, 5, 0));
    math::Point n(std::nanf(""), 0, 0);
    EXPECT_FALSE(n == n);
    EXPECT_TRUE(n != n);
    EXPECT_FALSE(n < p);

    math::Point r(1, 2, 3);
    r += math::Point(1, 1, 1);
    EXPECT_EQ(r.getZ(), 4.0f);
    r -= math::Point(2, 3, 4);
    EXPECT_EQ(r.getX(), 0.0f);
    EXPECT_EQ(r.getY(), 0.0f);
}

TEST(Point, VectorAndPointText)
{
    std::ostringstream v, p;
    v << Vector3<float>(1, 0.5f, -2);
    p << math::Point(1, 0.5f, -2);
    EXPECT_EQ(v.str(), "(1, 0.5, -2)");
    EXPECT_EQ(p.str(), "(1,0.5,-2)");
}

TEST(Vector3, ArithmeticAndLength)
{
    Vector3<float> a(1, 2, 3), b(4, 5, 6);
    EXPECT_EQ(a + b, Vector3<float>(5, 7, 9));
    EXPECT_EQ(b - a, Vector3<float>(3, 3, 3));
    EXPECT_EQ(a * 2.0f, Vector3<float>(2, 4, 6));
    EXPECT_EQ(Vector3<float>(), Vector3<float>(0, 0, 0));
    EXPECT_EQ(Vector3<float>(3, 4, 12).length(), 13.0f);
    // The sum of the squares rounded to a float once; adding the float squares gives 0x1.91b96ap+1.
    EXPECT_EQ(Vector3<float>(3, 0.6f, 0.7f).length(), 0x1.91b96cp+1f);
    EXPECT_EQ(Vector3<float>(0.7f, 3, 0.6f).length(), 0x1.91b96cp+1f);
    a = a;
    EXPECT_EQ(a, Vector3<float>(1, 2, 3));
}

} // namespace
