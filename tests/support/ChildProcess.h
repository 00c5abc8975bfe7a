#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/TestFiles.h"

namespace testsupport
{

// A program run as a child process in a folder. Its standard output goes to a pipe (pipeOutput) or to
// the file stdout.txt in the folder, its standard error to stderr.txt.
class Child
{
public:
    Child(std::string const& program, std::vector<std::string> args, std::filesystem::path const& folder,
          bool pipeOutput = false)
        : folder(folder)
    {
        int out[2] = {-1, -1};
        if (pipeOutput && pipe(out) != 0)
            std::abort();
        std::string const outPath = (folder / "stdout.txt").string();
        std::string const errPath = (folder / "stderr.txt").string();
        // What this process still buffers must not come out a second time from the child.
        std::fflush(nullptr);
        pid = fork();
        if (pid == 0)
        {
            if (chdir(folder.c_str()) != 0)
                _exit(126);
            if (pipeOutput)
            {
                dup2(out[1], STDOUT_FILENO);
                close(out[0]);
                close(out[1]);
            }
            else if (std::freopen(outPath.c_str(), "w", stdout) == nullptr)
                _exit(126);
            if (std::freopen(errPath.c_str(), "w", stderr) == nullptr)
                _exit(126);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (std::string& a : args)
                argv.push_back(&a[0]);
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        if (pipeOutput)
        {
            close(out[1]);
            output = fdopen(out[0], "r");
        }
    }

    ~Child()
    {
        if (pid > 0 && !waited)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (output != nullptr)
            std::fclose(output);
    }

    // The next line of the piped standard output; empty at its end.
    std::string readLine()
    {
        char line[512];
        return output != nullptr && std::fgets(line, sizeof(line), output) != nullptr ? line : "";
    }

    // The exit status; -1 after a signal, -2 when it has not ended within the time (it is then killed).
    // The time is only a safety net for a test that has gone wrong.
    int wait(int seconds = 600)
    {
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        for (;;)
        {
            pid_t const done = waitpid(pid, &status, WNOHANG);
            if (done == pid)
                break;
            if (std::chrono::steady_clock::now() > deadline)
            {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                waited = true;
                return -2;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        waited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void signal(int number) { kill(pid, number); }

    std::string out() const { return readFile((folder / "stdout.txt").string()); }
    std::string err() const { return readFile((folder / "stderr.txt").string()); }

private:
    std::filesystem::path folder;
    pid_t pid = -1;
    bool waited = false;
    FILE* output = nullptr;
};

} // namespace testsupport
