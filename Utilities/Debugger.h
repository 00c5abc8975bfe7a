#ifndef VELMOR_UTILITIES_DEBUGGER_H
#define VELMOR_UTILITIES_DEBUGGER_H

#include <string>

#include "Utilities/Logger.h"

// Reaches the named log streams and stops the process when a run-time check fails.
class Debugger {
public:
    Debugger() = delete;

    static Logger logger;

    // The stream of the name, or the null stream.
    static LogStream& logg(std::string const& name);

    // When the condition is false: writes "file:line 'text' FAILED!" to the stream and to
    // standard output, then ends the process with a failure status.
    static void assrt(std::string const& stream, std::string const& file, int line, std::string const& text,
                      bool condition);
    // The same for texts known at compile time, made into strings only when the condition is false.
    static void assrt(char const* stream, char const* file, int line, char const* text, bool condition)
    {
        if (!condition)
            assrt(std::string(stream), std::string(file), line, std::string(text), false);
    }

    static Logger::LogStreams* logStreams();

    static void mark(std::string const& stream, std::string const& file, int line);
    static void message(std::string const& stream, std::string const& file, int line, std::string const& text);
    static void done(std::string const& stream, std::string const& file, int line, std::string const& text);
    static void doo(std::string const& stream, std::string const& file, int line, std::string const& text);

    // Writes "<program>: <file>:<line>: <function>: Assertion `<text>' failed." to standard
    // error and ends the process.
    [[noreturn]] static void fatalCheckFailed(char const* file, int line, char const* function, char const* text);

    // Ends the process with a failure status, without exit handlers, once the log streams are flushed.
    [[noreturn]] static void endProcess();
};

// A check that stays on in every build type.
#define FATAL_CHECK(cond) \
    ((cond) ? static_cast<void>(0) : ::Debugger::fatalCheckFailed(__FILE__, __LINE__, __PRETTY_FUNCTION__, #cond))

#endif
