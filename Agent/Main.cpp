#include "Agent/Main.h"

#include <string>

#include "Utilities/Basics.h"
#include "Utilities/Str.h"

Config config;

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
