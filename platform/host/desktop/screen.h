#pragma once

#include "platform/host/export.h"

// The screen's device capabilities: its resolution in dots per inch, 96 on both
// axes unless a test sets another.
namespace win {

enum : int { LOGPIXELSX = 88, LOGPIXELSY = 90 };

// The screen's device context; the stand-in has one screen and ignores the window.
HOST_API void* GetDC(void* window);
HOST_API int ReleaseDC(void* window, void* dc);
HOST_API int GetDeviceCaps(void* dc, int index);

}  // namespace win
