#ifndef VELMOR_AGENT_MAIN_H
#define VELMOR_AGENT_MAIN_H

#include "Utilities/Config.h"

// The process-wide configuration handle of start-up.
extern Config config;

// Loads the configuration index ./Data/ConfigurationData/Config_FileAddresses.conf and every
// configuration file it lists, printing one status line per listed file.
void ConfigInitializing();

#endif
