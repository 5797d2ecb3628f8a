#pragma once

#include "platform/host/resbuf.h"

// Whether the user pressed Esc: the window messages queued before it are pumped,
// then a queued user break (host_control.h holds the input queue) is taken and
// answers 1.
HOST_API int acedUsrBrk();
