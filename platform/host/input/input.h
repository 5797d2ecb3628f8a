#pragma once

#include "platform/host/resbuf.h"

// Whether the user pressed Esc: a queued user break (host_control.h holds the
// input queue) is taken and answers 1.
HOST_API int acedUsrBrk();
