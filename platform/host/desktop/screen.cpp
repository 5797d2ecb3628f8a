/*
 * Provides one screen device context, the address of a file-scope int. GetDeviceCaps reports its
 * resolution as 96 dpi until HostSetScreenDpi sets other values; any other context or index
 * answers 0.
 */
#include "platform/host/desktop/screen.h"

#include "platform/host/desktop/desktop_control.h"

namespace win {

namespace {

int dpiX = 96;
int dpiY = 96;
int screen;  // its address stands for the screen's device context

}  // namespace

void* GetDC(void*) { return &screen; }

int ReleaseDC(void*, void* dc) { return dc == &screen ? 1 : 0; }

int GetDeviceCaps(void* dc, int index) {
  if (dc != &screen) return 0;
  if (index == LOGPIXELSX) return dpiX;
  if (index == LOGPIXELSY) return dpiY;
  return 0;
}

void HostSetScreenDpi(int horizontal, int vertical) {
  dpiX = horizontal;
  dpiY = vertical;
}

}  // namespace win
