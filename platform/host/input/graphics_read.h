#pragma once

#include "platform/host/resbuf.h"

// Reads one input event as the host's graphics screen sees it. track bit 1:
// cursor motion is reported. The event's type goes to type and its value to
// result: 5 cursor motion (RT3DPOINT, UCS), 3 a pick (RT3DPOINT), 2 a key
// (RTSHORT, its character code), 6 a buttons-menu item and 11 an auxiliary-menu
// item (RTSHORT, the item's number). Key presses pass the window-message filters
// first; a key a filter consumed, a key without a character and motion while not
// tracked are not answered. RTNORM, or RTCAN when the user cancelled (in a batch
// run an empty queue cancels).
HOST_API int acedGrRead(int track, int* type, ResBuf* result);
