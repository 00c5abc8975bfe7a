/*
 * Tests the parts of the trial tool one by one and then the built program as a whole. The unit
 * tests feed hand-made input to the play-list parser, the frame splitter, the monitor scene, the
 * run summary, the lying starts, the cycle labels and the joint and hold reports. Two of them read
 * files from the source tree. The last test starts the practice server, takes the port from its
 * output, runs the tool against it and checks the table it prints, so both programs must be built
 * first.
 */
#include <gtest/gtest.h>

#include "support/JointRanges.h"
#include "support/TestFiles.h"
#include "tools/SkillTrial.h"
#include "World/Body.h"

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{

// The amount after the colon decides which field is filled: once or a whole number sets replays, a
// number ending in s sets seconds, and the other of the two stays 0.
TEST(SkillTrialPlayItem, ReadsCountsOnceAndSeconds)
{
    struct Case
    {
        char const* text;
        char const* skill;
        int replays;
        double seconds;
        int role;
    };
    // role1 and role3 also yield a role number while skill keeps the full name; role4 and roles
    // look alike but come out as plain skills with role 0.
    Case const cases[] = {
        {"Style:once", "Style", 1, 0, 0},       {"TurnLeft40:3", "TurnLeft40", 3, 0, 0},
        {"Stop:30s", "Stop", 0, 30, 0},         {"ShortWalk:2.5s", "ShortWalk", 0, 2.5, 0},
        {"role3:20s", "role3", 0, 20, 3},       {"role1:1s", "role1", 0, 1, 1},
        {"role4:20s", "role4", 0, 20, 0},       {"roles:2s", "roles", 0, 2, 0},
    };
    for (Case const& c : cases)
    {
        trial::PlayItem item;
        std::string error;
        ASSERT_TRUE(trial::parsePlayItem(c.text, item, error)) << c.text << ": " << error;
        EXPECT_EQ(item.skill, c.skill) << c.text;
        EXPECT_EQ(item.replays, c.replays) << c.text;
        EXPECT_DOUBLE_EQ(item.seconds, c.seconds) << c.text;
        EXPECT_EQ(item.role, c.role) << c.text;
    }
}

TEST(SkillTrialPlayItem, RejectsEntriesWithoutAPositiveAmount)
{
    // The entries cover no colon, an empty name or amount, zero and negative counts, a unit
    // without a number, trailing letters, nan and a far too long time. The last two show that a
    // role takes seconds and no replay count.
    for (char const* text : {"Walk", ":3", "Walk:", "Walk:0", "Walk:-1", "Walk:0s", "Walk:s", "Walk:xs", "Walk:3x",
                             "Walk:nans", "Walk:1e9s", "role2:once", "role2:3"})
    {
        trial::PlayItem item;
        std::string error;
        EXPECT_FALSE(trial::parsePlayItem(text, item, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(SkillTrialFrames, TakesWholeFramesOnly)
{
    // One whole frame, one empty frame and the first 5 bytes of a third, as when a read from a
    // stream ends in the middle of a frame.
    std::string buffer = trial::makeFrame("(a)") + trial::makeFrame("");
    std::string const second = trial::makeFrame("(bc)");
    buffer += second.substr(0, 5);
    std::string frame;
    ASSERT_TRUE(trial::takeFrame(buffer, frame));
    EXPECT_EQ(frame, "(a)");
    ASSERT_TRUE(trial::takeFrame(buffer, frame));
    EXPECT_EQ(frame, "");
    // The cut frame must stay in the buffer untouched; if this call consumed its bytes, appending
    // the rest below would not make it whole.
    EXPECT_FALSE(trial::takeFrame(buffer, frame));
    buffer += second.substr(5);
    ASSERT_TRUE(trial::takeFrame(buffer, frame));
    EXPECT_EQ(frame, "(bc)");
    EXPECT_TRUE(buffer.empty());
}

// 21 consecutive frames of a real monitor stream: the full scene with the beamed robot 2 of the left
// team, then partial scenes while the trainer places robot and ball and the robot tips onto its back.
TEST(SkillTrialMonitorScene, FollowsTorsoAndBallThroughFullAndPartialScenes)
{
    std::string buffer = testsupport::readFile(VELMOR_SOURCE_DIR "/tests/data/tools/monitor-fragment.bin");
    ASSERT_FALSE(buffer.empty());
    struct Expected
    {
        int frame;
        // upZ and forwardZ are the z parts of the torso's up and forward axes. In the last row
        // 0.193130 squared plus 0.981173 squared is 1, so the forward axis points almost straight
        // up: the robot is on its back.
        double time, x, y, z, heading, upZ, forwardZ, ballX, ballY, ballZ;
    };
    Expected const expected[] = {
        {0, 0.00, -2.999310, -0.039292, 0.396076, -3.881275, 1.0, 0.0, 0.0, 0.0, 0.041760},
        {3, 0.04, -2.987580, 0.025777, 0.376472, 4.850618, 1.0, 0.0, 0.0, 0.0, 0.041760},
        {6, 0.16, -3.000010, 0.0, 0.380816, 0.0, 1.0, 0.0, -2.5, 0.2, 0.041507},
        {20, 0.72, -3.382050, 0.0, 0.142384, 0.0, 0.193130, 0.981173, -2.5, 0.2, 0.041507},
    };
    trial::MonitorScene scene;
    std::string frame;
    unsigned int next = 0;
    for (int k = 0; trial::takeFrame(buffer, frame); ++k)
    {
        // Frames without an expected row are fed as well, because a partial frame builds on the
        // state left by the ones before.
        ASSERT_TRUE(scene.feed(frame)) << k;
        if (next == sizeof(expected) / sizeof(expected[0]) || expected[next].frame != k)
            continue;
        Expected const& e = expected[next++];
        trial::Pose pose;
        ASSERT_TRUE(scene.robot(2, pose)) << k;
        EXPECT_EQ(scene.robotCount(), 1);
        EXPECT_NEAR(scene.time(), e.time, 1e-9) << k;
        EXPECT_NEAR(pose.x, e.x, 1e-5) << k;
        EXPECT_NEAR(pose.y, e.y, 1e-5) << k;
        EXPECT_NEAR(pose.z, e.z, 1e-5) << k;
        EXPECT_NEAR(pose.heading, e.heading, 1e-4) << k;
        EXPECT_NEAR(pose.upZ, e.upZ, 1e-5) << k;
        EXPECT_NEAR(pose.forwardZ, e.forwardZ, 1e-4) << k;
        ASSERT_TRUE(scene.hasBall());
        EXPECT_NEAR(scene.ballX(), e.ballX, 1e-5) << k;
        EXPECT_NEAR(scene.ballY(), e.ballY, 1e-5) << k;
        EXPECT_NEAR(scene.ballZ(), e.ballZ, 1e-5) << k;
    }
    // Without this a stream that ends early would pass with its later rows unchecked.
    EXPECT_EQ(next, 4u);
    trial::Pose pose;
    EXPECT_FALSE(scene.robot(5, pose));
    // Number 0 stands for no particular robot: it finds one although the sole robot in the scene
    // has number 2.
    EXPECT_TRUE(scene.robot(0, pose));
    EXPECT_FALSE(scene.feed("((time 1))"));
}

TEST(SkillTrialSummary, UnwrapsHeadingAndCountsLyingTime)
{
    trial::TrialSummary summary;
    // Facing 170 degrees, walking 1 m that way while turning to -170 across the half turn, falling at 1 s.
    for (int i = 0; i <= 20; ++i)
    {
        trial::Pose p;
        double const h = 170.0 + i;
        // Headings are wrapped as i grows: 180 at i = 10, then -179, and -170 at i = 20.
        // Subtracting the first from the last would give -340 where the true turn is 20.
        p.heading = h > 180.0 ? h - 360.0 : h;
        // Each sample adds 5 cm in the direction of 170 degrees, which is (-cos 10, sin 10), so 20
        // steps make 1 m along the starting heading. The divisor turns degrees into radians.
        p.x = -0.05 * i * std::cos(10.0 / 57.29577951308232);
        p.y = 0.05 * i * std::sin(10.0 / 57.29577951308232);
        p.z = i >= 10 ? 0.1 : 0.38;
        p.upZ = i >= 10 ? 0.0 : 1.0;
        summary.add(0.1 * i, p, false, 0, 0);
    }
    EXPECT_NEAR(summary.headingChange(), 20.0, 1e-9);
    EXPECT_TRUE(summary.fell());
    EXPECT_NEAR(summary.timeLying(), 1.0, 1e-9);
    std::string const text = summary.text();
    EXPECT_NE(text.find("forward=1.0000"), std::string::npos) << text;
    EXPECT_NE(text.find("fell=yes"), std::string::npos) << text;
    EXPECT_EQ(text.find("ball_travel"), std::string::npos) << text;
}

// With seed 0 nothing is varied: just the fifth leg joint is set, on both sides alike, to 45
// degrees for a fall to the front and -45 for the back. The settling pose is all zeros and takes 2
// s.
TEST(SkillTrialLyingStart, SeedZeroIsTheFixedTipOver)
{
    for (bool front : {true, false})
    {
        trial::LyingStart const start = trial::lyingStart(front, 0);
        for (int side = 0; side < 2; ++side)
        {
            for (int j = 0; j < 6; ++j)
            {
                EXPECT_EQ(start.fallLeg[side][j], j == 4 ? (front ? 45.0f : -45.0f) : 0.0f) << side << j;
                EXPECT_EQ(start.settleLeg[side][j], 0.0f) << side << j;
            }
            for (int j = 0; j < 4; ++j)
            {
                EXPECT_EQ(start.fallArm[side][j], 0.0f) << side << j;
                EXPECT_EQ(start.settleArm[side][j], 0.0f) << side << j;
            }
        }
        EXPECT_EQ(start.settleSeconds, 2.0);
    }
}

// Varied starts must be reproducible, differ from seed to seed, stay within the joints' ranges, tip the
// named way (ankles pitched towards the fall) and keep no more of the fall pose than the fall had.
TEST(SkillTrialLyingStart, VariedStartsAreReproducibleAndWithinTheJointRanges)
{
    std::map<std::string, testsupport::JointRange> ranges;
    for (testsupport::JointRange const& r : testsupport::readJointRanges(VELMOR_SOURCE_DIR "/tools/joint-ranges.tsv"))
        ranges[r.effector] = r;
    // A short or unreadable table stops the test here, before ranges.at would throw for a joint it
    // does not hold.
    ASSERT_EQ(ranges.size(), 22u);
    char const* const sides[2] = {"l", "r"};
    for (bool front : {true, false})
    {
        std::vector<float> hips;
        for (unsigned int seed = 1; seed <= 200; ++seed)
        {
            SCOPED_TRACE(std::string(front ? "front" : "back") + " seed " + std::to_string(seed));
            trial::LyingStart const start = trial::lyingStart(front, seed);
            trial::LyingStart const again = trial::lyingStart(front, seed);
            EXPECT_EQ(start.fallLeg[0][2], again.fallLeg[0][2]);
            EXPECT_EQ(start.settleArm[1][3], again.settleArm[1][3]);
            EXPECT_EQ(start.settleSeconds, again.settleSeconds);
            hips.push_back(start.fallLeg[0][2]);
            EXPECT_GE(start.settleSeconds, 0.8);
            EXPECT_LE(start.settleSeconds, 2.5);
            for (int side = 0; side < 2; ++side)
            {
                EXPECT_TRUE(front ? start.fallLeg[side][4] > 20.0f : start.fallLeg[side][4] < -20.0f);
                for (int j = 0; j < 6; ++j)
                {
                    // Joint names count from 1: side 0 and j = 2 give lle3, and further down side
                    // 1 and j = 0 give rae1.
                    testsupport::JointRange const& r = ranges.at(std::string(sides[side]) + "le" + std::to_string(j + 1));
                    for (float v : {start.fallLeg[side][j], start.settleLeg[side][j]})
                    {
                        EXPECT_GE(v, r.min) << r.effector;
                        EXPECT_LE(v, r.max) << r.effector;
                    }
                    EXPECT_LE(std::fabs(start.settleLeg[side][j]), std::fabs(start.fallLeg[side][j])) << r.effector;
                }
                for (int j = 0; j < 4; ++j)
                {
                    testsupport::JointRange const& r = ranges.at(std::string(sides[side]) + "ae" + std::to_string(j + 1));
                    for (float v : {start.fallArm[side][j], start.settleArm[side][j]})
                    {
                        EXPECT_GE(v, r.min) << r.effector;
                        EXPECT_LE(v, r.max) << r.effector;
                    }
                }
            }
        }
        // unique drops equal neighbours only, so the values must be sorted first; the spread check
        // needs the order too.
        std::sort(hips.begin(), hips.end());
        EXPECT_EQ(std::unique(hips.begin(), hips.end()), hips.end()) << "two seeds gave the same start";
        EXPECT_GT(hips.back() - hips.front(), 30.0f) << "the crouch hardly varies";
    }
}

TEST(SkillTrialCycleLabels, LabelsAFrameWithTheCycleOfItsTime)
{
    trial::CycleLabels labels;
    trial::CycleLabel label;
    EXPECT_FALSE(labels.at(0.0, label));
    EXPECT_DOUBLE_EQ(labels.lastTime(), -1.0);
    // Cycles every 0.02 s from 1.00 on, the step counter going up by one every other cycle.
    for (int k = 0; k < 1000; ++k)
    {
        trial::CycleLabel c;
        c.time = 1.0 + 0.02 * k;
        c.skill = k < 3 ? "place" : "Walk";
        // Integer division lets the step rise every second cycle: k = 100 is time 3.00 with step
        // 50 and done 1, and k = 999, the last, is 20.98 with step 499 and done 9.
        c.step = k < 3 ? -1 : k / 2;
        c.done = k / 100;
        c.play = k >= 3;
        labels.add(c);
    }
    EXPECT_NEAR(labels.lastTime(), 20.98, 1e-9);
    // 1.0799999 must count as the cycle at 1.08, k = 4 with step 2, and not as k = 3 with step 1.
    // 3.00 is asked twice because a repeated time has to give the same label again.
    struct Case
    {
        double time;
        bool found;
        char const* skill;
        int step;
        int done;
    };
    // Frames in order of time, as a monitor sends them: the printed times hit the cycles' own times
    // up to rounding, a frame between two cycles takes the earlier one, one past the last the last.
    Case const cases[] = {
        {0.98, false, "", 0, 0},       {1.00, true, "place", -1, 0}, {1.04, true, "place", -1, 0},
        {1.06, true, "Walk", 1, 0},    {1.0799999, true, "Walk", 2, 0}, {1.09, true, "Walk", 2, 0},
        {3.00, true, "Walk", 50, 1},   {3.00, true, "Walk", 50, 1},  {15.50, true, "Walk", 362, 7},
        {20.98, true, "Walk", 499, 9}, {25.00, true, "Walk", 499, 9},
    };
    for (Case const& c : cases)
    {
        bool const found = labels.at(c.time, label);
        EXPECT_EQ(found, c.found) << c.time;
        if (!found || !c.found)
            continue;
        EXPECT_EQ(label.skill, c.skill) << c.time;
        EXPECT_EQ(label.step, c.step) << c.time;
        EXPECT_EQ(label.done, c.done) << c.time;
        EXPECT_EQ(label.play, label.skill == "Walk") << c.time;
    }

    // The cycles' clock is single precision: a frame of the last cycle's printed time is covered even
    // where the clock reads just below it, a frame of the next cycle is not.
    trial::CycleLabels rounded;
    EXPECT_FALSE(rounded.covers(0.0));
    for (double printed : {20.98, 123.46, 299.98})
    {
        trial::CycleLabel c;
        // The detour through float gives the stored time the rounding of a single precision clock,
        // up or down depending on the number.
        c.time = static_cast<float>(printed);
        c.skill = "Walk";
        rounded.add(c);
        EXPECT_TRUE(rounded.covers(printed)) << printed;
        EXPECT_TRUE(rounded.at(printed, label)) << printed;
        EXPECT_FALSE(rounded.covers(printed + 0.02)) << printed;
    }

    // A long run whose frames arrive 12 cycles late: each still gets its own cycle.
    trial::CycleLabels running;
    for (int k = 0; k < 3000; ++k)
    {
        trial::CycleLabel c;
        c.time = 0.02 * k;
        c.step = k;
        running.add(c);
        // The first frame comes with cycle 12 and carries the time of cycle 0. The lookup then
        // trails the newest cycle by 0.24 s, so add must not discard cycles that recent.
        if (k < 12)
            continue;
        ASSERT_TRUE(running.at(0.02 * (k - 12), label)) << k;
        ASSERT_EQ(label.step, k - 12);
    }
}

TEST(SkillTrialJointGaps, JudgesEachJointAsThePoseTestDoes)
{
    struct Case
    {
        char const* joint;
        float off;
        float tolerance;
        bool outside;
    };
    // Strictly within the tolerance; the foot joints within 0.5 at the default tolerance 0.1 only.
    Case const cases[] = {
        {"lle3", 2.9f, 3.0f, false}, {"lle3", 3.0f, 3.0f, true},  {"rle4", -3.5f, 3.0f, true},
        {"lae1", 4.0f, 4.0f, true},  {"rae4", -3.9f, 4.0f, false}, {"rle5", 0.4f, 0.1f, false},
        {"lle6", -0.4f, 0.1f, false}, {"lle4", 0.4f, 0.1f, true},  {"rle5", 0.4f, 0.3f, true},
    };
    for (Case const& c : cases)
    {
        Body target, measured;
        // Each joint of a limb gets its own value, so a gap measured against a neighbouring joint
        // would show up as an error of at least 1.
        for (unsigned int j = 0; j < 6; ++j)
        {
            target.getLeftLeg().getHingeJoint(j).setJointAlphaValue(10.0f + j);
            target.getRightLeg().getHingeJoint(j).setJointAlphaValue(-10.0f - j);
        }
        for (unsigned int j = 0; j < 4; ++j)
        {
            target.getLeftArm().getHingeJoint(j).setJointAlphaValue(-90.0f + j);
            target.getRightArm().getHingeJoint(j).setJointAlphaValue(90.0f - j);
        }
        measured = target;
        std::string const name = c.joint;
        Leg& leg = name[0] == 'l' ? measured.getLeftLeg() : measured.getRightLeg();
        Arm& arm = name[0] == 'l' ? measured.getLeftArm() : measured.getRightArm();
        // Names read as side, limb, e and number: rle4 is in the right leg, and '4' - '1' gives
        // index 3.
        unsigned int const j = static_cast<unsigned int>(name[3] - '1');
        // The branch not taken is not evaluated, so a leg index of 4 or 5 does not reach the arm,
        // which has four joints.
        HingeJoint& joint = name[1] == 'l' ? leg.getHingeJoint(j) : arm.getHingeJoint(j);
        joint.setJointAlphaValue(joint.getJointAlphaValue() + c.off);

        std::vector<trial::JointGap> const gaps = trial::jointGaps(measured, target, c.tolerance);
        ASSERT_EQ(gaps.size(), 20u);
        for (trial::JointGap const& g : gaps)
        {
            bool const moved = g.name == name;
            EXPECT_NEAR(g.error, moved ? c.off : 0.0f, 1e-4) << c.joint << " " << g.name;
            EXPECT_EQ(g.outside, moved && c.outside) << c.joint << " " << g.name;
        }
        // The body's own pose test must agree: one joint outside is enough to make the whole pose
        // unequal.
        EXPECT_EQ(measured.isequal(target, c.tolerance), !c.outside) << c.joint;
    }
}

trial::JointGap gap(char const* name, float error, bool outside)
{
    trial::JointGap g;
    g.name = name;
    g.error = error;
    g.outside = outside;
    return g;
}

TEST(SkillTrialHoldReport, NamesTheJointsOfStepsHeldTooLong)
{
    std::vector<trial::JointGap> const reached = {gap("lle3", 1.0f, false), gap("rle4", -0.5f, false)};
    std::vector<trial::JointGap> const knee = {gap("lle3", 1.0f, false), gap("rle4", -4.5f, true)};
    std::vector<trial::JointGap> const both = {gap("lle3", 3.2f, true), gap("rle4", -3.8f, true)};
    trial::HoldReport holds(3);
    double t = 1.0;
    // Each call is one cycle and moves the clock on by 0.02 s, so the times in the expected texts
    // follow from the number of calls before them.
    auto cycle = [&](char const* skill, int step, bool fresh, std::vector<trial::JointGap> const& gaps) {
        std::string const report = holds.cycle(t, skill, step, fresh, gaps);
        t += 0.02;
        return report;
    };
    // Step 6 held 4 cycles (the knee in all, the hip in one), reached in the fifth: reported once the
    // next step is tested, joints by the cycles they were out.
    EXPECT_EQ(cycle("Walk", 6, true, knee), "");
    EXPECT_EQ(cycle("Walk", 6, false, both), "");
    EXPECT_EQ(cycle("Walk", 6, false, knee), "");
    EXPECT_EQ(cycle("Walk", 6, false, knee), "");
    EXPECT_EQ(cycle("Walk", 6, false, reached), "");
    // The report carries the time of the hold's first cycle, 1.00, and comes out at 1.10. The
    // fifth cycle, where the pose was reached, is not counted in held=4. After each joint's name
    // stands the number of cycles it was out, 4 for rle4 and 1 for lle3.
    EXPECT_EQ(cycle("Walk", 7, false, knee),
              "#hold\ttime=1.00\tskill=Walk\tstep=6\theld=4\tjoints=rle4:4:-4.5:-4.5,lle3:1:3.2:3.2");
    // Held exactly the limit: no report.
    EXPECT_EQ(cycle("Walk", 7, false, knee), "");
    EXPECT_EQ(cycle("Walk", 7, false, knee), "");
    EXPECT_EQ(cycle("Walk", 7, false, reached), "");
    // A step that loops onto itself starts again after it was reached; a fresh entry starts afresh too.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(cycle("Stop", 1, false, knee), "") << k;
    EXPECT_EQ(cycle("Stop", 1, false, reached), "");
    EXPECT_EQ(cycle("Stop", 1, false, both).find("#hold\ttime=1.18\tskill=Stop\tstep=1\theld=4\t"), 0u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(cycle("Stop", 1, false, knee), "") << k;
    // The open hold counts 5 cycles, the one with both joints out and the four after it. The fresh
    // flag closes it although the pose was not reached, and this cycle becomes the first of the
    // next hold.
    EXPECT_EQ(cycle("Stop", 1, true, knee),
              "#hold\ttime=1.28\tskill=Stop\tstep=1\theld=5\tjoints=rle4:5:-4.5:-4.5,lle3:1:3.2:3.2");
    // A step still held at the end; then nothing is watched.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(cycle("Stop", 1, false, knee), "") << k;
    // finish reports what is still open, the fresh cycle at 1.38 and three more. It also forgets
    // it, so the second call has nothing to say.
    EXPECT_EQ(holds.finish(), "#hold\ttime=1.38\tskill=Stop\tstep=1\theld=4\tjoints=rle4:4:-4.5:-4.5");
    EXPECT_EQ(holds.finish(), "");
}

// The whole tool against the practice server (no physics, no monitor): it must go through the
// handshake, replay its play list and end with a summary.
TEST(SkillTrialTool, PlaysItsListAgainstThePracticeServer)
{
    std::string const server = VELMOR_BINARY_DIR "/tools/velmor-practice-server";
    // exec makes the server replace the shell. Port 0 picks a free port, --once ends the server
    // when the tool disconnects, and the long answer wait keeps it from running ahead of a slow
    // tool.
    FILE* serverOut =
        popen(("exec " + server + " --port 0 --once --fast --answer-wait 10000 --kickoff-cycles 5").c_str(), "r");
    ASSERT_NE(serverOut, nullptr);
    char line[512];
    unsigned int port = 0;
    // sscanf leaves port at 0 for lines that do not match; the loop ends at the listening line or
    // when the server closes its output.
    while (port == 0 && std::fgets(line, sizeof(line), serverOut) != nullptr)
        std::sscanf(line, "velmor-practice-server: listening on 127.0.0.1:%u", &port);
    ASSERT_NE(port, 0u);

    std::string const tool = VELMOR_BINARY_DIR "/tools/velmor-skill-trial";
    std::string const command = tool + " --sync --port " + std::to_string(port) +
                                " --monitor-port 0 --data " VELMOR_SOURCE_DIR "/Data --play Style:once --play Stop:0.5s"
                                " --play TurnLeft40:2 --play role3:0.5s 2>/dev/null";
    FILE* toolOut = popen(command.c_str(), "r");
    ASSERT_NE(toolOut, nullptr);
    std::string output;
    // Reading to the end first lets the tool write everything; pclose closes the pipe and then
    // waits for it.
    while (std::fgets(line, sizeof(line), toolOut) != nullptr)
        output += line;
    int const status = pclose(toolOut);
    pclose(serverOut);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    std::vector<std::string> const rows = testsupport::lines(output);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows.front().substr(0, 12), "#time\tskill\t");
    // rfind from position 0 tests for a prefix. The count after Stop is left open since that entry
    // runs by time; role3, also timed, shows 0 replays.
    EXPECT_EQ(rows.back().rfind("#summary\tcomplete=yes\treplays=Style:1,Stop:", 0), 0u) << rows.back();
    EXPECT_NE(rows.back().find(",TurnLeft40:2,role3:0"), std::string::npos) << rows.back();
    bool styled = false, turned = false, planned = false;
    for (std::string const& row : rows)
    {
        styled = styled || row.find("\tStyle\t") != std::string::npos;
        turned = turned || row.find("\tTurnLeft40\t") != std::string::npos;
        planned = planned || row.find("\trole3\t") != std::string::npos;
    }
    EXPECT_TRUE(styled && turned && planned) << output;
}

} // namespace
