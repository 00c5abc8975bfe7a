#ifndef VELMOR_TESTS_WORLD_WORLDTESTSUPPORT_H
#define VELMOR_TESTS_WORLD_WORLDTESTSUPPORT_H

#include <map>
#include <string>
#include <vector>

class LogStream;

namespace worldtest {

// Loads the shipped "ServerInitialize" and "WorldModelParameters" into the process-wide store
// (once) and puts the class-wide state of the world model back to its start values.
void prepare();

// The lines of a recording in tests/data/recordings/.
std::vector<std::string> recording(std::string const& name);

// The path of a file in tests/data/recordings/.
std::string recordingPath(std::string const& name);

// While it lives, the named streams are out of the process-wide log table, so what the world
// model writes to them goes nowhere, or to the streams a test registers under those names (which
// it deletes at its end); then the streams that were there before are put back.
class StreamsAside {
public:
    explicit StreamsAside(std::vector<std::string> const& names);
    ~StreamsAside();
    StreamsAside(StreamsAside const&) = delete;
    StreamsAside& operator=(StreamsAside const&) = delete;

private:
    std::vector<std::string> names;
    std::map<std::string, LogStream*> saved;
};

}  // namespace worldtest

#endif
