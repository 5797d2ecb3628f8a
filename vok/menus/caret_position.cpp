// cursorps: the caret's position in an edit field of another program's window.
#include "platform/host/desktop/windows.h"
#include "vok/menus/lisp_functions.h"
#include "vok/spine/arg_reader.h"

int cursorps(const ResBuf* args) {
  ArgReader in(args);
  HostString title, label;
  if (!in.String(title) || !in.String(label)) return acedRetNil();
  const win::WindowHandle window = win::FindTopLevelWindow(title);
  if (!window) return acedRetNil();
  win::WindowHandle child = win::GetFirstChild(window);
  while (child && !HostEqualNoCase(win::GetWindowText(child), label)) child = win::GetNextSibling(child);
  // The edit field is the control right after its label.
  const win::WindowHandle edit = child ? win::GetNextSibling(child) : nullptr;
  if (!edit) return acedRetNil();
  win::WindowPoint caret;
  win::GetCaretPos(caret);
  const int index = win::EditCharFromPos(edit, caret);
  if (index < 0) return acedRetNil();
  // The answer counts code-page-936 bytes in every build, as the 8-bit text of the
  // field would: a character outside ASCII (a degree sign too) is two bytes there.
  const HostString text = win::GetWindowText(edit);
  return acedRetInt(static_cast<int>(HostToCp936(HostStringView(text).substr(0, static_cast<std::size_t>(index))).size()));
}
