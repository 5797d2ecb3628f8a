// The host-... functions with which tests and scripts set up windows from LISP.
#include "platform/host/desktop/desktop_control.h"
#include "platform/host/desktop/windows.h"
#include "platform/host/scripting/host_functions.h"
#include "platform/host/scripting/scripting.h"
#include "platform/host/scripting/test_functions.h"

namespace {

ResBuf* True() { return acutNewRb(RTT); }

bool IsText(const ResBuf* item) { return item && item->type == RTSTR && item->value.string; }

// A window by its text: a top-level window first, then any window, in the order made.
win::WindowHandle FindAnyWindow(win::WindowHandle from, HostStringView text) {
  for (win::WindowHandle w = from; w; w = win::GetNextSibling(w)) {
    if (win::GetWindowText(w) == text) return w;
    if (win::WindowHandle found = FindAnyWindow(win::GetFirstChild(w), text)) return found;
  }
  return nullptr;
}

win::WindowHandle WindowNamed(HostStringView text) {
  if (win::WindowHandle top = win::FindTopLevelWindow(text)) return top;
  return FindAnyWindow(adsw_acadMainWnd() ? adsw_acadMainWnd() : win::HostForeignWindow(), text);
}

win::WindowHandle NthChild(win::WindowHandle parent, int n) {
  win::WindowHandle child = win::GetFirstChild(parent);
  while (child && n-- > 0) child = win::GetNextSibling(child);
  return child;
}

// "cursor": the positions the program moved the mouse cursor to, as (x y) screen points.
const bool cursorRecorder = [] {
  HostRegisterRecorder("cursor", [] {
    ChainBuilder chain;
    for (win::WindowPoint p : win::HostTakeCursorMoves()) {
      chain.OpenList();
      chain.AddLong(p.x);
      chain.AddLong(p.y);
      chain.CloseList();
    }
    return chain.Release();
  });
  return true;
}();

}  // namespace

void DefineWindowTestFunctions() {
  // (host-window TITLE (CLASS TEXT) ...): a top-level window of another program with
  // child controls in that order.
  DefineHostFunction(HostFromUtf8("host-window"), [](const ResBuf* args) -> ResBuf* {
    if (!IsText(args)) return nullptr;
    win::WindowHandle window =
        win::CreateDesktopWindow(HostFromUtf8("Dialog"), args->value.string, nullptr, {0, 0, 400, 300});
    for (const ResBuf* item = args->next; item; item = item->next) {
      if (item->type != RTLB || !IsText(item->next) || !IsText(item->next->next)) continue;
      win::CreateDesktopWindow(item->next->value.string, item->next->next->value.string, window);
    }
    return True();
  });
  // (host-caret TITLE CHILD INDEX): puts the caret into the CHILD-th control (from 0)
  // of the top-level window TITLE after INDEX text units.
  DefineHostFunction(HostFromUtf8("host-caret"), [](const ResBuf* args) -> ResBuf* {
    if (!IsText(args) || !args->next || args->next->type != RTSHORT || !args->next->next ||
        args->next->next->type != RTSHORT)
      return nullptr;
    win::WindowHandle edit = NthChild(win::FindTopLevelWindow(args->value.string), args->next->value.integer);
    return win::HostPlaceCaret(edit, args->next->next->value.integer) ? True() : nullptr;
  });
  // (host-activate-window TEXT): makes the window of that text active; nil: none.
  DefineHostFunction(HostFromUtf8("host-activate-window"), [](const ResBuf* args) -> ResBuf* {
    if (!args || args->type == RTNIL) {
      win::SetActiveWindow(nullptr);
      return True();
    }
    if (!IsText(args)) return nullptr;
    win::WindowHandle window = WindowNamed(args->value.string);
    return window && win::SetActiveWindow(window) ? True() : nullptr;
  });
}
