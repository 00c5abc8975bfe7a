/*
 * Starts the shared state with no previous command and no landmark pair.
 */
#include "Agent/Share.h"

Command* Share::lastCommand = nullptr;
bool Share::bodyDir = false;
