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

    // Decoding never reads past a short code.
    say.decode("");
    say.decode("3");
    say.decode(std::string("\xff\x01", 2));
}
