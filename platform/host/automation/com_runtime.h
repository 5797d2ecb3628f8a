#pragma once

#include "platform/host/automation/status.h"
#include "platform/host/export.h"

// The component runtime's start and end on the calling thread. Calls nest: the
// first answers S_OK, later ones S_FALSE, and each must be balanced by an end.
HOST_API HRESULT CoInitialize(void* reserved);
HOST_API void CoUninitialize();
// How many starts on this thread are not yet balanced (for tests).
HOST_API int CoInitializeDepth();
