#ifndef VELMOR_UTILITIES_BASICS_H
#define VELMOR_UTILITIES_BASICS_H

#include <string>

namespace basics {

// Status lines on standard output: the message, blanks up to column 101, the coloured verdict.
void WarnLoadingTrue(std::string message);
void WarnLoadingFalse(std::string message);

// Uniform numbers as single characters: 0 to 9, then A for 10, B for 11 ...
char uniNumToChar(unsigned int n);
int charToUniNum(char c);
bool isInPlayers(unsigned int n, std::string players);

} // namespace basics

#endif
