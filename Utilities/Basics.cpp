/*
 * Prints padded, coloured status lines and turns uniform numbers into single characters and back,
 * the form in which isInPlayers searches a player list.
 */
#include "Utilities/Basics.h"

#include <iostream>

namespace basics {

namespace {

void statusLine(std::string const& message, char const* colour, char const* verdict)
{
    std::string line = message;
    // A message of 100 characters or more gets no blanks.
    if (line.size() < 100)
        line.append(100 - line.size(), ' ');
    line += "[\x1b";
    line += colour;
    line += verdict;
    line += "\x1b[0;39m]\n";
    std::cout << line << std::flush;
}

} // namespace

void WarnLoadingTrue(std::string message)
{
    statusLine(message, "[0;32m", "   OK   ");
}

void WarnLoadingFalse(std::string message)
{
    statusLine(message, "[0;31m", " Failed ");
}

char uniNumToChar(unsigned int n)
{
    if (n <= 9)
        return static_cast<char>('0' + n);
    // 10 gives 'A' and 35 gives 'Z'.
    return static_cast<char>('A' + (n - 10));
}

int charToUniNum(char c)
{
    // Codes up to 64 lie just below 'A' and count as digits; above them 'B', code 66, gives 66 -
    // 55 = 11.
    if (c <= 64)
        return c - '0';
    return c - 55;
}

bool isInPlayers(unsigned int n, std::string players)
{
    return players.find(uniNumToChar(n)) != std::string::npos;
}

} // namespace basics
