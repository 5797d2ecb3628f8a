#pragma once

#include "platform/host/text.h"

// The desktop's windows: a tree of windows, each with a class name, a window text
// (its title, or a control's text) and a screen rectangle; children are kept in
// the order they were made. Every call checks its handle: a null handle, or one of
// a window since destroyed, is refused like an unknown one. The client area of a
// window is its whole rectangle.
namespace win {

struct DesktopWindow;
using WindowHandle = DesktopWindow*;

struct WindowPoint {
  int x = 0;
  int y = 0;
};

struct WindowRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

inline bool PointInRect(const WindowRect& rect, WindowPoint point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// Makes a window as the last child of parent; a null parent makes a top-level window.
HOST_API WindowHandle CreateDesktopWindow(HostStringView className, HostStringView text, WindowHandle parent,
                                          const WindowRect& rect = {});
// Destroys the window with its children.
HOST_API void DestroyDesktopWindow(WindowHandle window);
HOST_API bool IsWindow(WindowHandle window);

// The first top-level window whose text equals title exactly; null when none.
HOST_API WindowHandle FindTopLevelWindow(HostStringView title);
HOST_API WindowHandle GetParentWindow(WindowHandle window);
HOST_API WindowHandle GetFirstChild(WindowHandle window);
HOST_API WindowHandle GetNextSibling(WindowHandle window);
HOST_API HostString GetWindowText(WindowHandle window);
HOST_API bool SetWindowText(WindowHandle window, HostStringView text);
HOST_API HostString GetWindowClass(WindowHandle window);

HOST_API bool GetWindowRect(WindowHandle window, WindowRect& rect);
// (0, 0) to the window's width and height.
HOST_API bool GetClientRect(WindowHandle window, WindowRect& rect);
HOST_API bool ClientToScreen(WindowHandle window, WindowPoint& point);
HOST_API bool ScreenToClient(WindowHandle window, WindowPoint& point);
HOST_API bool MoveDesktopWindow(WindowHandle window, const WindowRect& rect);

// The active window: the one that gets the keyboard. Null when none is.
HOST_API WindowHandle GetActiveWindow();
HOST_API bool SetActiveWindow(WindowHandle window);

// Edit controls (class "Edit"): one text unit (a byte in the 8-bit builds, a
// UTF-16 unit otherwise) is EditCharWidth pixels wide on one line.
constexpr int EditCharWidth = 8;
// The character index nearest to a client point of the edit control, at most the
// text's length; -1 for a window that is not an edit control.
HOST_API int EditCharFromPos(WindowHandle edit, WindowPoint point);

// The caret, one for the thread: the window that shows it and its client point.
HOST_API bool GetCaretPos(WindowPoint& point);
HOST_API WindowHandle GetCaretWindow();

// The mouse cursor, in screen coordinates.
HOST_API bool SetCursorPos(int x, int y);
HOST_API WindowPoint GetCursorPos();

}  // namespace win

// Host calls (aced..., adsw_...) are global like every host call; the rest of the desktop is in win::.

// The host's windows: its main frame, the drawing view of the current drawing
// (its client size is SCREENSIZE) and the docked command line, a child of the main
// frame.
HOST_API win::WindowHandle adsw_acadMainWnd();
HOST_API win::WindowHandle acedGetAcadDwgView();
HOST_API win::WindowHandle acedGetAcadDockCmdLine();
