#pragma once

#include <string>
#include <vector>

#include "platform/host/text.h"

// The progress meter of the host's status bar. The stand-in records each call.
HOST_API int acedSetStatusBarProgressMeter(HostStringView label, int minPos, int maxPos);
HOST_API int acedSetStatusBarProgressMeterPos(int pos);
HOST_API void acedRestoreStatusBar();

// Host side: the calls since the last take, each as "meter LABEL MIN MAX",
// "position POS" or "restore" (UTF-8); (host-recorded "progress") answers them
// as a list of these texts.
HOST_API std::vector<std::string> HostTakeProgressCalls();
