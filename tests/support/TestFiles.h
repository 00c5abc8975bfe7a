#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// Small file and process helpers shared by the test suites.
namespace testsupport
{

// The whole file, byte for byte; empty when it cannot be read.
inline std::string readFile(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The text cut at line feeds; a last line without one counts too.
inline std::vector<std::string> lines(std::string const& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// Leaves no file descriptor free, so that the next socket() or open() fails; returns the limits to restore.
inline rlimit useUpDescriptors()
{
    rlimit saved;
    getrlimit(RLIMIT_NOFILE, &saved);
    int const lowest = dup(0);
    close(lowest);
    rlimit const limit = {static_cast<rlim_t>(lowest), saved.rlim_max};
    setrlimit(RLIMIT_NOFILE, &limit);
    return saved;
}

} // namespace testsupport
