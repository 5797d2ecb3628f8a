#pragma once

#include <cstdint>

#include "platform/host/desktop/windows.h"

// Window messages of the host's main thread, and the filters that see each one
// before the host processes it.
namespace win {

enum : unsigned {
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
};

// The button and modifier state a mouse message carries in wParam.
enum : unsigned { MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08 };

// Virtual-key codes the stand-in itself needs.
enum : int { VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12 };

struct WindowMessage {
  WindowHandle window = nullptr;  // the window the message is for
  unsigned message = 0;
  std::uintptr_t wParam = 0;  // key: virtual-key code; character: its code; mouse: MK_ state
  std::intptr_t lParam = 0;   // mouse: client x in the low 16 bits, client y in the high 16 bits
  WindowPoint point;          // the cursor in screen coordinates when the message was posted
};

// A filter answers true when it consumed the message: the host then neither
// processes it nor shows it to later filters.
using WindowMessageFilter = bool (*)(const WindowMessage& message);

// Posts a message to a window; the stand-in shows it to the filters at once.
HOST_API bool PostMessage(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

// A key's state: negative (bits 0x8000 and 0x80 set) while it is held down.
HOST_API short GetKeyState(int key);

}  // namespace win

// Host calls (aced..., adsw_...) are global like every host call; the rest of the desktop is in win::.

// Filters see messages in the order they were registered; a filter already
// registered is not added again. False when the host refuses.
HOST_API bool acedRegisterFilterWinMsg(win::WindowMessageFilter filter);
HOST_API bool acedRemoveFilterWinMsg(win::WindowMessageFilter filter);
