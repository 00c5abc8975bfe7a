#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "Agent/Share.h"
#include "World/WorldModel.h"
#include "World/WorldTestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

double const PI = 3.141592653589793;

struct Truth {
    double x, y, z, heading, ballX, ballY;
};

// Rows of a truth file by their time text.
std::map<std::string, Truth> readTruth(std::string const& name) {
    std::ifstream in(worldtest::recordingPath(name));
    std::map<std::string, Truth> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string time;
        Truth t;
        double ballZ;
        fields >> time >> t.x >> t.y >> t.z >> t.heading >> t.ballX >> t.ballY >> ballZ;
        rows[time] = t;
    }
    return rows;
}

std::string nowOf(std::string const& message) {
    std::size_t const at = message.find("(now ") + 5;
    return message.substr(at, message.find(')', at) - at);
}

// Landmarks and ball in the message's See block.
unsigned int landmarksSeen(std::string const& see) {
    unsigned int n = 0;
    for (char const* name : {"(F1L ", "(F1R ", "(F2L ", "(F2R ", "(G1L ", "(G1R ", "(G2L ", "(G2R "})
        n += see.find(name) != std::string::npos;
    return n;
}

double degreesApart(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return std::fabs(d);
}

struct Errors {
    std::vector<double> heading, position, ball;
    std::vector<double> unheadedBall;  // ball sightings in blocks with fewer than two landmarks
};

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * (v.size() - 1))];
}

double maximum(std::vector<double> const& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

struct Recording {
    char const* name;
    Side side;
    unsigned int compared;                    // upright vision rows with a truth row and two landmarks
    unsigned int lying;                       // vision rows with a landmark while the robot lies
    unsigned int unheaded;                    // upright ball sightings with a truth row and fewer than two landmarks
    double headingMax, positionMax, ballMax;  // largest errors on the compared rows, degrees and metres
};

void PrintTo(Recording const& r, std::ostream* out) {
    *out << r.name;
}

// The debug log and the record go nowhere here, whatever other tests left registered.
class RecordingTest : public ::testing::TestWithParam<Recording> {
protected:
    void SetUp() override { worldtest::prepare(); }
    worldtest::StreamsAside aside{{"Main", "MainOff"}};
};

TEST_P(RecordingTest, AgreesWithTheTruth) {
    Recording const& r = GetParam();
    std::vector<std::string> const lines = worldtest::recording(std::string(r.name) + ".log");
    std::map<std::string, Truth> const truth = readTruth(std::string(r.name) + ".truth.tsv");
    ASSERT_GT(lines.size(), 1000u);
    ASSERT_GT(truth.size(), 500u);

    WorldModel wm;
    Errors errors;
    bool sawPlay = false;
    // Vision rows with a landmark, upright and lying, and those that the fallen test calls fallen. A line
    // without a truth row (every other one) takes the row of the line before it.
    unsigned int uprightRows = 0, uprightFallen = 0, lyingRows = 0, lyingFallen = 0;
    Truth const* lastTruth = nullptr;
    for (std::string const& line : lines) {
        wm.update(line);
        std::string const now = nowOf(line);
        EXPECT_EQ(wm.getTime(), std::strtof(now.c_str(), nullptr));
        if (wm.getPlayMode() == PM_PlayOn)
            sawPlay = true;
        auto const row = truth.find(now);
        if (row != truth.end())
            lastTruth = &row->second;
        std::size_t const seeAt = line.find("(See ");
        if (seeAt == std::string::npos || lastTruth == nullptr)
            continue;
        bool const upright = lastTruth->z > 0.3;
        unsigned int const landmarks = landmarksSeen(line.substr(seeAt));
        if (landmarks > 0) {
            (upright ? uprightRows : lyingRows) += 1;
            (upright ? uprightFallen : lyingFallen) += wm.isFallen();
        }
        if (row != truth.end() && upright && landmarks < 2 &&
            line.find("(B (pol", seeAt) != std::string::npos) {
            math::Vector3<float> const b = wm.getBall()->getPosition();
            errors.unheadedBall.push_back(std::hypot(b.x - row->second.ballX, b.y - row->second.ballY));
        }
        if (row == truth.end() || !upright || landmarks < 2)
            continue;
        Truth const& t = row->second;
        errors.heading.push_back(degreesApart(wm.getSelf()->getBodyDirection(), t.heading));
        math::Vector3<float> const p = wm.getSelf()->getPosition();
        errors.position.push_back(std::hypot(p.x - t.x, p.y - t.y));
        if (line.find("(B (pol", seeAt) != std::string::npos) {
            math::Vector3<float> const b = wm.getBall()->getPosition();
            errors.ball.push_back(std::hypot(b.x - t.ballX, b.y - t.ballY));
        }
    }
    EXPECT_TRUE(sawPlay);
    EXPECT_EQ(wm.getSide(), r.side);
    std::printf("%s: fallen test true on %u of %u upright and %u of %u lying vision rows\n", r.name, uprightFallen,
                uprightRows, lyingFallen, lyingRows);

    std::printf("%s: %zu compared; heading deg median %.3f p95 %.3f max %.3f; position m median %.3f p95 %.3f "
                "max %.3f; ball m (%zu) median %.3f p95 %.3f max %.3f\n",
                r.name, errors.heading.size(), percentile(errors.heading, 0.5), percentile(errors.heading, 0.95),
                maximum(errors.heading), percentile(errors.position, 0.5), percentile(errors.position, 0.95),
                maximum(errors.position), errors.ball.size(), percentile(errors.ball, 0.5),
                percentile(errors.ball, 0.95), maximum(errors.ball));
    std::printf("%s: ball in blocks with fewer than two landmarks (%zu) median %.3f max %.3f\n", r.name,
                errors.unheadedBall.size(), percentile(errors.unheadedBall, 0.5), maximum(errors.unheadedBall));
    EXPECT_EQ(errors.heading.size(), r.compared);
    EXPECT_GE(uprightRows, r.compared);
    EXPECT_GT(errors.ball.size(), r.compared / 4);
    // With the neck tilt turned out of the seen vectors, the localisation's level frame is the
    // field's: a standing robot never looks fallen, a lying one nearly always does.
    EXPECT_EQ(uprightFallen, 0u);
    EXPECT_EQ(lyingRows, r.lying);
    EXPECT_GE(lyingFallen, 0.95 * lyingRows);
    EXPECT_LT(percentile(errors.heading, 0.5), 0.5);
    EXPECT_LT(percentile(errors.position, 0.5), 0.15);
    EXPECT_LT(percentile(errors.ball, 0.5), 0.15);
    // What this algorithm reaches, with a margin.
    EXPECT_LE(maximum(errors.heading), r.headingMax);
    EXPECT_LE(maximum(errors.position), r.positionMax);
    EXPECT_LE(maximum(errors.ball), r.ballMax);
    // Such a block measures no heading; the ball is placed by the heading kept from before. The fallen
    // recording holds none while the robot stands: the other two bound them.
    EXPECT_EQ(errors.unheadedBall.size(), r.unheaded);
    EXPECT_LE(maximum(errors.unheadedBall), r.ballMax);
}

INSTANTIATE_TEST_SUITE_P(Recordings, RecordingTest,
                         ::testing::Values(Recording{"standing", SIDE_LEFT, 162, 0, 25, 1.0, 0.4, 0.35},
                                           Recording{"fallen", SIDE_LEFT, 46, 229, 0, 0.9, 0.35, 0.35},
                                           Recording{"rightside", SIDE_RIGHT, 195, 0, 14, 0.9, 0.3, 0.25}),
                         [](::testing::TestParamInfo<Recording> const& info) { return std::string(info.param.name); });

// Bytes the allocator holds for the process.
std::size_t liveBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST(RecordingLongRun, ReplaysWithoutGrowth) {
    // A stream that collects text would grow with the replays: the log goes nowhere here.
    worldtest::StreamsAside aside({"Main", "MainOff"});
    worldtest::prepare();
    std::vector<std::string> lines;
    for (char const* name : {"standing.log", "fallen.log", "rightside.log"}) {
        std::vector<std::string> const one = worldtest::recording(name);
        lines.insert(lines.end(), one.begin(), one.end());
    }
    WorldModel wm;
    std::size_t settled = 0;
    int const replays = 12;
    for (int replay = 0; replay < replays; ++replay) {
        for (std::string const& line : lines)
            wm.update(line);
        if (replay == 1)
            settled = liveBytes();
    }
    std::size_t const end = liveBytes();
    std::printf("long run: %d replays of %zu messages, held bytes after replay 2: %zu, at the end: %zu\n", replays,
                lines.size(), settled, end);
    EXPECT_LE(end, settled + 1024);
}

}  // namespace
