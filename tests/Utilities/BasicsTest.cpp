/*
 * Pins the exact bytes that the two status-line functions write to standard output, read through
 * gtest's capture, and the mapping between uniform numbers and characters. An expected line is the
 * message, its blanks and one of two shared tails, so padding and colour codes are tested
 * together.
 */
#include <gtest/gtest.h>

#include <string>

#include "Utilities/Basics.h"

namespace {

std::string const okTail = "[\x1b[0;32m   OK   \x1b[0;39m]\n";
std::string const failedTail = "[\x1b[0;31m Failed \x1b[0;39m]\n";

TEST(StatusLine, VerdictStartsInColumn101)
{
    // The blanks are 100 minus the length, but not below zero: 81 characters get 19, while 101 get
    // none and push the verdict to the right.
    struct {
        std::size_t length;
        std::size_t blanks;
    } const cases[] = {{0, 100}, {81, 19}, {99, 1}, {100, 0}, {101, 0}, {250, 0}};
    for (auto const& c : cases) {
        std::string message(c.length, 'm');
        testing::internal::CaptureStdout();
        basics::WarnLoadingTrue(message);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), message + std::string(c.blanks, ' ') + okTail)
            << c.length;
    }
    // The verdict is 24 bytes from column 101, then the line feed; only the word is coloured.
    testing::internal::CaptureStdout();
    basics::WarnLoadingTrue("");
    std::string const line = testing::internal::GetCapturedStdout();
    ASSERT_EQ(line.size(), 100u + 24u + 1u);
    EXPECT_EQ(line.substr(100, 2), "[\x1b");
    // 108 is 100 plus the bracket and the seven bytes of the colour sequence.
    EXPECT_EQ(line.substr(108, 8), "   OK   ");
    EXPECT_EQ(line.substr(122), "m]\n");
}

TEST(StatusLine, FailedVerdictAndMessageUnchanged)
{
    // A shell would alter the quotes and the $(x), so equality shows that the text is written as
    // it stands.
    std::string const message = " Loading 'a b' \"$(x)\" ";
    testing::internal::CaptureStdout();
    basics::WarnLoadingFalse(message);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), message + std::string(100 - message.size(), ' ') + failedTail);
}

TEST(UniformNumbers, CharactersBothWays)
{
    EXPECT_EQ(basics::uniNumToChar(0), '0');
    EXPECT_EQ(basics::uniNumToChar(9), '9');
    EXPECT_EQ(basics::uniNumToChar(10), 'A');
    EXPECT_EQ(basics::uniNumToChar(11), 'B');
    EXPECT_EQ(basics::charToUniNum('A'), 10);
    EXPECT_EQ(basics::charToUniNum('7'), 7);
    EXPECT_TRUE(basics::isInPlayers(3, "123"));
    EXPECT_FALSE(basics::isInPlayers(4, "123"));
}

} // namespace
