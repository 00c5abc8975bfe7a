#include "Agent/Main.h"

int main(int argc, char** argv)
{
    ConfigInitializing();
    // A bad option prints the usage text; start-up goes on with the options applied before it.
    config["ServerInitialize"].setByArguments(argc, argv, config["LoggerInitialize"]);
    LoggersInitializing(1);
    am.run();
    return 0;
}
