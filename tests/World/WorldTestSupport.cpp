/*
 * Gives the world tests a known starting state in the process-wide configuration, the class-wide
 * members and the log table, and reads their recordings. prepare() can be called again and again:
 * the first call reads the configuration files, and every call sets the start values. StreamsAside
 * edits the map behind Debugger::logStreams() itself, in its constructor and again in its
 * destructor.
 */
#include "World/WorldTestSupport.h"

#include <fstream>

#include "Agent/Share.h"
#include "Utilities/Config.h"
#include "Utilities/Debugger.h"
#include "World/Self.h"

namespace worldtest {

void prepare() {
    static bool loaded = false;
    if (!loaded) {
        Config config;
        for (char const* name : {"ServerInitialize", "WorldModelParameters"}) {
            config.add(name);
            config[name].setByFile(std::string(VELMOR_SOURCE_DIR) + "/Data/ConfigurationData/" + name + ".conf");
        }
        loaded = true;
    }
    Config()["ServerInitialize"]["Server"].add("OfflinePlaying", "false");
    // Static members outlive a WorldModel, so without this the next model would start from the
    // last position of the one before.
    Self::lastPosition = math::Vector3<float>(0, 0, 0);
    Share::bodyDir = false;
}

std::string recordingPath(std::string const& name) {
    return std::string(VELMOR_SOURCE_DIR) + "/tests/data/recordings/" + name;
}

std::vector<std::string> recording(std::string const& name) {
    std::ifstream in(recordingPath(name));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

StreamsAside::StreamsAside(std::vector<std::string> const& names) : names(names) {
    std::map<std::string, LogStream*>& streams = Debugger::logStreams()->getStreams();
    for (std::string const& name : names) {
        auto const found = streams.find(name);
        if (found == streams.end())
            continue;
        saved[name] = found->second;
        // The entry is erased but the stream is not deleted: the pointer in saved keeps it for the
        // destructor.
        streams.erase(found);
    }
}

StreamsAside::~StreamsAside() {
    std::map<std::string, LogStream*>& streams = Debugger::logStreams()->getStreams();
    for (std::string const& name : names) {
        auto const found = streams.find(name);
        if (found != streams.end()) {
            // The constructor emptied this name, so a stream found here was registered later.
            delete found->second;
            streams.erase(found);
        }
        auto const previous = saved.find(name);
        if (previous != saved.end())
            streams[name] = previous->second;
    }
}

}  // namespace worldtest
