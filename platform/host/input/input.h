#pragma once

#include "platform/host/resbuf.h"

// Whether the user pressed Esc: the first queued Esc (host_control.h holds the
// input queue) is taken and answers 1 unless a window-message filter consumes its
// key. The window messages queued before it are pumped first; the input events
// before it stay queued.
HOST_API int acedUsrBrk();
