// Window messages from scripts: (host-input (key ...) (key-down ...) (key-up ...)
// (char ...) (mouse-move ...) (click ...) (double-click ...) (right-click)) queues them with the other input;
// the host shows them to the window-message filters when it is idle or waits for
// input, in queue order.
#include "platform/host/desktop/desktop_control.h"
#include "platform/host/desktop/message_filters.h"
#include "platform/host/host_control.h"
#include "platform/host/input/input.h"
#include "platform/host/scripting/scripting.h"

namespace {

enum Modifier : int { Shift = 1, Ctrl = 2, Alt = 4 };
// A (key-down) key, which stays down until its (key-up).
constexpr int StaysDown = 8;

constexpr int KeyEscape = 0x1B;

bool IsInteger(const ResBuf* item) { return item && (item->type == RTSHORT || item->type == RTLONG); }

int IntegerOf(const ResBuf* item) { return item->type == RTSHORT ? item->value.integer : item->value.longInt; }

// Modifier words after the event's numbers: "shift", "ctrl", "alt".
bool ReadModifiers(const ResBuf* at, int& modifiers) {
  modifiers = 0;
  for (; at; at = at->next) {
    if (at->type != RTSTR) return false;
    HostString word = HostLower(at->value.string);
    if (word == HostFromUtf8("shift")) modifiers |= Shift;
    else if (word == HostFromUtf8("ctrl")) modifiers |= Ctrl;
    else if (word == HostFromUtf8("alt")) modifiers |= Alt;
    else return false;
  }
  return true;
}

void Queue(unsigned message, int wParam, int modifiers, int x = 0, int y = 0) {
  InputEvent event{InputKind::Message};
  event.code = static_cast<int>(message);
  event.wParam = wParam;
  event.lParam = modifiers;
  event.point[0] = x;
  event.point[1] = y;
  HostQueueInput(event);
}

// (key CODE ["shift"] ["ctrl"] ["alt"]): a key press with a virtual-key code. Esc
// is the one event (cancel) queues: a window message and the user's break at once.
bool QueueKey(const ResBuf* a) {
  int modifiers = 0;
  if (!IsInteger(a) || !ReadModifiers(a->next, modifiers)) return false;
  if (IntegerOf(a) == KeyEscape) {
    InputEvent esc{InputKind::UserBreak};
    esc.lParam = modifiers;
    HostQueueInput(esc);
    return true;
  }
  Queue(win::WM_KEYDOWN, IntegerOf(a), modifiers);
  return true;
}

// (key-down CODE) ... (key-up CODE): a key held across the events between, as a
// user holds Shift while picking; the module's reading of the modifier keys held
// (Shift, Ctrl, Alt) is measured that way. Only the key's own messages are sent.
bool QueueKeyHold(unsigned message, const ResBuf* a) {
  if (!IsInteger(a) || a->next) return false;
  Queue(message, IntegerOf(a), message == win::WM_KEYDOWN ? StaysDown : 0);
  return true;
}

void DeliverKeyHold(unsigned message, int key) {
  win::HostSetKeyState(key, message == win::WM_KEYDOWN);
  win::WindowMessage posted;
  posted.window = win::GetActiveWindow();
  posted.point = win::GetCursorPos();
  posted.message = message;
  posted.wParam = static_cast<unsigned>(key);
  win::HostPostMessage(posted);
}

// (char "a"): a character message of the text's first character.
bool QueueChar(const ResBuf* a) {
  if (!a || a->type != RTSTR || !a->value.string || !a->value.string[0] || a->next) return false;
  Queue(win::WM_CHAR, static_cast<std::make_unsigned_t<ACHAR>>(a->value.string[0]), 0);
  return true;
}

// (mouse-move px py), (click px py ...), (double-click px py ...): drawing-view pixels.
bool QueueMouse(unsigned message, const ResBuf* a) {
  int modifiers = 0;
  if (!IsInteger(a) || !IsInteger(a->next) || !ReadModifiers(a->next->next, modifiers)) return false;
  Queue(message, 0, modifiers, IntegerOf(a), IntegerOf(a->next));
  return true;
}

// Answers the character the event types that no filter consumed (0 for none).
unsigned Deliver(const InputEvent& event) {
  bool shift = event.lParam & Shift, ctrl = event.lParam & Ctrl, alt = event.lParam & Alt;
  int x = static_cast<int>(event.point[0]), y = static_cast<int>(event.point[1]);
  unsigned typed = 0;
  switch (static_cast<unsigned>(event.code)) {
    case win::WM_KEYDOWN:
      if (event.lParam & StaysDown)
        DeliverKeyHold(win::WM_KEYDOWN, event.wParam);
      else
        win::HostPressKey(event.wParam, shift, ctrl, alt, &typed);
      break;
    case win::WM_KEYUP: DeliverKeyHold(win::WM_KEYUP, event.wParam); break;
    case win::WM_CHAR:
      if (!win::HostPostChar(static_cast<unsigned>(event.wParam))) typed = static_cast<unsigned>(event.wParam);
      break;
    case win::WM_MOUSEMOVE: win::HostMouseMessage(win::WM_MOUSEMOVE, x, y, shift, ctrl); break;
    default:
      // The mouse gets to the point before its button goes down.
      win::HostMouseMessage(win::WM_MOUSEMOVE, x, y);
      win::HostMouseMessage(static_cast<unsigned>(event.code), x, y, shift, ctrl);
      break;
  }
  return typed;
}

// The right button at the cursor, as the drawing view sees it.
void DeliverRightClick() {
  win::WindowPoint at = win::GetCursorPos();
  win::ScreenToClient(acedGetAcadDwgView(), at);
  win::HostMouseMessage(win::WM_RBUTTONDOWN, at.x, at.y);
}

const bool messageEvents = [] {
  HostRegisterScriptEvent("key", QueueKey);
  HostRegisterScriptEvent("key-down", [](const ResBuf* a) { return QueueKeyHold(win::WM_KEYDOWN, a); });
  HostRegisterScriptEvent("key-up", [](const ResBuf* a) { return QueueKeyHold(win::WM_KEYUP, a); });
  HostRegisterScriptEvent("char", QueueChar);
  HostRegisterScriptEvent("mouse-move", [](const ResBuf* a) { return QueueMouse(win::WM_MOUSEMOVE, a); });
  HostRegisterScriptEvent("click", [](const ResBuf* a) { return QueueMouse(win::WM_LBUTTONDOWN, a); });
  HostRegisterScriptEvent("double-click", [](const ResBuf* a) { return QueueMouse(win::WM_LBUTTONDBLCLK, a); });
  // (right-click): answers an input call, and the filters see the button first;
  // when nothing waits for input it is a window message alone.
  HostRegisterScriptEvent("right-click", [](const ResBuf* a) {
    if (a) return false;
    HostQueueInput(InputEvent{InputKind::RightClick});
    return true;
  });
  return true;
}();

}  // namespace

unsigned HostDeliverMessageEvent(const InputEvent& event) {
  if (event.kind == InputKind::RightClick) DeliverRightClick();
  if (event.kind == InputKind::UserBreak) {
    bool shift = event.lParam & Shift, ctrl = event.lParam & Ctrl, alt = event.lParam & Alt;
    return win::HostPressKey(KeyEscape, shift, ctrl, alt) ? 0 : KeyEscape;
  }
  return event.kind == InputKind::Message ? Deliver(event) : 0;
}
