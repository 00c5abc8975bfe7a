#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "Agent/Share.h"
#include "World/SeeFixture.h"
#include "World/WorldModel.h"
#include "World/WorldTestSupport.h"

// Numbers in the peer's messages that are no finite number, or too big for single precision:
// the entry that holds one counts as not seen, a joint keeps its angle, the clock stays.
namespace {

using seefixture::Pose;

std::string number(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

// Texts that read as no finite float; "nan" is what a C++ stream writes for a not-a-number.
std::vector<std::string> const badNumbers = {
    "nan", "NaN", "-nan", "NAN", "inf", "-inf", "Infinity", "1e40", "-1e40", "1" + std::string(45, '0'),
};

// Where the bad text goes.
enum Place { TIME, LANDMARK_DISTANCE, LANDMARK_HORIZONTAL, LANDMARK_VERTICAL, LONE_LANDMARK, BALL_DISTANCE,
             BALL_HORIZONTAL, BALL_VERTICAL, PAN_ANGLE, KNEE_ANGLE };

struct PlaceCase {
    Place place;
    char const* what;
};

PlaceCase const places[] = {
    {TIME, "time"}, {LANDMARK_DISTANCE, "landmark distance"}, {LANDMARK_HORIZONTAL, "landmark horizontal angle"},
    {LANDMARK_VERTICAL, "landmark vertical angle"}, {LONE_LANDMARK, "the only landmark's distance"},
    {BALL_DISTANCE, "ball distance"}, {BALL_HORIZONTAL, "ball horizontal angle"},
    {BALL_VERTICAL, "ball vertical angle"}, {PAN_ANGLE, "neck pan angle"}, {KNEE_ANGLE, "knee angle"},
};

class PeerNumbersTest : public ::testing::Test {
protected:
    void SetUp() override {
        worldtest::prepare();
        field = seefixture::shippedField();
    }

    // "(NAME (pol d th ph))" for a field point seen from the pose; the value at position bad
    // (1 distance, 2 horizontal, 3 vertical) is replaced by the text, when one is given.
    std::string entry(char const* name, double x, double y, double z, int bad = 0, std::string const& text = "") {
        double pol[4];
        seefixture::polar(pose, x, y, z, pol[1], pol[2], pol[3]);
        std::string out = std::string("(") + name + " (pol";
        for (int k = 1; k <= 3; ++k)
            out += " " + (k == bad ? text : number(pol[k]));
        return out + "))";
    }

    std::string landmark(unsigned int type, int bad = 0, std::string const& text = "") {
        double x, y;
        seefixture::landmarkPosition(field, type, x, y);
        return entry(seefixture::landmarkName(type), x, y, 0, bad, text);
    }

    // The message of a pass: time, neck and knee, and a See block of three landmarks and the ball;
    // the place takes the bad text, or, without a text, its entry is left out.
    std::string message(double now, Place place, std::string const& text) {
        bool const leftOut = text.empty();
        std::string out;
        if (place != TIME || !leftOut)
            out += "(time (now " + (place == TIME ? text : number(now)) + "))";
        out += "(GS (t 0) (pm PlayOn))";
        if (place != PAN_ANGLE || !leftOut)
            out += "(HJ (n hj1) (ax " + (place == PAN_ANGLE ? text : number(pose.neckPan)) + "))";
        out += "(HJ (n hj2) (ax " + number(pose.neckTilt) + "))";
        if (place != KNEE_ANGLE || !leftOut)
            out += "(HJ (n llj4) (ax " + (place == KNEE_ANGLE ? text : std::string("-20.5")) + "))";
        out += "(See";
        int const landmarkAt = place == LANDMARK_DISTANCE || place == LONE_LANDMARK ? 1
                               : place == LANDMARK_HORIZONTAL                       ? 2
                               : place == LANDMARK_VERTICAL                         ? 3
                                                                                    : 0;
        if (place != LONE_LANDMARK)
            out += " " + landmark(0) + " " + landmark(4) + " " + landmark(5);
        if (landmarkAt == 0 || !leftOut)
            out += " " + landmark(1, landmarkAt, text);
        int const ballAt = place == BALL_DISTANCE ? 1 : place == BALL_HORIZONTAL ? 2 : place == BALL_VERTICAL ? 3 : 0;
        if (ballAt == 0 || !leftOut)
            out += " " + entry("B", -2, 3, 0.042, ballAt, text);
        return out + ")";
    }

    // Every value good: the knee's own angle in its place.
    std::string goodMessage(double now) { return message(now, KNEE_ANGLE, "-20.5"); }

    // A model after a message with every value good, the given one and one of a single landmark;
    // gives the time after the given message.
    float play(WorldModel& wm, std::string const& second) {
        worldtest::prepare();
        wm.update(goodMessage(1));
        wm.update(second);
        float const time = wm.getTime();
        wm.update("(time (now 1.08))(See " + landmark(1) + ")");
        return time;
    }

    seefixture::Field field;
    Pose pose{-6, 2.5, 0.4, 0.54, 35, -20};
};

bool finite(math::Vector3<float> const& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST_F(PeerNumbersTest, EntriesWithoutAFiniteNumberAreNotSeen) {
    worldtest::StreamsAside aside({"Main", "MainOff"});
    for (PlaceCase const& place : places) {
        // What the model makes of the message without the entry.
        WorldModel expected;
        float const expectedTime = play(expected, message(1.04, place.place, ""));
        bool const expectedBodyDir = Share::bodyDir;
        math::Vector3<float> const expectedLast = Self::lastPosition;
        std::vector<float> expectedAngles;
        for (unsigned int i = 0; i < 6; ++i)
            expectedAngles.push_back(expected.getSelf()->getBody()->getLeftLeg().getHingeJoint(i).getJointAlphaValue());
        for (std::string const& text : badNumbers) {
            SCOPED_TRACE(std::string(place.what) + " " + text);
            WorldModel wm;
            EXPECT_EQ(play(wm, message(1.04, place.place, text)), expectedTime);
            Self const& self = *wm.getSelf();
            EXPECT_EQ(wm.getXY(), expected.getXY());
            EXPECT_EQ(self.getPolarPosition(), expected.getSelf()->getPolarPosition());
            EXPECT_EQ(self.getPosition(), expected.getSelf()->getPosition());
            EXPECT_EQ(Self::lastPosition, expectedLast);
            EXPECT_EQ(Share::bodyDir, expectedBodyDir);
            EXPECT_EQ(self.getBodyDirection(), expected.getSelf()->getBodyDirection());
            EXPECT_EQ(wm.getBall()->getPosition(), expected.getBall()->getPosition());
            EXPECT_EQ(wm.getBall()->getPositionCount(), expected.getBall()->getPositionCount());
            EXPECT_EQ(wm.isFallen(), expected.isFallen());
            EXPECT_EQ(wm.getFlagsVisionSize(), expected.getFlagsVisionSize());
            EXPECT_EQ(self.getBody()->getHead().getHingeJoint(0).getJointAlphaValue(),
                      expected.getSelf()->getBody()->getHead().getHingeJoint(0).getJointAlphaValue());
            for (unsigned int i = 0; i < 6; ++i)
                EXPECT_EQ(self.getBody()->getLeftLeg().getHingeJoint(i).getJointAlphaValue(), expectedAngles[i]);
            EXPECT_TRUE(finite(self.getPosition()));
            EXPECT_TRUE(finite(wm.getBall()->getPosition()));
            EXPECT_TRUE(std::isfinite(self.getBodyDirection()));
        }
        // The good model itself: standing, placed near the pose.
        EXPECT_FALSE(expected.isFallen()) << place.what;
        EXPECT_NEAR(expected.getSelf()->getPosition().x, pose.x, 1e-3) << place.what;
    }
}

TEST_F(PeerNumbersTest, DistancesTooLongToMeasureAreNotSeen) {
    // Finite in single precision, but their squares are not: such an entry counts as not seen too.
    worldtest::StreamsAside aside({"Main", "MainOff"});
    WorldModel wm;
    wm.update(goodMessage(1));
    math::Vector3<float> const position = wm.getSelf()->getPosition();
    math::Vector3<float> const ball = wm.getBall()->getPosition();
    wm.update("(time (now 1.04))(See (F1L (pol 3e38 0 0)) (F1R (pol 2e19 10 -5)) (G1L (pol 1e30 -20 3)) "
              "(B (pol 3.4e38 0 0)))");
    EXPECT_EQ(wm.getSelf()->getPosition(), position);
    EXPECT_EQ(wm.getBall()->getPosition(), ball);
    EXPECT_EQ(wm.getBall()->getPositionCount(), 1);
    // Long ones that can still be measured are used.
    wm.update("(time (now 1.08))(See (F1L (pol 1e18 0 0)) (F1R (pol 1e18 10 -40)) (B (pol 1e18 0 0)))");
    EXPECT_TRUE(finite(wm.getSelf()->getPosition()));
    EXPECT_TRUE(finite(wm.getBall()->getPosition()));
    EXPECT_GT(std::fabs(wm.getSelf()->getPosition().x), 1e17);
}

}  // namespace
