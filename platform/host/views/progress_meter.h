#pragma once

#include "platform/host/text.h"

// The progress meter of the host's status bar. The stand-in records each call.
HOST_API int acedSetStatusBarProgressMeter(HostStringView label, int minPos, int maxPos);
HOST_API int acedSetStatusBarProgressMeterPos(int pos);
HOST_API void acedRestoreStatusBar();
