#pragma once

#include <cstdint>

#include "platform/win/desktop/windows.h"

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

// Host side.
// Whether registrations are refused (for tests of the refusal path).
HOST_API void HostRefuseMessageFilters(bool refuse);
HOST_API int HostMessageFilterCount();
HOST_API void HostSetKeyState(int key, bool down);
// Shows a message to the filters in order until one consumes it; answers whether
// one did.
HOST_API bool HostPostMessage(const WindowMessage& message);
// A key press on the active window with the given modifiers held: key down, then
// (unless consumed) the key's character when it has one, then key up. Answers
// whether the key down or its character was consumed.
HOST_API bool HostPressKey(int key, bool shift = false, bool ctrl = false, bool alt = false);
// The character a key gives on a US keyboard, 0 for none.
HOST_API unsigned HostKeyCharacter(int key, bool shift, bool ctrl);
// A character message on the active window.
HOST_API bool HostPostChar(unsigned character);
// Mouse messages on the drawing view at a client pixel; the cursor moves there
// first. A button message carries the held modifiers in its state.
HOST_API bool HostMouseMessage(unsigned message, int x, int y, bool shift = false, bool ctrl = false);
// Forgets every filter, key state and the refusal.
HOST_API void HostResetMessageFilters();

}  // namespace win

// Host calls (aced..., adsw_...) are global like every host call; the rest of the desktop is in win::.

// Filters see messages in the order they were registered; a filter already
// registered is not added again. False when the host refuses.
HOST_API bool acedRegisterFilterWinMsg(win::WindowMessageFilter filter);
HOST_API bool acedRemoveFilterWinMsg(win::WindowMessageFilter filter);
