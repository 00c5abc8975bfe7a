#include "Agent/Main.h"

#include <sys/stat.h>

#include <string>

#include "Utilities/Basics.h"
#include "Utilities/Str.h"

Config config;
Logger logger;
WorldModel wm;
AgentModel am;

void ConfigInitializing()
{
    std::string const dataDir = "./Data/ConfigurationData/";
    config.add("Config_FileAdresses");
    config["Config_FileAdresses"].setByFile(dataDir + "Config_FileAddresses.conf");

    // The count is read as a float and truncated toward zero: i <= count for whole i does both, and
    // a negative, NaN or unparsable count loads nothing.
    float const count = config["Config_FileAdresses"]["DefultSet"]["ConfigurationDataFileCount"][0].b_value(float());
    for (int i = 1; static_cast<float>(i) <= count; ++i) {
        std::string const key = Str(i).b_value(std::string());
        std::string const name = config["Config_FileAdresses"]["ConfigurationDataFileName"][key][0].b_value(std::string());
        config.add(name);
        std::string const path = dataDir + name + ".conf";
        config[name].setByFile(path);
        basics::WarnLoadingTrue(" Loading Config_FileAdresses File: " + path);
    }
}

void LoggersInitializing(int number)
{
    ConfigGroup const& logSetUp = config["LoggerInitialize"]["Logger"];
    // An empty directory is the working directory.
    std::string dir = logSetUp["Directory"].asString();
    if (!dir.empty() && dir.back() != '/')
        dir += "/";
    // One level only; an existing directory is fine, and any other failure shows as log files that
    // do not open.
    if (!dir.empty())
        mkdir(dir.c_str(), 0755);

    if (logSetUp["LogMain"].asBool())
        logger.add("Main", new LogFile(dir + "Velmor-" + std::to_string(number) + ".log", wm.getTimer()), true);
    else
        logger.add("Main", new LogDevNull(), true);

    if (logSetUp["Offline"].asBool() && !config["ServerInitialize"]["Server"]["OfflinePlaying"].asBool())
        logger.add("MainOff", new LogFile(dir + "Velmor-1.log.offline", wm.getTimer()), false);
    else
        logger.add("MainOff", new LogDevNull(), false);
}
