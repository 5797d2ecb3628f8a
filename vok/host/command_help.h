#pragma once

#include "platform/host/text.h"

// -1 when the command is not in the help index; 1 when the help viewer opened the topic; 0 when it did not.
int ShowCommandHelp(HostStringView command);
