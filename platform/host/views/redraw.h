#pragma once

#include "platform/host/resbuf.h"

// Redraws an entity, or the whole view without one: mode 1 draw, 2 hide,
// 3 highlight, 4 remove the highlight. The stand-in draws nothing; it records
// each call for the recorder "redraw".
HOST_API int acedRedraw(const AdsName* entity, int mode);
