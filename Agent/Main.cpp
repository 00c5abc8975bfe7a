/*
 * Start-up is a chain of steps that share the global config and logger, so their order matters.
 * StartingUp runs the others: the configuration files fill config, the command line is applied on
 * top, and SettingsChecking judges the merged values. The log streams are set up only after that,
 * just before the agent cycle takes over. A bad argument, a refused setting or a failed connection
 * ends the run earlier.
 */
#include "Agent/Main.h"

#include <sys/stat.h>

#include <iostream>
#include <string>

#include "Agent/Connection.h"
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
    // A count of 2.9 loads the keys "1" and "2", as 3 <= 2.9 fails.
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
    // File names are appended directly, so "logs" becomes "logs/". The empty test comes first
    // because back() needs at least one character, and a lone "/" would mean the root directory.
    if (!dir.empty() && dir.back() != '/')
        dir += "/";
    // One level only; an existing directory is fine, and any other failure shows as log files that
    // do not open.
    if (!dir.empty())
        mkdir(dir.c_str(), 0755);

    // Both branches register "Main", so the stream exists whether or not logging is on.
    if (logSetUp["LogMain"].asBool())
        logger.add("Main", new LogFile(dir + "Velmor-" + std::to_string(number) + ".log", wm.getTimer()), true);
    else
        logger.add("Main", new LogDevNull(), true);

    // A replay gets the null stream even with Offline set, so it records nothing.
    if (logSetUp["Offline"].asBool() && !config["ServerInitialize"]["Server"]["OfflinePlaying"].asBool())
        logger.add("MainOff", new LogFile(dir + "Velmor-1.log.offline", wm.getTimer()), false);
    else
        logger.add("MainOff", new LogDevNull(), false);
}

namespace
{

// A whole number written in digits alone, from lowest to highest.
bool isWholeNumberIn(std::string const& text, int lowest, int highest)
{
    // At most nine digits keep the value within 999999999, so stoi cannot overflow a 32-bit int.
    // Signs, blanks and points are refused, while leading zeros pass: "0080" counts as 80.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    int const value = std::stoi(text);
    return value >= lowest && value <= highest;
}

bool isTeamName(std::string const& text)
{
    // The empty test is needed because find_first_not_of also gives npos for an empty text.
    return !text.empty() &&
           text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.") ==
               std::string::npos;
}

// The result is false in every case, so a caller can report and fail in one return statement.
bool refuse(std::string const& what, std::string const& value, std::string const& need, std::string const& where)
{
    // Standard error is used because the log streams are not registered yet.
    std::cerr << "velmor: " << what << " '" << value << "' cannot be used: " << need << " (" << where
              << " in Data/ConfigurationData/ServerInitialize.conf)" << std::endl;
    return false;
}

} // namespace

bool SettingsChecking()
{
    ConfigFile const& server = config["ServerInitialize"];
    // A replay opens no connection, so its port, number and team name go unchecked.
    if (server["Server"]["OfflinePlaying"].asBool())
        return true;
    std::string const port = server["Connection"]["Port"].asString();
    if (!isWholeNumberIn(port, 1, 65535))
        return refuse("port", port, "give a whole number from 1 to 65535", "--port, or Port");
    std::string const number = server["Public"]["UniformNum"].asString();
    if (!isWholeNumberIn(number, 1, 3))
        return refuse("uniform number", number, "give 1 (goalkeeper), 2 (defender) or 3 (attacker)",
                      "--number, or UniformNum");
    std::string const team = AgentModel::teamName();
    if (!isTeamName(team))
        return refuse("team name", team, "use letters, digits, '-', '_' or '.'", "--team, or TeamName");
    return true;
}

int StartingUp(int argc, char** argv)
{
    std::string const program = argc > 0 && argv[0] != nullptr ? argv[0] : "velmor";
    // Arguments are checked before any file is loaded, so help and a mistyped option are answered
    // without the configuration.
    ConfigFile::ArgumentsCheck const check = ConfigFile::checkArguments(argc, argv);
    if (check.kind == ConfigFile::ArgumentsCheck::Help)
    {
        ConfigFile().argumentsError(program);
        return 0;
    }
    if (check.kind != ConfigFile::ArgumentsCheck::Fine)
    {
        std::cerr << program << ": "
                  << (check.kind == ConfigFile::ArgumentsCheck::Unknown ? "unknown argument '"
                                                                        : "no value after the option '")
                  << check.argument << "'" << std::endl;
        ConfigFile().argumentsError(program);
        return 2;
    }

    ConfigInitializing();
    if (!config["ServerInitialize"].setByArguments(argc, argv, config["LoggerInitialize"]))
        return 2;
    // Checking follows both sources, so it sees the values left after the command line.
    if (!SettingsChecking())
        return 2;
    // The previous run's log and record stay as they were until a connection is made.
    if (!config["ServerInitialize"]["Server"]["OfflinePlaying"].asBool() && !Connection::instance()->init())
    {
        delete Connection::instance();
        return 1;
    }
    LoggersInitializing(1);
    am.run();
    return 0;
}
