#include <gtest/gtest.h>

#include <cmath>

#include "World/Side.h"

namespace {

// The right team's view is the field turned half round, the left team's and an unnamed side's the field
// itself; a zero comes out as +0 either way, and the turn brings a point back.
TEST(TeamFrame, TurnsTheFieldHalfRoundForTheRightTeam) {
    struct Case {
        char const* what;
        Side side;
        float x, y;
        float teamX, teamY;
    } const cases[] = {
        {"left", SIDE_LEFT, -12, 2, -12, 2},
        {"no side yet", SIDE_NONE, 4, -2, 4, -2},
        {"right", SIDE_RIGHT, 12, 2, -12, -2},
        {"right, behind the other goal", SIDE_RIGHT, -100, 0, 100, 0},
        {"right, on the centre spot", SIDE_RIGHT, 0, 0, 0, 0},
        {"right, a zero of either sign", SIDE_RIGHT, -0.0f, 0, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        math::Vector3<float> const seen = teamFrame(c.side, math::Vector3<float>(c.x, c.y, 0.5f));
        EXPECT_EQ(seen.x, c.teamX);
        EXPECT_EQ(seen.y, c.teamY);
        EXPECT_EQ(seen.z, 0.5f);
        EXPECT_EQ(std::signbit(seen.x), std::signbit(c.teamX));
        EXPECT_EQ(std::signbit(seen.y), std::signbit(c.teamY));
        math::Vector3<float> const back = teamFrame(c.side, seen);
        EXPECT_EQ(back.x, c.x);
        EXPECT_EQ(back.y, c.y);
    }
}

}  // namespace
