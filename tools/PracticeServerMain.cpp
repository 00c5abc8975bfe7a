/*
 * Starts the practice server from the command line: --help anywhere wins with status 0, a bad
 * option prints the usage and returns 2, otherwise runServer gives the status.
 */
#include "tools/PracticeServer.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help")
        {
            std::cout << practice::usage();
            return 0;
        }
    practice::Options options;
    options.jointsPath = VELMOR_PRACTICE_JOINTS;
    std::string error;
    if (!practice::parseOptions(argc, argv, options, error))
    {
        std::cerr << "velmor-practice-server: " << error << "\n" << practice::usage();
        return 2;
    }
    return practice::runServer(options);
}
