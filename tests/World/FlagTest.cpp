/*
 * Checks that a flag derives its position from the field sizes in the shared configuration, and
 * how it treats type values outside the eight landmarks. The fixture stores known sizes before
 * each test body, because building a flag already needs them.
 */
#include <gtest/gtest.h>

#include "Utilities/Config.h"
#include "World/Flag.h"

namespace {
// Puts the given field sizes into the shared configuration and restores the file afterwards.
class FlagTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config.add("WorldModelParameters");
        // Copied before the sizes below go in, so TearDown puts back the state without them.
        saved = config["WorldModelParameters"];
        config["WorldModelParameters"].addGroup("Field");
        ConfigGroup& field = config["WorldModelParameters"]["Field"];
        field.add("Length", "9");
        field.add("Width", "6");
        field.add("GoalWidth", "1.4");
    }
    void TearDown() override { config["WorldModelParameters"] = saved; }

    Config config;
    ConfigFile saved;
};

math::Vector3<float> v(float x, float y, float z) { return math::Vector3<float>(x, y, z); }
}

TEST_F(FlagTest, PositionsFromTheFieldSize)
{
    // Half the sizes, signed by side: Length 9 gives x of ±4.5, Width 6 gives y of ±3 for F types,
    // GoalWidth 1.4 gives ±0.7 for G types.
    struct Case {
        FlagType type;
        math::Vector3<float> position;
    } const cases[] = {
        {F1L, v(-4.5f, 3, 0)},  {F1R, v(4.5f, 3, 0)},     {F2L, v(-4.5f, -3, 0)},   {F2R, v(4.5f, -3, 0)},
        {G1L, v(-4.5f, 0.7f, 0)}, {G1R, v(4.5f, 0.7f, 0)}, {G2L, v(-4.5f, -0.7f, 0)}, {G2R, v(4.5f, -0.7f, 0)},
    };
    for (Case const& c : cases) {
        Flag flag(c.type);
        EXPECT_EQ(c.position, flag.getPosition()) << c.type;
        EXPECT_EQ(c.type, flag.getFlagType());
    }

    Flag unknown(static_cast<FlagType>(9));
    EXPECT_EQ(v(0, 0, 0), unknown.getPosition());
    EXPECT_EQ(9, unknown.getFlagType());

    Flag moved(F1L);
    moved.setFlagType(G2R);
    EXPECT_EQ(v(4.5f, -0.7f, 0), moved.getPosition());
    // An unknown type leaves the position of G2R standing instead of resetting it to zero.
    moved.setFlagType(static_cast<FlagType>(-1));
    EXPECT_EQ(v(4.5f, -0.7f, 0), moved.getPosition());
}

TEST_F(FlagTest, MissingGoalWidthStops)
{
    // The statement runs in a child process, so the emptied configuration never reaches this one.
    // Type 12 has no position, yet the missing GoalWidth must still stop the program.
    EXPECT_DEATH(
        {
            config["WorldModelParameters"] = ConfigFile();
            config["WorldModelParameters"].addGroup("Field");
            config["WorldModelParameters"]["Field"].add("Length", "9");
            config["WorldModelParameters"]["Field"].add("Width", "6");
            Flag flag(static_cast<FlagType>(12));
        },
        "it != values.end\\(\\)");
}
