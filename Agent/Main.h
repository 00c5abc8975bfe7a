#ifndef VELMOR_AGENT_MAIN_H
#define VELMOR_AGENT_MAIN_H

#include "Agent/AgentModel.h"
#include "Utilities/Config.h"
#include "Utilities/Logger.h"
#include "World/WorldModel.h"

// The process-wide objects of start-up, built in this order before main: the configuration and log
// handles, a world model whose clock only time-stamps the log lines, and the agent.
extern Config config;
extern Logger logger;
extern WorldModel wm;
extern AgentModel am;

// Loads the configuration index ./Data/ConfigurationData/Config_FileAddresses.conf and every
// configuration file it lists, printing one status line per listed file.
void ConfigInitializing();

// Creates the log directory and registers the streams "Main" (the debug log, Velmor-<number>.log) and
// "MainOff" (the record of received messages, Velmor-1.log.offline), each as a file or as a null stream.
void LoggersInitializing(int number);

// Checks what start-up is about to use: online the port (a whole number from 1 to 65535), the uniform
// number (1, 2 or 3) and the team name (letters, digits, '-', '_' or '.', at least one), which goes into the
// init message as it stands. False, after a line on standard error naming the value, when one cannot be used.
bool SettingsChecking();

// The player's start-up: command line, configuration, checks, connection, logs, agent cycle. Returns the
// process's exit status: 0 after help, a replay or a game the server ended; 1 when the connection
// cannot be made; 2 for a command line or setting that cannot be used.
int StartingUp(int argc, char** argv);

#endif
