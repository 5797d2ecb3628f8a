/*
 * Keeps keyboard hooks in one chain, the last installed at the front. A key runs from the front,
 * and each hook passes it on with CallNextHookEx, which finds the caller's place and calls the
 * hook after it. A handle is the address of its owned KeyHook and stays valid until it is unhooked
 * or the chain is reset.
 */
#include "platform/host/desktop/keyboard_hook.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/host/desktop/desktop_control.h"

namespace win {

struct KeyHook {
  KeyboardProc proc;
};

namespace {

// Last installed first.
std::vector<std::unique_ptr<KeyHook>>& Chain() {
  static std::vector<std::unique_ptr<KeyHook>> chain;
  return chain;
}

std::intptr_t CallFrom(std::size_t at, int code, std::uintptr_t key, std::intptr_t flags) {
  // Past the end answers 0, so the last hook's CallNextHookEx, or a key with no hooks, never keeps
  // the key.
  if (at >= Chain().size()) return 0;
  return Chain()[at]->proc(code, key, flags);
}

}  // namespace

HookHandle SetKeyboardHook(KeyboardProc proc) {
  if (!proc) return nullptr;
  Chain().insert(Chain().begin(), std::make_unique<KeyHook>(KeyHook{proc}));
  return Chain().front().get();
}

std::intptr_t CallNextHookEx(HookHandle hook, int code, std::uintptr_t key, std::intptr_t flags) {
  const auto at = std::find_if(Chain().begin(), Chain().end(), [&](const auto& h) { return h.get() == hook; });
  // An unknown or removed handle answers 0 and does not continue the chain.
  if (at == Chain().end()) return 0;
  return CallFrom(static_cast<std::size_t>(at - Chain().begin()) + 1, code, key, flags);
}

bool UnhookKeyboardHook(HookHandle hook) {
  const auto at = std::find_if(Chain().begin(), Chain().end(), [&](const auto& h) { return h.get() == hook; });
  if (at == Chain().end()) return false;
  Chain().erase(at);
  return true;
}

bool HostKeyThroughHooks(int key) {
  const auto k = static_cast<std::uintptr_t>(key);
  // The key runs through the chain twice, down and then up with kKeyUpFlag; a non-zero answer to
  // either keeps it.
  const bool keptDown = CallFrom(0, 0, k, 0) != 0;
  const bool keptUp = CallFrom(0, 0, k, kKeyUpFlag) != 0;
  return keptDown || keptUp;
}

void HostResetKeyboardHooks() { Chain().clear(); }

}  // namespace win
