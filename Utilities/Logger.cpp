/*
 * Writes text to named log streams, puts a time prefix before lines where that is switched on, and
 * decides when the text reaches its target. Values and strings pass through writeText, which cuts
 * them at line feeds, and put, which writes the pieces; atLineStart carries the position in the
 * line from one call to the next. Console streams flush at std::endl, while file streams hold
 * their text for a later flush. One static table owns the added streams, and every Logger works on
 * it.
 */
#include "Utilities/Logger.h"

#include <charconv>
#include <cstdlib>
#include <iostream>

#include "Utilities/Debugger.h"
#include "Utilities/Timer.h"

LogStream::LogStream(std::ostream* target, Timer const* timer)
    : out(target), active(true), prefixTimer(timer), atLineStart(true), showBeginEnd(false), flushEachLine(true)
{
}

void LogStream::writePrefix()
{
    unsigned long const ms = prefixTimer != nullptr ? prefixTimer->getCycleTime() : 0;
    char digits[24];
    char* const end = std::to_chars(digits, digits + sizeof(digits), ms).ptr;
    std::size_t const length = static_cast<std::size_t>(end - digits);
    char prefix[32] = "  0000";
    // The digits are laid right-aligned over the zeros: 42 starts at index 4 and gives "  0042. ",
    // while 12345 starts at index 2 and gives "  12345. ".
    std::size_t const at = length < 4 ? 6 - length : 2;
    std::memcpy(prefix + at, digits, length);
    std::memcpy(prefix + at + length, ". ", 2);
    put(prefix, at + length + 2);
}

// A stream flushed by cycle is the stream's own (a file or its buffer): its text goes straight into the
// stream buffer, which writes what the stream would.
void LogStream::put(char const* data, std::size_t size)
{
    // sputn bypasses the stream's error handling, so the good() test and the badbit for a short
    // write have to be done here.
    if (flushEachLine)
        out->write(data, static_cast<std::streamsize>(size));
    else if (out->good() && out->rdbuf()->sputn(data, static_cast<std::streamsize>(size)) !=
                                static_cast<std::streamsize>(size))
        out->setstate(std::ios_base::badbit);
}

void LogStream::writeText(char const* data, std::size_t size)
{
    char const* const end = data + size;
    for (char const* feed; (feed = static_cast<char const*>(std::memchr(data, '\n', end - data))) != nullptr;
         data = feed + 1) {
        if (atLineStart && showBeginEnd)
            writePrefix();
        put(data, static_cast<std::size_t>(feed + 1 - data));
        atLineStart = true;
    }
    // This also runs when nothing is left: text that ends in a line feed puts the next line's
    // prefix out at once, and empty text at a line start writes the prefix alone.
    if (atLineStart && showBeginEnd)
        writePrefix();
    put(data, static_cast<std::size_t>(end - data));
    atLineStart = false;
}

LogStream& LogStream::operator<<(std::ostream& (*manip)(std::ostream&))
{
    if (out == nullptr || !active)
        return *this;
    // std::endl is a template, so the cast picks the instance whose address can be compared.
    if (manip == static_cast<std::ostream& (*)(std::ostream&)>(std::endl)) {
        if (flushEachLine)
            manip(*out);
        else
            out->put('\n');
        atLineStart = true;
    } else
        manip(*out);
    return *this;
}

void LogStream::flush()
{
    if (out != nullptr)
        out->flush();
}

LogStream& LogStream::operator<<(std::ios_base& (*manip)(std::ios_base&))
{
    if (out != nullptr && active)
        manip(*out);
    return *this;
}

LogStream& LogStream::operator<<(LogStream& (*manip)(LogStream&))
{
    // The manipulator is called on a suspended stream too; the output operators it uses do their
    // own test.
    return manip(*this);
}

void LogStream::suspend()
{
    if (!active)
        return;
    *this << "LOGGER: Suspended!" << std::endl;
    // Cleared only after the message, which would otherwise be dropped; resume sets the flag
    // before its message for the same reason.
    active = false;
}

void LogStream::resume()
{
    if (active)
        return;
    active = true;
    *this << "LOGGER: Resumed!" << std::endl;
}

LogStdOut::LogStdOut(Timer const* timer) : LogStream(&std::cout, timer) {}

LogStdErr::LogStdErr(Timer const* timer) : LogStream(&std::cerr, timer) {}

LogFile::LogFile(std::string const& path, Timer const* timer)
    : LogStream(nullptr, timer), fileName(path), file(new std::ofstream(path, std::ios::out | std::ios::trunc))
{
    file->imbue(std::locale::classic());
    // The base class is built before the file member exists, so it starts with a null target that
    // is set here.
    out = file;
    flushEachLine = false;
}

LogFile::LogFile(Timer const* timer) : LogStream(nullptr, timer), file(nullptr)
{
    // Text collects in memory until setFileName moves it to a file.
    out = &buffer;
    flushEachLine = false;
}

LogFile::~LogFile()
{
    // Deleting the stream writes out its remaining text and closes it; without a file the pointer
    // is null and nothing happens.
    delete file;
}

void LogFile::setFileName(std::string const& path)
{
    std::ofstream* opened = new std::ofstream(path, std::ios::out | std::ios::trunc);
    opened->imbue(std::locale::classic());
    *opened << buffer.str();
    // Emptied so that a later change of file name does not write the same text again.
    buffer.str(std::string());
    delete file;
    file = opened;
    // Until this line out still points to the old file or the buffer, so no logging may come
    // between the delete and here.
    out = file;
    fileName = path;
}

Logger::LogStreams::~LogStreams()
{
    for (auto& entry : streams)
        delete entry.second;
}

void Logger::LogStreams::add(std::string const& name, LogStream* stream, bool showBeginEnd)
{
    // A refused stream is neither stored nor given the flag, and the caller still has to delete
    // it.
    if (streams.find(name) != streams.end())
        return;
    streams[name] = stream;
    stream->setShowBeginEnd(showBeginEnd);
}

LogStream& Logger::LogStreams::operator[](std::string const& name)
{
    auto found = streams.find(name);
    if (found == streams.end())
        return nullStream;
    return *found->second;
}

void Logger::LogStreams::showBeginCycle()
{
    for (auto& entry : streams) {
        LogStream* s = entry.second;
        // The marker goes straight to the target, so it gets no prefix and leaves atLineStart
        // unchanged.
        if (s->getShowBeginEnd() && s->target() != nullptr && s->isActive())
            beginCycle(*s->target());
    }
}

void Logger::LogStreams::flush()
{
    // Suspended streams are flushed as well, since they may hold text from before the suspension.
    for (auto& entry : streams)
        entry.second->flush();
}

void Logger::LogStreams::showEndCycle()
{
    for (auto& entry : streams) {
        LogStream* s = entry.second;
        if (s->getShowBeginEnd() && s->target() != nullptr && s->isActive())
            endCycle(*s->target());
    }
}

// Null before any constructor runs, so the first Logger built, in whichever source file, creates
// the table.
Logger::LogStreams* Logger::logStreams = nullptr;

namespace {

void flushAtExit()
{
    if (Logger::logStreams != nullptr)
        Logger::logStreams->flush();
}

} // namespace

Logger::Logger()
{
    if (logStreams == nullptr) {
        logStreams = new LogStreams();
        // Registered together with the table, so the handler is added once however many Loggers
        // are made.
        std::atexit(flushAtExit);
    }
}

LogStream& Logger::operator[](std::string const& name)
{
    FATAL_CHECK(logStreams);
    return (*logStreams)[name];
}

void Logger::add(std::string const& name, LogStream* stream, bool showBeginEnd)
{
    FATAL_CHECK(logStreams);
    // A null stream has to stop here, because the table sets a flag on the stream it stores.
    FATAL_CHECK(stream);
    logStreams->add(name, stream, showBeginEnd);
}

Logger::LogStreams* Logger::getLogStreams()
{
    return logStreams;
}

void Logger::showBeginCycle()
{
    FATAL_CHECK(logStreams);
    logStreams->showBeginCycle();
}

void Logger::showEndCycle()
{
    FATAL_CHECK(logStreams);
    logStreams->showEndCycle();
}

void Logger::flush()
{
    FATAL_CHECK(logStreams);
    logStreams->flush();
}

std::ostream& beginCycle(std::ostream& os)
{
    // These std::endl act on the target itself, so they flush even a stream that otherwise holds
    // its lines back.
    os << std::endl << "[--BEGINNING OF CYCLE--]" << std::endl;
    return os;
}

std::ostream& endCycle(std::ostream& os)
{
    os << "[-----END OF CYCLE-----]" << std::endl << std::endl;
    return os;
}
