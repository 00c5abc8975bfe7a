#include <gtest/gtest.h>

#include <string>

#include "Commands/SayCommand.h"

TEST(SayCommand, Text)
{
    SayCommand say;
    EXPECT_EQ("(Say )", say.toString());
    EXPECT_EQ("(Say )", SayCommand(say).toString());

    testing::internal::CaptureStdout();
    say.setSendStr("abc");
    EXPECT_EQ(" sendStr2 abc\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ("(Say abc)", say.toString());
    EXPECT_EQ("abc", SayCommand(say).getSendStr());
}

TEST(SayCommand, BallCode)
{
    struct Case {
        float x;
        float y;
        int codes[4];
    } const cases[] = {
        {1.5f, 2.25f, {51, 100, 52, 75}},
        {0.129f, 0, {50, 62, 50, 50}},    // digits beyond the second are dropped
        {-1.0f, 0, {49, 50, 50, 50}},     // a negative integer part
        {-0.5f, 3, {50, 0, 53, 50}},      // negative decimals
        {300, 0, {94, 50, 50, 50}},       // 350 kept to its low 8 bits
    };
    SayCommand say;
    for (Case const& c : cases) {
        std::string code = say.encode(c.x, c.y);
        ASSERT_EQ(4u, code.size());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.codes[i], static_cast<unsigned char>(code[i])) << c.x << " " << c.y << " " << i;
    }
    say.setCurrentBall(1.5f, 2.25f);
    EXPECT_EQ(say.encode(1.5f, 2.25f), say.getSendStr());

    // Decoding changes nothing of the command and prints nothing.
    testing::internal::CaptureStdout();
    say.decode(say.encode(7, 8));
    say.decode("");
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(say.encode(1.5f, 2.25f), say.getSendStr());
}

TEST(SayCommand, BallCodeReadBack)
{
    struct Case {
        std::string code;
        double x;
        double y;
    } const cases[] = {
        {SayCommand().encode(1.5f, 2.25f), 1.5, 2.25},
        {SayCommand().encode(0.129f, 3), 0.12, 3},
        {SayCommand().encode(-1.0f, 0), 255, 0},  // a negative integer part does not read back
        {SayCommand().encode(300, 0), 44, 0},
        // A short code: the characters missing read as 0, nothing past the end is read.
        {"", 0, 0},
        {"3", 1, 0},
        {std::string("\xff\x01", 2), 205 + 2.07, 0},
        {"33333", 1.01, 1.01},
    };
    for (Case const& c : cases) {
        double x = -1;
        double y = -1;
        SayCommand::decode(c.code, x, y);
        EXPECT_EQ(c.x, x) << c.code;
        EXPECT_EQ(c.y, y) << c.code;
    }
}
