/*
 * Writes diagnostic lines with their source position to named log streams and ends the process
 * when a check fails. The streams are found through the shared logger, whose table returns a
 * stream that drops everything for an unknown name. A failed assrt and fatalCheckFailed both
 * finish in endProcess, which flushes the logs before it aborts, while the other logging methods
 * return to the caller.
 */
#include "Utilities/Debugger.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

Logger Debugger::logger;

LogStream& Debugger::logg(std::string const& name)
{
    return logger[name];
}

void Debugger::assrt(std::string const& stream, std::string const& file, int line, std::string const& text,
                     bool condition)
{
    if (condition)
        return;
    logg(stream) << file << ":" << line << " '" << text << "' FAILED!" << std::endl;
    std::cout << file << ":" << line << " '" << text << "' FAILED!" << std::endl;
    endProcess();
}

Logger::LogStreams* Debugger::logStreams()
{
    return logger.getLogStreams();
}

void Debugger::mark(std::string const& stream, std::string const& file, int line)
{
    logg(stream) << file << ":" << line << " <<< MARK >>>" << std::endl;
}

void Debugger::message(std::string const& stream, std::string const& file, int line, std::string const& text)
{
    logg(stream) << file << ":" << line << " '" << text << "'" << std::endl;
}

void Debugger::done(std::string const& stream, std::string const& file, int line, std::string const& text)
{
    logg(stream) << file << ":" << line << " '" << text << "' DONE" << std::endl;
}

void Debugger::doo(std::string const& stream, std::string const& file, int line, std::string const& text)
{
    logg(stream) << file << ":" << line << " DOING '" << text << "'" << std::endl;
}

void Debugger::fatalCheckFailed(char const* file, int line, char const* function, char const* text)
{
    // Output already buffered goes out ahead of the failure message.
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s:%d: %s: Assertion `%s' failed.\n", program_invocation_short_name, file, line,
                 function, text);
    endProcess();
}

void Debugger::endProcess()
{
    // What the log streams hold back goes out first, so that the logs end with the failure.
    static bool ending = false;
    // A check that fails during the flush comes back here; the flag then skips the flush and
    // prevents endless recursion.
    if (!ending && Logger::logStreams != nullptr) {
        ending = true;
        Logger::logStreams->flush();
    }
    std::cout.flush();
    std::fflush(nullptr);
    // abort runs no exit handlers, so flushAtExit would not do the flushing.
    std::abort();
}
