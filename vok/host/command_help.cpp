/*
 * Always answers -1, so no command is found in the help index.
 */
#include "vok/host/command_help.h"

int ShowCommandHelp(HostStringView) { return -1; }
