// The player as a real process against a loopback server that plays back a recording of the real server,
// each recording for each role: the debug log (time prefixes aside), the record and every message the
// player sends must equal, byte for byte, the files saved in tests/data/golden. A change that alters
// them on purpose writes them anew with tools/regenerate-golden.sh (VELMOR_WRITE_GOLDEN=1 in the
// environment makes this test write the files instead of comparing).

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/TestFiles.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{

std::string const PLAYER = VELMOR_BINARY_DIR "/velmor";
fs::path const GOLDEN = fs::path(VELMOR_SOURCE_DIR) / "tests/data/golden";
fs::path const RECORDINGS = fs::path(VELMOR_SOURCE_DIR) / "tests/data/recordings";

// Messages played back from the start of each recording: past the kick-off into play, and for "fallen"
// past the fall, so that every role plans a few hundred cycles.
std::size_t const PLAYED = 480;

bool writing()
{
    char const* const value = std::getenv("VELMOR_WRITE_GOLDEN");
    return value != nullptr && std::string(value) == "1";
}

// The debug log without the "  <milliseconds>. " that starts its lines.
std::string withoutTimes(std::string const& log)
{
    std::string result;
    result.reserve(log.size());
    for (std::string const& line : testsupport::lines(log))
    {
        std::size_t at = 0;
        if (line.compare(0, 2, "  ") == 0)
        {
            std::size_t digits = 2;
            while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
                ++digits;
            if (digits > 2 && line.compare(digits, 2, ". ") == 0)
                at = digits + 2;
        }
        result.append(line, at, std::string::npos).push_back('\n');
    }
    return result;
}

void writeAll(int fd, char const* data, std::size_t length)
{
    while (length > 0)
    {
        ssize_t const n = send(fd, data, length, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

bool readAll(int fd, char* data, std::size_t length)
{
    while (length > 0)
    {
        ssize_t const n = recv(fd, data, length, 0);
        if (n <= 0)
            return false;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

// A server of one connection on a free loopback port: it sends the messages in the server's framing
// (4-byte big-endian length, then the text) as fast as the player takes them, then closes its side, and
// collects every frame the player sends until the player closes.
class PlaybackServer
{
public:
    PlaybackServer()
    {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port = ntohs(address.sin_port);
    }
    ~PlaybackServer() { close(listener); }

    // The frames received, in order; false when no player connected within a minute.
    bool play(std::vector<std::string> const& messages, std::vector<std::string>& received)
    {
        pollfd waiting = {listener, POLLIN, 0};
        if (poll(&waiting, 1, 60000) != 1)
            return false;
        int const connection = accept(listener, nullptr, nullptr);
        if (connection < 0)
            return false;
        std::thread sender([&] {
            for (std::string const& message : messages)
            {
                uint32_t const length = htonl(static_cast<uint32_t>(message.size()));
                writeAll(connection, reinterpret_cast<char const*>(&length), 4);
                writeAll(connection, message.data(), message.size());
            }
            shutdown(connection, SHUT_WR);
        });
        for (uint32_t length = 0; readAll(connection, reinterpret_cast<char*>(&length), 4);)
        {
            std::string frame(ntohl(length), '\0');
            if (!readAll(connection, &frame[0], frame.size()))
                break;
            received.push_back(frame);
        }
        sender.join();
        close(connection);
        return true;
    }

    unsigned int port = 0;

private:
    int listener = -1;
};

struct Replay
{
    char const* recording;
    int number;
};

std::string nameOf(Replay const& run) { return std::string(run.recording) + "-" + std::to_string(run.number); }

void PrintTo(Replay const& run, std::ostream* out) { *out << nameOf(run); }

class GoldenOutput : public ::testing::TestWithParam<Replay>
{
protected:
    void SetUp() override
    {
        dir = testsupport::freshDataFolder("velmor-golden");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes the file, or expects it to hold the text.
    void check(std::string const& name, std::string const& text)
    {
        fs::path const path = GOLDEN / name;
        if (writing())
        {
            std::ofstream(path, std::ios::binary) << text;
            return;
        }
        std::string const expected = testsupport::readFile(path.string());
        ASSERT_FALSE(expected.empty()) << path << " is missing";
        if (text == expected)
            return;
        std::vector<std::string> const want = testsupport::lines(expected), got = testsupport::lines(text);
        std::size_t line = 0;
        while (line < want.size() && line < got.size() && want[line] == got[line])
            ++line;
        ADD_FAILURE() << name << " differs first at line " << line + 1 << "\nexpected: "
                      << (line < want.size() ? want[line] : "(end)") << "\n  actual: "
                      << (line < got.size() ? got[line] : "(end)");
    }

    fs::path dir;
};

TEST_P(GoldenOutput, SameBytesAsSaved)
{
    Replay const& run = GetParam();
    std::vector<std::string> messages =
        testsupport::lines(testsupport::readFile((RECORDINGS / (std::string(run.recording) + ".log")).string()));
    ASSERT_GT(messages.size(), PLAYED);
    messages.resize(PLAYED);

    PlaybackServer server;
    ASSERT_NE(server.port, 0u);
    testsupport::Child player(PLAYER, {"--port", std::to_string(server.port), "--number", std::to_string(run.number)},
                              dir);
    std::vector<std::string> received;
    ASSERT_TRUE(server.play(messages, received));
    ASSERT_EQ(player.wait(), 0) << player.err();

    std::string sent;
    for (std::string const& frame : received)
        sent += frame + "\n";
    check(nameOf(run) + ".sent", sent);
    check(nameOf(run) + ".log", withoutTimes(testsupport::readFile((dir / "LogFiles/Velmor-1.log").string())));
    // The record does not depend on the role: one file per recording.
    check(std::string(run.recording) + ".record", testsupport::readFile((dir / "LogFiles/Velmor-1.log.offline").string()));
}

INSTANTIATE_TEST_SUITE_P(Recordings, GoldenOutput,
                         ::testing::Values(Replay{"standing", 1}, Replay{"standing", 2}, Replay{"standing", 3},
                                           Replay{"fallen", 1}, Replay{"fallen", 2}, Replay{"fallen", 3},
                                           Replay{"rightside", 1}, Replay{"rightside", 2}, Replay{"rightside", 3}),
                         [](::testing::TestParamInfo<Replay> const& info) {
                             return std::string(info.param.recording) + "Number" + std::to_string(info.param.number);
                         });

} // namespace
