/*
 * Shows each window message to the registered filters in registration order until one consumes it,
 * and keeps the set of held keys that GetKeyState reads. HostPressKey and HostMouseMessage hold
 * the requested modifiers for one input, address the active window or the drawing view, and post
 * through HostPostMessage. A key press posts key down, then a character unless a filter consumed
 * the key down, then key up. The refuse flag only stops new registrations; registered filters keep
 * seeing messages.
 */
#include "platform/host/desktop/message_filters.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/host/desktop/desktop_control.h"

namespace win {

namespace {

struct FilterState {
  std::vector<WindowMessageFilter> filters;  // in registration order
  std::set<int> keysDown;
  bool refuse = false;
};

FilterState& State() {
  static FilterState state;
  return state;
}

bool Registered(WindowMessageFilter filter) {
  const auto& filters = State().filters;
  return std::find(filters.begin(), filters.end(), filter) != filters.end();
}

// Holds the given modifiers for the length of one input and restores them after.
class HeldModifiers {
 public:
  HeldModifiers(bool shift, bool ctrl, bool alt) {
    Hold(VK_SHIFT, shift);
    Hold(VK_CONTROL, ctrl);
    Hold(VK_MENU, alt);
  }
  ~HeldModifiers() {
    for (int key : pressed_) HostSetKeyState(key, false);
  }

 private:
  void Hold(int key, bool down) {
    // A modifier that is already down, as after a key-down event, is not pressed again, and the
    // destructor does not release it, so the outer hold survives this input.
    if (!down || GetKeyState(key) < 0) return;
    HostSetKeyState(key, true);
    pressed_.push_back(key);
  }
  std::vector<int> pressed_;
};

}  // namespace

unsigned HostKeyCharacter(int key, bool shift, bool ctrl) {
  // Ctrl wins over Shift: Ctrl with 'C' (0x43) answers 0x43 - 0x41 + 1 = 3; Shift gives the
  // capital, and no modifier gives the small letter.
  if (key >= 'A' && key <= 'Z') return ctrl ? key - 'A' + 1 : shift ? key : key - 'A' + 'a';
  if (key >= '0' && key <= '9') return key;
  // This range maps onto the digits: 0x65 answers '5'.
  if (key >= 0x60 && key <= 0x69) return key - 0x60 + '0';
  switch (key) {
    case 0x08: case 0x09: case 0x0D: case 0x1B: case 0x20: return key;
    case 0x6D: case 0xBD: return '-';
    case 0x6E: case 0xBE: return '.';
    // Any other key types no character.
    default: return 0;
  }
}

bool PostMessage(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  // A handle not on the desktop fails; otherwise filters see the message at once, with the present
  // cursor position.
  if (!IsWindow(window)) return false;
  WindowMessage posted;
  posted.window = window;
  posted.message = message;
  posted.wParam = wParam;
  posted.lParam = lParam;
  posted.point = GetCursorPos();
  HostPostMessage(posted);
  return true;
}

// Only "held or not" is kept; 0xFF80 is a negative short, so callers test for < 0.
short GetKeyState(int key) { return State().keysDown.contains(key) ? static_cast<short>(0xFF80) : 0; }

void HostRefuseMessageFilters(bool refuse) { State().refuse = refuse; }

int HostMessageFilterCount() { return static_cast<int>(State().filters.size()); }

void HostSetKeyState(int key, bool down) {
  if (down)
    State().keysDown.insert(key);
  else
    State().keysDown.erase(key);
}

bool HostPostMessage(const WindowMessage& message) {
  // A filter may remove itself or another while it runs: a removed one is not called.
  const std::vector<WindowMessageFilter> snapshot = State().filters;
  for (WindowMessageFilter filter : snapshot)
    if (Registered(filter) && filter(message)) return true;
  return false;
}

bool HostPressKey(int key, bool shift, bool ctrl, bool alt, unsigned* typed) {
  HeldModifiers held(shift, ctrl, alt);
  WindowMessage message;
  message.window = GetActiveWindow();
  message.point = GetCursorPos();
  message.message = WM_KEYDOWN;
  message.wParam = static_cast<unsigned>(key);
  // The key is down while filters see its key down, so GetKeyState on it is negative inside a
  // filter.
  HostSetKeyState(key, true);
  bool consumed = HostPostMessage(message);
  // The character follows the modifiers held now, those of an earlier key down too.
  unsigned character =
      GetKeyState(VK_MENU) < 0 ? 0 : HostKeyCharacter(key, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
  // A character goes out only if no filter consumed the key down; if a filter consumes the
  // character too, typed stays 0.
  if (!consumed && character) consumed = HostPostChar(character);
  if (typed) *typed = consumed ? 0 : character;
  // Key up is always posted, and whether it is consumed does not change the answer.
  HostSetKeyState(key, false);
  message.message = WM_KEYUP;
  HostPostMessage(message);
  return consumed;
}

bool HostPostChar(unsigned character) {
  WindowMessage message;
  message.window = GetActiveWindow();
  message.point = GetCursorPos();
  message.message = WM_CHAR;
  message.wParam = character;
  return HostPostMessage(message);
}

bool HostMouseMessage(unsigned message, int x, int y, bool shift, bool ctrl) {
  HeldModifiers held(shift, ctrl, false);
  WindowHandle view = acedGetAcadDwgView();
  WindowPoint screen{x, y};
  ClientToScreen(view, screen);
  HostSetCursor(screen);
  WindowMessage posted;
  posted.window = view;
  posted.message = message;
  posted.point = screen;
  // Client x and y are each cut to 16 bits and packed: (10, 20) gives 0x0014000A.
  posted.lParam = static_cast<std::intptr_t>((x & 0xFFFF) | ((y & 0xFFFF) << 16));
  // A move carries no button bit; every message other than right-button down carries MK_LBUTTON,
  // double-click included.
  unsigned state = message == WM_RBUTTONDOWN ? MK_RBUTTON : message == WM_MOUSEMOVE ? 0u : unsigned(MK_LBUTTON);
  if (GetKeyState(VK_SHIFT) < 0) state |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) state |= MK_CONTROL;
  posted.wParam = state;
  return HostPostMessage(posted);
}

// Drops filters, held keys and the refuse flag together.
void HostResetMessageFilters() { State() = FilterState(); }

}  // namespace win

bool acedRegisterFilterWinMsg(win::WindowMessageFilter filter) {
  // While refusing, answers false and registers nothing.
  if (!filter || win::State().refuse) return false;
  // A filter that is already registered answers true and keeps its first place.
  if (!win::Registered(filter)) win::State().filters.push_back(filter);
  return true;
}

bool acedRemoveFilterWinMsg(win::WindowMessageFilter filter) {
  if (!win::Registered(filter)) return false;
  std::erase(win::State().filters, filter);
  return true;
}
