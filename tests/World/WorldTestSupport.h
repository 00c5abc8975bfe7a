#ifndef VELMOR_TESTS_WORLD_WORLDTESTSUPPORT_H
#define VELMOR_TESTS_WORLD_WORLDTESTSUPPORT_H

#include <string>
#include <vector>

namespace worldtest {

// Loads the shipped "ServerInitialize" and "WorldModelParameters" into the process-wide store
// (once) and puts the class-wide state of the world model back to its start values.
void prepare();

// The lines of a recording in tests/data/recordings/.
std::vector<std::string> recording(std::string const& name);

// The path of a file in tests/data/recordings/.
std::string recordingPath(std::string const& name);

}  // namespace worldtest

#endif
