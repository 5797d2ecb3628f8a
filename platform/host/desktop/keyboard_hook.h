#pragma once

#include <cstdint>

#include "platform/host/export.h"

// Keyboard hooks of the host's main thread. A hook sees each key message before
// the window that has the focus; it passes the message on with CallNextHookEx, and
// a non-zero answer keeps it from the window.
namespace win {

struct KeyHook;
using HookHandle = KeyHook*;
// code >= 0: a key message; key is the virtual-key code; flags bit 31 is set when
// the key goes up.
using KeyboardProc = std::intptr_t (*)(int code, std::uintptr_t key, std::intptr_t flags);

constexpr int kVkF1 = 0x70;
constexpr std::intptr_t kKeyUpFlag = std::intptr_t{1} << 31;

HOST_API HookHandle SetKeyboardHook(KeyboardProc proc);
HOST_API std::intptr_t CallNextHookEx(HookHandle hook, int code, std::uintptr_t key, std::intptr_t flags);
HOST_API bool UnhookKeyboardHook(HookHandle hook);

}  // namespace win
