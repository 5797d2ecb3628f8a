/*
 * Counts nested starts per thread, and only the first start answers S_OK.
 */
#include "platform/host/automation/com_runtime.h"

namespace {
thread_local int depth = 0;
}

HRESULT CoInitialize(void*) { return depth++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  if (depth > 0) --depth;
}

int CoInitializeDepth() { return depth; }
