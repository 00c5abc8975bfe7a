#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <string>

#include "Utilities/Config.h"
#include "Utilities/Debugger.h"
#include "Utilities/FixedTimer.h"
#include "Utilities/Logger.h"
#include "World/SeeFixture.h"
#include "World/WorldModel.h"
#include "World/WorldTestSupport.h"

namespace {

class WorldReadersTest : public ::testing::Test {
protected:
    void SetUp() override { worldtest::prepare(); }
};

// A child that ended in any way but with status 0.
bool stopped(int status) {
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The See block's message stops the process with the failure; the checks print on standard output.
void expectStop(std::string const& message, std::string const& failure) {
    EXPECT_EXIT(
        {
            dup2(2, 1);
            WorldModel wm;
            wm.update(message);
        },
        stopped, failure)
        << message;
}

TEST_F(WorldReadersTest, EveryLandmarkChecksWithItsOwnLine) {
    struct Case {
        char const* name;
        int line;
    } const cases[] = {{"F1L", 31}, {"F2L", 39}, {"F1R", 47}, {"F2R", 55},
                       {"G1L", 63}, {"G2L", 71}, {"G1R", 79}, {"G2R", 87}};
    for (Case const& c : cases) {
        std::string const failure = "UpdateVision:" + std::to_string(c.line) + " 'polExp.size\\(\\) == 1' FAILED!";
        expectStop(std::string("(See (") + c.name + " (dist 3)))", failure);
        expectStop(std::string("(See (") + c.name + " (pol 1 2 3) (pol 1 2 3)))", failure);
    }
}

// The landmarks are read in a fixed order whatever the message's order, before the ball, and the
// values of a "pol" list from the last to the first: that order decides which check fires.
TEST_F(WorldReadersTest, MalformedEntriesAndTheCheckThatFires) {
    struct Case {
        char const* see;
        char const* failure;
    } const cases[] = {
        {"(See (G2R (dist 3)) (F2L (dist 3)))", "UpdateVision:39 "},
        {"(See (F1R (dist 3)) (F2L (dist 3)))", "UpdateVision:39 "},
        {"(See (G1R (dist 3)) (G2L (dist 3)) (F2R (dist 3)))", "UpdateVision:55 "},
        {"(See (B) (G1R (dist 3)))", "UpdateVision:79 "},
        {"(See (B) (B (pol 1 2 3)))", "Update:43 "},
        {"(See (F1L (pol (1) 2)))", "index >= 0 && index < elements.size\\(\\)"},
        {"(See (F1L (pol (1) 2 3)))", "tmp != NULL"},
        {"(See (F1L (pol 1 (2) 3)))", "tmp != NULL"},
        {"(See (B (pol (1) 2)))", "index >= 0 && index < elements.size\\(\\)"},
        // Entries too short for their values, or holding a list where a value belongs.
        {"(See (G1L (pol 1 2)))", "index >= 0 && index < elements.size\\(\\)"},
        {"(See (G1L (pol)))", "index >= 0 && index < elements.size\\(\\)"},
        {"(See (G1L (pol (1 2 3))))", "index >= 0 && index < elements.size\\(\\)"},
        {"(See (B (pol 1 2)))", "index >= 0 && index < elements.size\\(\\)"},
        {"(See (B (pol 1 2 (3))))", "tmp != NULL"},
        {"(See (B (pol 1 (2) 3)))", "tmp != NULL"},
        {"(See (B (pol (1) 2 3)))", "tmp != NULL"},
    };
    for (Case const& c : cases)
        expectStop(c.see, c.failure);
}

// A configuration without the keys the readers look up stops the process at the first lookup.
TEST_F(WorldReadersTest, MissingRadiusOrOfflinePlayingStops) {
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ConfigFile const parameters = Config()["WorldModelParameters"];
            ConfigFile withoutRadius;
            withoutRadius.addGroup("Field");
            withoutRadius["Field"] = parameters["Field"];
            withoutRadius.addGroup("Ball");
            Config()["WorldModelParameters"] = withoutRadius;
            WorldModel wm;
            wm.update("(See (F1L (pol 3 0 0)))");  // no ball: nothing looked up
            std::cerr << "no ball seen\n";
            wm.update("(See (B (pol 2 0 0)))");
        },
        stopped, "no ball seen\n(.|\n)*it != values.end\\(\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ConfigFile server;
            server.addGroup("Server");
            Config()["ServerInitialize"] = server;
            WorldModel wm;
            wm.update("");
        },
        stopped, "it != values.end\\(\\)");
}

// As start-up registers "Main": with the time prefix. The line before the cycle line is empty, without
// a prefix of its own.
TEST_F(WorldReadersTest, CycleLineOnAPrefixedStream) {
    worldtest::StreamsAside aside({"Main", "MainOff"});
    std::ostringstream text;
    FixedTimer clock(42);
    Logger().add("Main", new LogStream(&text, &clock), true);
    WorldModel wm;
    wm.update("(time (now 1.5))(GS (t 12.25) (pm PlayOn))");
    clock.ms = 12345;
    wm.update("(time (now 2))");
    std::string const cycle = "\t---------------------------------------- Cycle: ";
    std::string const tail = " ---------------------------------------\tPlayModeT: ";
    EXPECT_EQ(text.str(), "\n  0042. Time: 1.5" + cycle + "12.25" + tail + "3\n" +
                              "\n  12345. Time: 2" + cycle + "12.25" + tail + "3\n");
}

// The grid around the first estimate: far from every landmark all its points fit, so the result is
// the mean of the whole grid, and its size and step show in the last bits.
TEST_F(WorldReadersTest, GridRefinementSpansItsSquare) {
    seefixture::Field const field = seefixture::shippedField();
    struct Case {
        double y;
        float x, yResult;
    } const cases[] = {
        {25, 0x1.333312p-2f, 0x1.8ffe2p+4f},
        {40.2, 0x1.3333aap-2f, 0x1.41998ep+5f},
        {60, 0x1.332ddcp-2f, 0x1.dffffcp+5f},
    };
    worldtest::StreamsAside aside({"Main", "MainOff"});
    for (Case const& c : cases) {
        seefixture::Pose const pose{0.3, c.y, 1.0, 0.0, 0};
        WorldModel wm;
        wm.update(seefixture::message(1, pose, seefixture::seeBlock(pose, field, seefixture::allLandmarks())));
        EXPECT_EQ(wm.getSelf()->getPosition().x, c.x) << c.y;
        EXPECT_EQ(wm.getSelf()->getPosition().y, c.yResult) << c.y;
    }

    // Near the landmarks, with readings rounded to hundredths: the angle margin decides which points fit.
    WorldModel wm;
    wm.update("(time (now 1))(HJ (n hj1) (ax 10))(See (F1L (pol 14.33 100.26 -2.00)) (F1R (pol 20.11 -20.03 -1.42)) "
              "(F2L (pol 16.55 -179.30 -1.73)) (F2R (pol 21.75 -76.96 -1.32)) (G1L (pol 11.71 138.86 -2.45)) "
              "(G1R (pol 18.34 -46.44 -1.56)) (G2L (pol 12.01 148.92 -2.39)) (G2R (pol 18.53 -52.94 -1.55)) "
              "(B (pol 2.34 -29.49 -11.32)))");
    EXPECT_EQ(wm.getSelf()->getPosition(), math::Vector3<float>(-0x1.a79f7ep+1f, 0x1.b68fa4p+0f, 0));
    EXPECT_EQ(wm.getSelf()->getPolarPosition().x, 0x1.8c8aa8p-1f);
    EXPECT_EQ(wm.getBall()->getPosition(), math::Vector3<float>(-0x1.17923cp+0f, 0x1.26b9d8p+1f, -0x1.d656a6p-2f));
    EXPECT_EQ(wm.getSelf()->getBodyDirection(), 0x1.1300a6p+5f);
}

// The float and double steps of vision, localisation and ball show in the bits of the results
// along the recordings: a digest of heading, position, ball and body direction after every See block.
TEST_F(WorldReadersTest, RecordedResultsToTheBit) {
    struct Case {
        char const* name;
        int seen;
        unsigned long long digest;
    } const cases[] = {
        {"standing.log", 534, 0x09e9590abc1cd949ull},
        {"rightside.log", 534, 0x304119a636a3f44bull},
        {"fallen.log", 351, 0x06992fc366b1c151ull},
    };
    worldtest::StreamsAside aside({"Main", "MainOff"});
    for (Case const& c : cases) {
        worldtest::prepare();
        WorldModel wm;
        unsigned long long h = 1469598103934665603ull;  // FNV-1a over the bytes of each float
        auto mix = [&h](float f) {
            unsigned int u;
            std::memcpy(&u, &f, 4);
            for (int i = 0; i < 4; ++i) {
                h ^= (u >> (8 * i)) & 0xff;
                h *= 1099511628211ull;
            }
        };
        int seen = 0;
        for (std::string const& m : worldtest::recording(c.name)) {
            wm.update(m);
            if (m.find("(See") == std::string::npos)
                continue;
            ++seen;
            math::Vector3<float> const p = wm.getSelf()->getPosition();
            math::Vector3<float> const b = wm.getBall()->getPosition();
            for (float f : {p.x, p.y, p.z, wm.getSelf()->getPolarPosition().x, b.x, b.y, b.z,
                            wm.getSelf()->getBodyDirection()})
                mix(f);
        }
        EXPECT_EQ(seen, c.seen) << c.name;
        EXPECT_EQ(h, c.digest) << c.name << std::hex << ": 0x" << h;
    }
}

}  // namespace
