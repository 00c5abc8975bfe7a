#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "Agent/Share.h"
#include "World/SeeFixture.h"
#include "World/WorldModel.h"
#include "World/WorldTestSupport.h"

namespace {

using seefixture::Pose;

double const PI = 3.141592653589793;

double angleBetween(double a, double b) {
    double d = std::fmod(a - b, 2 * PI);
    if (d > PI)
        d -= 2 * PI;
    if (d < -PI)
        d += 2 * PI;
    return std::fabs(d);
}

class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        worldtest::prepare();
        field = seefixture::shippedField();
    }

    // Feeds one message with the landmarks of the pose and returns the model.
    void see(WorldModel& wm, Pose const& pose, std::vector<unsigned int> const& types) {
        wm.update(seefixture::message(1, pose, seefixture::seeBlock(pose, field, types)));
    }

    seefixture::Field field;
};

struct PoseCase {
    Pose pose;
    std::vector<unsigned int> types;
};

// Poses over the whole field, headings all round, with two to eight landmarks.
std::vector<PoseCase> const poses = {
    {{0, 0, 0, 0.5, 0}, {0, 1}},
    {{-5.02, 1.98, 0.6074, 0.52, 45}, {1, 5, 7}},
    {{-7.97, -2.97, -0.1225, 0.52, -91.7}, {0, 2, 4, 6}},
    {{2.96, -0.02, -3.0409, 0.52, 20}, {0, 2, 4, 6, 7}},
    {{12, 8, 2.5, 0.3, -60}, {2, 3, 6, 7}},
    {{-14, -9, -2.2, 0.45, 90}, seefixture::allLandmarks()},
    {{3, 3, PI, 0.5, 0}, seefixture::allLandmarks()},
    {{-1, 4, -PI / 2, 0, 10}, {3, 7}},
};

TEST_F(LocalisationTest, UntiltedCameraGivesTheHeadingExactly) {
    for (PoseCase const& c : poses) {
        WorldModel wm;
        see(wm, c.pose, c.types);
        double const camera = c.pose.heading + c.pose.neckPan * PI / 180;
        // Float rounding of the seen vectors and of the bearings, nothing more.
        EXPECT_LT(angleBetween(wm.getXY(), camera), 2e-6) << c.pose.x << " " << c.pose.y;
        EXPECT_EQ(wm.getSelf()->getPolarPosition(), math::Vector3<float>(wm.getXY(), 0, 0));
        EXPECT_EQ(wm.getFlagsVisionSize(), c.types.size());
        EXPECT_LT(angleBetween(wm.getSelf()->getBodyDirection() * PI / 180, c.pose.heading), 2e-6);
        EXPECT_TRUE(Share::bodyDir);
    }
}

TEST_F(LocalisationTest, TiltedCameraIsTurnedLevel) {
    // The measured neck tilt is turned out of every landmark and the ball: heading, position
    // and ball come out as for a level camera.
    struct Case {
        Pose pose;
        std::vector<unsigned int> types;
        double ballX, ballY;
    } const cases[] = {
        {{-14, -9, 0.6, 0.54, 30, -20}, {1, 3, 5, 7}, -12, -8},
        {{-5.02, 1.98, 0.6074, 0.52, 45, -20}, {1, 5, 7}, -3, 2.5},
        {{12, 8, -2.8, 0.5, -60, -44}, {0, 2, 4, 6}, 10.5, 5},
        {{2.96, -0.02, -3.0409, 0.52, 20, -20}, seefixture::allLandmarks(), 0, -1.5},
        {{-1, 4, -PI / 2, 0.45, 10, 12.5}, {2, 3, 6}, -1, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pose.x << " " << c.pose.y << " tilt " << c.pose.neckTilt);
        std::string const see = seefixture::seeBlock(c.pose, field, c.types, c.ballX, c.ballY, 0.042);
        WorldModel wm;
        wm.update(seefixture::message(1, c.pose, see));
        double const camera = c.pose.heading + c.pose.neckPan * PI / 180;
        EXPECT_LT(angleBetween(wm.getXY(), camera), 1e-5);
        EXPECT_LT(angleBetween(wm.getSelf()->getBodyDirection() * PI / 180, c.pose.heading), 1e-5);
        // With all eight landmarks the grid refinement's mean of passing points comes in.
        bool const refined = c.types.size() == 8;
        double const near = refined ? 0.02 : 1e-3;
        math::Vector3<float> const p = wm.getSelf()->getPosition();
        EXPECT_NEAR(p.x, c.pose.x, near);
        EXPECT_NEAR(p.y, c.pose.y, near);
        EXPECT_NEAR(p.z, refined ? 0 : c.pose.cameraHeight, 1e-4);
        math::Vector3<float> const b = wm.getBall()->getPosition();
        EXPECT_NEAR(b.x, c.ballX, near);
        EXPECT_NEAR(b.y, c.ballY, near);
        EXPECT_NEAR(b.z, refined ? 0.042 - c.pose.cameraHeight : 0.042, 1e-4);
    }
}

TEST_F(LocalisationTest, HeadingAcrossPlusMinusPiIsNotAveragedAway) {
    WorldModel wm;
    see(wm, {0, 0, PI, 0.5, 0}, seefixture::allLandmarks());
    EXPECT_GT(std::fabs(wm.getXY()), 3.14159);
    // Two pair estimates of +179 and -179 degrees: landmarks seen so that they give exactly those.
    std::map<unsigned int, math::Vector3<float>> seen;
    seen[F1L] = math::Vector3<float>(0, 0, 0);
    seen[F1R] = math::Vector3<float>(-30 * std::cos(1 * PI / 180), -30 * std::sin(1 * PI / 180), 0);
    seen[F2L] = math::Vector3<float>(-20 * std::sin(1 * PI / 180), 20 * std::cos(1 * PI / 180), 0);
    wm.updateBodyAngularPositionByFlags(seen, 0);
    EXPECT_GT(std::fabs(wm.getXY()), 3.1);
}

TEST_F(LocalisationTest, PositionIsTheMeanOfTheLandmarkEstimates) {
    // Fewer than eight landmarks: no refinement, the mean of landmark minus turned vector,
    // whose height is the camera's.
    for (PoseCase const& c : poses) {
        if (c.types.size() == 8)
            continue;
        WorldModel wm;
        see(wm, c.pose, c.types);
        math::Vector3<float> const p = wm.getSelf()->getPosition();
        EXPECT_NEAR(p.x, c.pose.x, 1e-4) << c.pose.x << " " << c.pose.y;
        EXPECT_NEAR(p.y, c.pose.y, 1e-4) << c.pose.x << " " << c.pose.y;
        EXPECT_NEAR(p.z, c.pose.cameraHeight, 1e-5);
        EXPECT_EQ(Self::lastPosition, p);
    }
}

TEST_F(LocalisationTest, GridRefinementWithEveryLandmarkInSight) {
    struct Case {
        Pose pose;
        bool refined;
    } const cases[] = {
        {{0, 0, 0.3, 0, 0}, true},
        {{-6.5, 3.25, -2.0, 0, 40}, true},
        {{11, -7, 1.2, 0, -15}, true},
        // A camera above the ground sees longer distances than the field gives: nothing passes.
        {{-14, 0, 0.3, 0.5, 0}, false},
    };
    for (Case const& c : cases) {
        WorldModel wm;
        see(wm, c.pose, seefixture::allLandmarks());
        math::Vector3<float> const p = wm.getSelf()->getPosition();
        if (c.refined) {
            EXPECT_EQ(p.z, 0.0f);
            EXPECT_NEAR(p.x, c.pose.x, 0.01);
            EXPECT_NEAR(p.y, c.pose.y, 0.01);
        } else {
            EXPECT_NEAR(p.z, c.pose.cameraHeight, 1e-5);
        }
        EXPECT_EQ(Self::lastPosition, p);
    }
}

// The eight landmarks as the pose sees them, with the distance of each one scaled and the
// horizontal angle of one of them turned.
std::string distortedSee(Pose const& pose, seefixture::Field const& field, double scale, unsigned int turned,
                         double degrees) {
    std::ostringstream out;
    out.precision(17);
    out << "(See";
    for (unsigned int t = 0; t < 8; ++t) {
        double x, y, d, th, ph;
        seefixture::landmarkPosition(field, t, x, y);
        seefixture::polar(pose, x, y, 0, d, th, ph);
        out << " (" << seefixture::landmarkName(t) << " (pol " << d * scale << " " << th + (t == turned ? degrees : 0)
            << " " << ph << "))";
    }
    out << ")";
    return out.str();
}

TEST_F(LocalisationTest, GridRefinementMargins) {
    // From the middle of the field the true point is a grid point. Distances all scaled by f
    // fit it while |f - 1| stays within f / 280; one landmark turned away leaves no fit once
    // its bearing, less what the heading takes of the turn, is off by more than 0.006 rad.
    // Passing points give z 0 and a point near the true one; otherwise the estimate keeps
    // the camera height.
    Pose const pose{0, 0, 0.3, 0.05, 0};
    struct Case {
        double scale;
        unsigned int turned;
        double degrees;
        bool refined;
    } const cases[] = {
        {0.9963, 0, 0, false}, {0.9965, 0, 0, true},    {1.0035, 0, 0, true},    {1.0036, 0, 0, false},
        {1, F1L, 0.5, true},   {1, F1L, -0.5, true},    {1, G1L, 0.5, true},     {1, F1L, 1, false},
        {1, F1L, -1, false},   {1, G1L, -1, false},
    };
    for (Case const& c : cases) {
        WorldModel wm;
        wm.update(seefixture::message(1, pose, distortedSee(pose, field, c.scale, c.turned, c.degrees)));
        math::Vector3<float> const p = wm.getSelf()->getPosition();
        if (c.refined) {
            EXPECT_EQ(p.z, 0.0f) << c.scale << " " << c.turned << " " << c.degrees;
            EXPECT_NEAR(std::hypot(p.x, p.y), 0, 0.06);
        } else {
            EXPECT_GT(p.z, 0.04f) << c.scale << " " << c.turned << " " << c.degrees;
        }
    }
}

TEST_F(LocalisationTest, ElevationOfAVectorAlmostStraightUpOrDown) {
    // Two landmarks, one level and one seen almost vertically: the estimate's z is minus half
    // the second one's turned vertical component, which shows the elevation it was given.
    float const r = 0.0001f;
    struct Case {
        math::Vector3<float> v;
        float z;
    } const cases[] = {
        {{r, 0, r}, -0.5f * r},                                  // r exactly 0.0001: arc tangent, 45 degrees
        {{0, r, r}, -0.5f * r},
        {{0.0000999f, 0, r}, -0.5f * std::sqrt(0.0000999f * 0.0000999f + r * r)},  // below: straight up
        {{0.00005f, 0, 0}, 0.5f * 0.00005f},                      // below with z 0: straight down
        {{0, 0, -r}, 0.5f * r},
    };
    for (Case const& c : cases) {
        WorldModel wm;
        std::map<unsigned int, math::Vector3<float>> seen;
        seen[F1L] = math::Vector3<float>(3, 4, 0);
        seen[G2R] = c.v;
        EXPECT_NEAR(wm.updateBodyAngularPositionByFlags(seen, 1).z, c.z, 1e-9) << c.v;
    }
}

TEST_F(LocalisationTest, TooFewLandmarksKeepTheLastEstimate) {
    WorldModel wm;
    Pose const pose{4, -3, 1, 0.5, 0};
    see(wm, pose, {0, 3, 5});
    math::Vector3<float> const last = Self::lastPosition;
    ASSERT_NEAR(last.x, 4, 1e-4);
    struct Case {
        std::vector<unsigned int> types;
        bool bodyDir;
    } const cases[] = {{{}, true}, {{6}, false}, {{}, false}};
    for (Case const& c : cases) {
        see(wm, {-10, 5, -1, 0.5, 0}, c.types);
        EXPECT_EQ(wm.getXY(), 0.0f);
        EXPECT_EQ(wm.getSelf()->getPosition(), last);
        EXPECT_EQ(wm.getSelf()->getPolarPosition(), last);
        EXPECT_EQ(Share::bodyDir, c.bodyDir);
        EXPECT_EQ(wm.getFlagsVisionSize(), 3u);
    }
}

TEST_F(LocalisationTest, ModesOtherThanPositionLeaveTheLastEstimate) {
    WorldModel wm;
    std::map<unsigned int, math::Vector3<float>> seen;
    seen[F1L] = math::Vector3<float>(10, 0, -0.5f);
    seen[G1R] = math::Vector3<float>(0, 10, -0.5f);
    Self::lastPosition = math::Vector3<float>(1, 2, 3);
    math::Vector3<float> const heading = wm.updateBodyAngularPositionByFlags(seen, 0);
    EXPECT_EQ(heading, math::Vector3<float>(wm.getXY(), 0, 0));
    EXPECT_EQ(wm.updateBodyAngularPositionByFlags(seen, 2), math::Vector3<float>(1, 2, 3));
    EXPECT_EQ(Self::lastPosition, math::Vector3<float>(1, 2, 3));
    EXPECT_NE(wm.updateBodyAngularPositionByFlags(seen, 1), math::Vector3<float>(1, 2, 3));
}

TEST_F(LocalisationTest, CancellingEstimatesLeaveHeadingZero) {
    // Three posts on one goal line, seen so that the unit vectors of the pair estimates sum to
    // exactly zero: the heading is 0, not a division by zero.
    WorldModel wm;
    std::map<unsigned int, math::Vector3<float>> seen;
    seen[F1L] = math::Vector3<float>(-2, -2, 0);
    seen[G1L] = math::Vector3<float>(-2, -1, 0);
    seen[G2L] = math::Vector3<float>(-2, -2, 0);
    EXPECT_EQ(wm.updateBodyAngularPositionByFlags(seen, 0), math::Vector3<float>(0, 0, 0));
    EXPECT_EQ(wm.getXY(), 0.0f);
    math::Vector3<float> const p = wm.updateBodyAngularPositionByFlags(seen, 1);
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    EXPECT_TRUE(Share::bodyDir);
}

TEST_F(LocalisationTest, AbsurdDistancesStillEnd) {
    // Far off the field a step of 0.01 no longer moves a float: the grid loops are capped.
    WorldModel wm;
    wm.update("(See (F1L (pol 1e9 0 0)) (F1R (pol 1e9 1 0)) (G2R (pol 1e12 -30 0)))");
    math::Vector3<float> const p = wm.getSelf()->getPosition();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_GT(std::fabs(p.x) + std::fabs(p.y), 1e8);
    wm.update("(See (F1L (pol 3e38 0 0)) (F1R (pol 3e38 1 0)) (G2R (pol 3e38 -30 0)))");
    EXPECT_EQ(wm.getFlagsVisionSize(), 3u);
}

}  // namespace
