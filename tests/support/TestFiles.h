#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

// A new folder in the temporary directory, named after the prefix, holding a copy of the shipped Data/;
// empty when it cannot be made.
inline std::filesystem::path freshDataFolder(std::string const& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(&pattern[0]) == nullptr)
        return {};
    std::filesystem::path const dir = pattern;
    std::filesystem::copy(std::filesystem::path(VELMOR_SOURCE_DIR) / "Data", dir / "Data",
                          std::filesystem::copy_options::recursive);
    return dir;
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
