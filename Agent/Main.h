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

#endif
