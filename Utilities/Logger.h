#ifndef VELMOR_UTILITIES_LOGGER_H
#define VELMOR_UTILITIES_LOGGER_H

#include <cstring>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "Utilities/Str.h"

class Timer;

// A log target written with <<; on a stream with the prefix flag every line starts with
// "  ", the clock's milliseconds (at least four digits) and ". ". Values are written as a fresh stream
// in the classic locale writes them, whatever the target's own format.
class LogStream {
public:
    LogStream(std::ostream* out, Timer const* timer);
    virtual ~LogStream() {}

    template <class T>
    LogStream& operator<<(T const& value)
    {
        if (out == nullptr || !active)
            return *this;
        text.clear();
        classic::append(text, value);
        writeText(text.data(), text.size());
        return *this;
    }
    LogStream& operator<<(std::string const& value)
    {
        if (out != nullptr && active)
            writeText(value.data(), value.size());
        return *this;
    }
    // A null pointer writes nothing but the prefix.
    LogStream& operator<<(char const* value)
    {
        if (out != nullptr && active)
            writeText(value != nullptr ? value : "", value != nullptr ? std::strlen(value) : 0);
        return *this;
    }
    // Applies the manipulator to the target; only std::endl starts a new line. On a stream that
    // flushes by cycle std::endl writes the line feed alone.
    LogStream& operator<<(std::ostream& (*manip)(std::ostream&));
    LogStream& operator<<(std::ios_base& (*manip)(std::ios_base&));
    LogStream& operator<<(LogStream& (*manip)(LogStream&));

    Timer const* timer() const { return prefixTimer; }
    void setTimer(Timer const* timer) { prefixTimer = timer; }
    bool getShowBeginEnd() const { return showBeginEnd; }
    void setShowBeginEnd(bool value) { showBeginEnd = value; }
    void suspend();
    void resume();

    std::ostream* target() const { return out; }
    bool isActive() const { return active; }
    // Writes out what the target holds back.
    void flush();

protected:
    std::ostream* out;
    bool active;
    Timer const* prefixTimer;
    bool atLineStart;
    bool showBeginEnd;
    // False for a stream that is flushed at the end of every cycle (see Logger::flush) rather than at
    // every std::endl.
    bool flushEachLine;

private:
    void writeText(char const* data, std::size_t size);
    void writePrefix();
    void put(char const* data, std::size_t size);

    std::string text;
};

// Drops everything.
class LogDevNull : public LogStream {
public:
    LogDevNull() : LogStream(nullptr, nullptr) {}
    ~LogDevNull() override {}
};

class LogStdOut : public LogStream {
public:
    explicit LogStdOut(Timer const* timer);
    ~LogStdOut() override {}
};

class LogStdErr : public LogStream {
public:
    explicit LogStdErr(Timer const* timer);
    ~LogStdErr() override {}
};

// A log file; the form made without a path collects its text until setFileName. Its lines are written
// out when the log streams are flushed: at the end of every cycle, at exit and before a failed check ends
// the process.
class LogFile : public LogStream {
public:
    LogFile(std::string const& path, Timer const* timer);
    explicit LogFile(Timer const* timer);
    ~LogFile() override;
    LogFile(LogFile const&) = delete;
    LogFile& operator=(LogFile const&) = delete;

    void setFileName(std::string const& path);
    std::string getFileName() const { return fileName; }

private:
    std::string fileName;
    std::ostringstream buffer;
    std::ofstream* file;
};

// A handle on the one process-wide table of named log streams.
class Logger {
public:
    class LogStreams {
    public:
        LogStreams() = default;
        LogStreams(LogStreams const&) = delete;
        LogStreams& operator=(LogStreams const&) = delete;
        virtual ~LogStreams();

        // Stores and takes over the stream unless the name is taken (then the caller keeps it).
        void add(std::string const& name, LogStream* stream, bool showBeginEnd);
        // The stream of the name, or the shared null stream; never inserts.
        LogStream& operator[](std::string const& name);
        void showBeginCycle();
        void showEndCycle();
        void flush();
        std::map<std::string, LogStream*>& getStreams() { return streams; }

    private:
        std::map<std::string, LogStream*> streams;
        LogDevNull nullStream;
    };

    Logger();
    virtual ~Logger() {}

    LogStream& operator[](std::string const& name);
    void add(std::string const& name, LogStream* stream, bool showBeginEnd);
    LogStreams* getLogStreams();
    void showBeginCycle();
    void showEndCycle();
    // Writes out what every stream of the table holds back; the table's creation has this done at exit
    // as well.
    void flush();

    static LogStreams* logStreams;
};

std::ostream& beginCycle(std::ostream& os);
std::ostream& endCycle(std::ostream& os);

#endif
