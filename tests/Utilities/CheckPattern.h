#ifndef VELMOR_TESTS_UTILITIES_CHECKPATTERN_H
#define VELMOR_TESTS_UTILITIES_CHECKPATTERN_H

#include <string>

namespace checktest {

// A check text as a death-test pattern (POSIX extended regex, every special character escaped).
inline std::string literal(std::string const& text)
{
    std::string pattern;
    for (char c : text) {
        if (std::string(".[]{}()\\*+?^$|").find(c) != std::string::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

} // namespace checktest

#endif
