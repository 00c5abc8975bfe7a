#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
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

// A new, empty folder of this test's own in the temporary directory, named after the prefix and made
// unique by mkdtemp; empty when it cannot be made. Tests write their files there, never under fixed names
// in the shared temporary directory, so that runs at the same time do not meet.
inline std::filesystem::path freshFolder(std::string const& prefix)
{
    std::error_code error;
    std::filesystem::path const temp = std::filesystem::temp_directory_path(error);
    if (error)
        return {};
    std::string pattern = (temp / (prefix + "-XXXXXX")).string();
    if (mkdtemp(&pattern[0]) == nullptr)
        return {};
    return pattern;
}

// A fresh folder holding a copy of the shipped Data/; empty when it cannot be made.
inline std::filesystem::path freshDataFolder(std::string const& prefix)
{
    std::filesystem::path const dir = freshFolder(prefix);
    if (dir.empty())
        return {};
    std::filesystem::copy(std::filesystem::path(VELMOR_SOURCE_DIR) / "Data", dir / "Data",
                          std::filesystem::copy_options::recursive);
    return dir;
}

// A fresh folder removed with all it holds at the end of the scope.
class TempFolder
{
public:
    explicit TempFolder(std::string const& prefix) : path(freshFolder(prefix)) {}
    ~TempFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    TempFolder(TempFolder const&) = delete;
    TempFolder& operator=(TempFolder const&) = delete;

    // The path of a file in the folder.
    std::string file(std::string const& name) const { return (path / name).string(); }

    std::filesystem::path const path;
};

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
