#pragma once

// The desktop's controls: what the host program and tests use to drive the
// desktop (keys, mouse and window messages, dialog actions, the answers of boxes
// and of the help viewer), to read what it recorded and to reset it. Plug-ins
// never include this header; the other headers of platform/host/desktop hold the
// calls a plug-in may use.
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/desktop/device_context.h"
#include "platform/host/desktop/message_box.h"
#include "platform/host/desktop/message_filters.h"
#include "platform/host/desktop/windows.h"
#include "platform/host/export.h"
#include "platform/host/text.h"

namespace win {

// The window tree. HostCreateDesktop makes the host's windows and a top-level
// window of another program (HostForeignWindow), and activates the main frame;
// HostResetDesktop destroys every window and forgets the caret, the cursor and its
// moves.
HOST_API void HostCreateDesktop(int viewWidth, int viewHeight);
HOST_API void HostResetDesktop();
HOST_API WindowHandle HostForeignWindow();
// Puts the caret into an edit control after the given number of text units.
HOST_API bool HostPlaceCaret(WindowHandle edit, int index);
// The user moves the mouse: the cursor goes there without being recorded.
HOST_API void HostSetCursor(WindowPoint screen);
// The cursor positions that SetCursorPos was given since the last take.
HOST_API std::vector<WindowPoint> HostTakeCursorMoves();

// Window messages and their filters.
// Whether registrations are refused (for tests of the refusal path).
HOST_API void HostRefuseMessageFilters(bool refuse);
HOST_API int HostMessageFilterCount();
HOST_API void HostSetKeyState(int key, bool down);
// Shows a message to the filters in order until one consumes it; answers whether
// one did.
HOST_API bool HostPostMessage(const WindowMessage& message);
// A key press on the active window with the given modifiers held, besides those
// already down: key down, then (unless consumed) the key's character when it has
// one, then key up. Answers whether the key down or its character was consumed;
// `typed` receives the character that no filter consumed (0 for none).
HOST_API bool HostPressKey(int key, bool shift = false, bool ctrl = false, bool alt = false, unsigned* typed = nullptr);
// The character a key gives on a US keyboard, 0 for none.
HOST_API unsigned HostKeyCharacter(int key, bool shift, bool ctrl);
// A character message on the active window.
HOST_API bool HostPostChar(unsigned character);
// Mouse messages on the drawing view at a client pixel; the cursor moves there
// first. A button message carries the held modifiers in its state.
HOST_API bool HostMouseMessage(unsigned message, int x, int y, bool shift = false, bool ctrl = false);
// Forgets every filter, key state and the refusal.
HOST_API void HostResetMessageFilters();

// Keyboard hooks: a key goes down and up through the hooks, the last installed
// first. True when a hook kept it from the window.
HOST_API bool HostKeyThroughHooks(int key);
HOST_API void HostResetKeyboardHooks();

// Dialogs. An action on the dialog that is open, as queued input:
//   "ok", "cancel", "tab" N, "select" CONTROL ITEM, "double-click" CONTROL ITEM,
//   "text" CONTROL VALUE (typed, then the focus leaves), "check" CONTROL T-or-nil,
//   "click" CONTROL (a push button), "key" CODE. CONTROL is a control id; ITEM an item's text or its index from 0.
HOST_API void HostQueueDialogAction(std::string_view action, std::vector<HostString> args = {});

// One paint message's drawing: the dialog's title and size, and what was drawn.
struct Painting {
  HostString title;
  int width = 0;
  int height = 0;
  DeviceContext dc;
  std::string Svg() const { return dc.ToSvg(width, height); }
};
// Every painting of a dialog or page since the last take.
HOST_API std::vector<Painting> HostTakeDialogPaintings();
// Every dialog shown since the last take, as its lines when it opened and when it ended.
HOST_API std::vector<std::string> HostTakeDialogs();

// Message boxes: the answer of the next box, and the boxes shown since the last take.
struct MessageBoxRecord {
  std::string caption;  // UTF-8
  std::string text;     // UTF-8
  unsigned type = MB_OK;
  int answer = IDOK;
};
HOST_API void HostQueueMessageBoxAnswer(int answer);
HOST_API std::vector<MessageBoxRecord> HostTakeMessageBoxes();

// The help viewer: how it answers, and the addresses displayed since the last take
// (UTF-8); (host-recorded "help") answers them as a list of texts.
enum class HelpViewerAnswer { Window, None, Exception };
HOST_API void HostSetHelpViewerAnswer(HelpViewerAnswer answer);
HOST_API std::vector<std::string> HostTakeHelpRequests();
// The viewer answers with a window again and has shown nothing.
HOST_API void HostResetHelpViewer();

// The clipboard: while busy, another program holds it open; while memory is short,
// no block for it can be allocated.
HOST_API void HostSetClipboardBusy(bool busy);
HOST_API void HostSetClipboardMemoryShort(bool noMemory);
HOST_API void HostResetClipboard();

// The screen's resolution in dots per inch.
HOST_API void HostSetScreenDpi(int horizontal, int vertical);

}  // namespace win
