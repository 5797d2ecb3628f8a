#pragma once

#include "platform/host/desktop/button_ids.h"
#include "platform/host/text.h"

// Message boxes. Nothing waits for a user: each box is recorded, shown on the
// console, and answered with the next scripted answer, else with its first button.
// Scripts answer with (host-input '(box ANSWER)), ANSWER a button id or one of
// "ok" "cancel" "abort" "retry" "ignore" "yes" "no"; (host-recorded "boxes")
// answers one (caption text type answer) list per box shown.
namespace win {

enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_ABORTRETRYIGNORE = 0x2,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5,
  MB_ICONHAND = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONASTERISK = 0x40,
  MB_ICONERROR = MB_ICONHAND,
  MB_ICONWARNING = MB_ICONEXCLAMATION,
  MB_ICONINFORMATION = MB_ICONASTERISK,
};

HOST_API int MessageBox(HostStringView text, HostStringView caption, unsigned type);

}  // namespace win
