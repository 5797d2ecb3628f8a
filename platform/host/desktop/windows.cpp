/*
 * Holds the desktop as a tree of owned windows, with each handle the address of its DesktopWindow
 * and all windows in one list in creation order. Public calls check a handle against that list
 * first, so a destroyed or unknown handle fails or answers empty. One Desktop holds the active
 * window, the caret, the cursor and the host's frame, view, command line and foreign window.
 * HostCreateDesktop builds that state and HostResetDesktop clears it. Children keep creation
 * order, which is the order GetFirstChild and GetNextSibling walk.
 */
#include "platform/host/desktop/windows.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/host/desktop/desktop_control.h"

namespace win {

struct DesktopWindow {
  HostString className;
  HostString text;
  WindowRect rect;
  DesktopWindow* parent = nullptr;
  // These point into Desktop::windows, which owns them; Destroy removes a window from its parent's
  // list.
  std::vector<DesktopWindow*> children;
};

namespace {

struct Desktop {
  std::vector<std::unique_ptr<DesktopWindow>> windows;  // in the order they were made
  WindowHandle active = nullptr;
  WindowHandle caretWindow = nullptr;
  WindowPoint caret;
  WindowPoint cursor;
  // Every SetCursorPos appends here; HostSetCursor moves the cursor without a record.
  std::vector<WindowPoint> cursorMoves;
  WindowHandle mainFrame = nullptr;
  WindowHandle drawingView = nullptr;
  WindowHandle commandLine = nullptr;
  WindowHandle foreign = nullptr;
};

Desktop& State() {
  static Desktop desktop;
  return desktop;
}

// Public calls check here before dereferencing a handle, because a destroyed window's address is
// no longer in the list.
bool Known(WindowHandle window) {
  if (!window) return false;
  const auto& all = State().windows;
  return std::any_of(all.begin(), all.end(), [window](const auto& w) { return w.get() == window; });
}

// Siblings of a window: its parent's children, or the top-level windows.
std::vector<DesktopWindow*> Siblings(WindowHandle window) {
  // Answers a copy, so the caller's search does not depend on the tree staying unchanged.
  if (window->parent) return window->parent->children;
  std::vector<DesktopWindow*> top;
  for (const auto& w : State().windows)
    if (!w->parent) top.push_back(w.get());
  return top;
}

void Forget(WindowHandle window) {
  Desktop& d = State();
  // Clears every desktop reference to the window; the caret position is left as it is.
  for (WindowHandle* handle : {&d.active, &d.caretWindow, &d.mainFrame, &d.drawingView, &d.commandLine, &d.foreign})
    if (*handle == window) *handle = nullptr;
}

void Destroy(WindowHandle window) {
  while (!window->children.empty()) Destroy(window->children.back());
  if (window->parent) std::erase(window->parent->children, window);
  Forget(window);
  // The window is freed last, after every reference to it is gone.
  std::erase_if(State().windows, [window](const auto& w) { return w.get() == window; });
}

}  // namespace

WindowHandle CreateDesktopWindow(HostStringView className, HostStringView text, WindowHandle parent,
                                 const WindowRect& rect) {
  // A null parent makes a top-level window; an unknown parent answers null and nothing is made.
  if (parent && !Known(parent)) return nullptr;
  auto window = std::make_unique<DesktopWindow>();
  window->className = HostString(className);
  window->text = HostString(text);
  window->rect = rect;
  window->parent = parent;
  WindowHandle handle = window.get();
  if (parent) parent->children.push_back(handle);
  State().windows.push_back(std::move(window));
  return handle;
}

void DestroyDesktopWindow(WindowHandle window) {
  if (Known(window)) Destroy(window);
}

bool IsWindow(WindowHandle window) { return Known(window); }

WindowHandle FindTopLevelWindow(HostStringView title) {
  for (const auto& w : State().windows)
    if (!w->parent && w->text == title) return w.get();
  return nullptr;
}

WindowHandle GetParentWindow(WindowHandle window) { return Known(window) ? window->parent : nullptr; }

WindowHandle GetFirstChild(WindowHandle window) {
  return Known(window) && !window->children.empty() ? window->children.front() : nullptr;
}

WindowHandle GetNextSibling(WindowHandle window) {
  if (!Known(window)) return nullptr;
  std::vector<DesktopWindow*> siblings = Siblings(window);
  auto at = std::find(siblings.begin(), siblings.end(), window);
  // The window is known, so find succeeds; for the last sibling, at + 1 is the end.
  return at + 1 < siblings.end() ? *(at + 1) : nullptr;
}

HostString GetWindowText(WindowHandle window) { return Known(window) ? window->text : HostString(); }

bool SetWindowText(WindowHandle window, HostStringView text) {
  if (!Known(window)) return false;
  window->text = HostString(text);
  return true;
}

HostString GetWindowClass(WindowHandle window) { return Known(window) ? window->className : HostString(); }

bool GetWindowRect(WindowHandle window, WindowRect& rect) {
  if (!Known(window)) return false;
  rect = window->rect;
  return true;
}

bool GetClientRect(WindowHandle window, WindowRect& rect) {
  if (!Known(window)) return false;
  // The client rect is the size at the origin: a window at (8, 64, 808, 664) gives (0, 0, 800,
  // 600).
  rect = {0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
  return true;
}

bool ClientToScreen(WindowHandle window, WindowPoint& point) {
  if (!Known(window)) return false;
  point.x += window->rect.left;
  point.y += window->rect.top;
  return true;
}

bool ScreenToClient(WindowHandle window, WindowPoint& point) {
  if (!Known(window)) return false;
  point.x -= window->rect.left;
  point.y -= window->rect.top;
  return true;
}

bool MoveDesktopWindow(WindowHandle window, const WindowRect& rect) {
  if (!Known(window)) return false;
  window->rect = rect;
  return true;
}

WindowHandle GetActiveWindow() { return State().active; }

bool SetActiveWindow(WindowHandle window) {
  if (window && !Known(window)) return false;
  State().active = window;
  return true;
}

int EditCharFromPos(WindowHandle edit, WindowPoint point) {
  // Only windows of class "Edit", compared without case, answer; any other window answers -1.
  if (!Known(edit) || !HostEqualNoCase(edit->className, HostFromUtf8("Edit"))) return -1;
  // Negative x counts as 0, a point at or past a character's middle gives the boundary after it,
  // and the index never exceeds the text length.
  int index = (std::max(point.x, 0) + EditCharWidth / 2) / EditCharWidth;
  return std::min(index, static_cast<int>(edit->text.size()));
}

bool GetCaretPos(WindowPoint& point) {
  if (!State().caretWindow) return false;
  point = State().caret;
  return true;
}

WindowHandle GetCaretWindow() { return State().caretWindow; }

bool SetCursorPos(int x, int y) {
  State().cursor = {x, y};
  State().cursorMoves.push_back({x, y});
  return true;
}

WindowPoint GetCursorPos() { return State().cursor; }

void HostSetCursor(WindowPoint screen) { State().cursor = screen; }

WindowHandle HostForeignWindow() { return State().foreign; }

void HostCreateDesktop(int viewWidth, int viewHeight) {
  // Resetting first frees every earlier window, so old handles become unknown.
  HostResetDesktop();
  Desktop& d = State();
  // The drawing view sits inside the main frame above the command line.
  constexpr int margin = 8, top = 64, commandHeight = 120;
  // An 800 by 600 view gives a frame 816 wide and 64 + 600 + 8 + 120 + 8 = 800 tall; the view
  // spans (8, 64) to (808, 664).
  int width = viewWidth + 2 * margin, height = top + viewHeight + margin + commandHeight + margin;
  d.mainFrame = CreateDesktopWindow(HostFromUtf8("AfxFrame"), HostFromUtf8("cadhost"), nullptr, {0, 0, width, height});
  d.drawingView = CreateDesktopWindow(HostFromUtf8("AfxView"), HostFromUtf8("Drawing"), d.mainFrame,
                                      {margin, top, margin + viewWidth, top + viewHeight});
  // For that view the command line spans (8, 672) to (808, 792).
  int commandTop = top + viewHeight + margin;
  d.commandLine = CreateDesktopWindow(HostFromUtf8("AfxControlBar"), HostFromUtf8("Command Line"), d.mainFrame,
                                      {margin, commandTop, width - margin, commandTop + commandHeight});
  // A top-level window just right of the frame, from x 816 to 1216; it is not made active.
  d.foreign = CreateDesktopWindow(HostFromUtf8("OtherFrame"), HostFromUtf8("Other program"), nullptr,
                                  {width, 0, width + 400, 300});
  d.active = d.mainFrame;
}

// Replacing the state frees every window at once, and any handle held elsewhere becomes unknown.
void HostResetDesktop() { State() = Desktop(); }

bool HostPlaceCaret(WindowHandle edit, int index) {
  // A zero point only tests that edit is a known Edit window; index may equal the text length,
  // which puts the caret after the last character.
  if (EditCharFromPos(edit, {}) < 0 || index < 0 || index > static_cast<int>(edit->text.size())) return false;
  State().caretWindow = edit;
  // Caret x is index * EditCharWidth, so EditCharFromPos at the caret gives index back.
  State().caret = {index * EditCharWidth, 0};
  return true;
}

std::vector<WindowPoint> HostTakeCursorMoves() { return std::exchange(State().cursorMoves, {}); }

}  // namespace win

// These answer null before HostCreateDesktop, after a reset, or once their window is destroyed.
win::WindowHandle adsw_acadMainWnd() { return win::State().mainFrame; }
win::WindowHandle acedGetAcadDwgView() { return win::State().drawingView; }
win::WindowHandle acedGetAcadDockCmdLine() { return win::State().commandLine; }
