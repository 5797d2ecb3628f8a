// cursorps: the caret's position in an edit field of another program's window.
#include "platform/win/desktop/windows.h"
#include "vok/host/lisp_functions.h"

int cursorps(const ResBuf* args) {
  ArgReader in(args);
  HostString title, label;
  if (!in.String(title) || !in.String(label)) return acedRetNil();
  const WindowHandle window = FindTopLevelWindow(title);
  if (!window) return acedRetNil();
  WindowHandle child = GetFirstChild(window);
  while (child && !HostEqualNoCase(GetWindowText(child), label)) child = GetNextSibling(child);
  // The edit field is the control right after its label.
  const WindowHandle edit = child ? GetNextSibling(child) : nullptr;
  if (!edit) return acedRetNil();
  WindowPoint caret;
  GetCaretPos(caret);
  const int index = EditCharFromPos(edit, caret);
  if (index < 0) return acedRetNil();
  // The answer counts code-page-936 bytes in every build, as the 8-bit text of the
  // field would: a character outside ASCII (a degree sign too) is two bytes there.
  const HostString text = GetWindowText(edit);
  return acedRetInt(static_cast<int>(HostToCp936(HostStringView(text).substr(0, static_cast<std::size_t>(index))).size()));
}
