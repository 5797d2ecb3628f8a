/*
 * Checks the host's keyboard hook chain. Hooks set with SetKeyboardHook run newest first, and each
 * passes the key on through CallNextHookEx with its own handle. HostKeyThroughHooks sends a key
 * down and then up, and is true here only while Second answers 1 for key 65.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/host/desktop/desktop_control.h"
#include "platform/host/desktop/keyboard_hook.h"

namespace {

std::string g_log;
win::HookHandle g_first = nullptr;
win::HookHandle g_second = nullptr;

std::intptr_t First(int code, std::uintptr_t key, std::intptr_t flags) {
  g_log += "first" + std::to_string(key) + (flags & win::kKeyUpFlag ? "up " : "down ");
  return win::CallNextHookEx(g_first, code, key, flags);
}

std::intptr_t Second(int code, std::uintptr_t key, std::intptr_t flags) {
  g_log += "second ";
  const std::intptr_t next = win::CallNextHookEx(g_second, code, key, flags);
  return key == 65 ? 1 : next;
}

TEST(KeyboardHooks, LastInstalledFirstAndPassedOn) {
  g_first = win::SetKeyboardHook(First);
  g_second = win::SetKeyboardHook(Second);
  EXPECT_TRUE(win::HostKeyThroughHooks(65));
  EXPECT_EQ(g_log, "second first65down second first65up ");
  g_log.clear();
  EXPECT_FALSE(win::HostKeyThroughHooks(66));
  EXPECT_TRUE(win::UnhookKeyboardHook(g_second));
  // A second unhook of the same handle fails.
  EXPECT_FALSE(win::UnhookKeyboardHook(g_second));
  g_log.clear();
  EXPECT_FALSE(win::HostKeyThroughHooks(65));
  EXPECT_EQ(g_log, "first65down first65up ");
  // Removes every hook, so the next key reaches none of them.
  win::HostResetKeyboardHooks();
  g_log.clear();
  win::HostKeyThroughHooks(65);
  EXPECT_EQ(g_log, "");
}

}  // namespace
