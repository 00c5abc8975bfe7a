#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TestFiles.h"

namespace testsupport
{

// The practice server as a real process on a free port, for one player (or, not once, for one player after
// the other), recording what the player sends.
// It runs in step with the player (--fast): the next message goes out as soon as the player has answered,
// or after the answer wait when the player stays silent. The handshake reads two messages before its
// first init, so the first message goes out without a wait (--first-answer 2).
class PracticeServer
{
public:
    PracticeServer(std::filesystem::path const& folder, std::vector<std::string> options, std::string const& answerWait,
                   bool once = true)
        : record(folder / "server-record.txt")
    {
        std::filesystem::create_directories(folder / "server");
        options.insert(options.begin(),
                       {"--port", "0", "--fast", "--answer-wait", answerWait, "--first-answer", "2", "--record",
                        record.string()});
        if (once)
            options.insert(options.begin(), "--once");
        child.reset(new Child(VELMOR_BINARY_DIR "/tools/velmor-practice-server", options, folder / "server", true));
        for (std::string line = child->readLine(); !line.empty() && port == 0; line = child->readLine())
            std::sscanf(line.c_str(), "velmor-practice-server: listening on 127.0.0.1:%u", &port);
    }

    std::vector<std::string> received() const { return lines(readFile(record.string())); }
    int wait() { return child->wait(); }

    // Stops a server still waiting for its player; true when a player had connected.
    bool stopAndTellWhetherAPlayerCame()
    {
        child->signal(SIGKILL);
        bool connected = false;
        for (std::string line = child->readLine(); !line.empty(); line = child->readLine())
            connected = connected || line.find("a player connected") != std::string::npos;
        child->wait();
        return connected;
    }

    unsigned int port = 0;
    std::filesystem::path record;
    std::unique_ptr<Child> child;
};

} // namespace testsupport
