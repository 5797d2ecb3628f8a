#pragma once

#include <cstdint>

#include "platform/host/text.h"

// What the user and the host are doing now: kept by the editor reactor and the
// main message filter, read by the shortcuts, help, point input and drags.
struct EditorInputState {
  std::int32_t commandDepth = 0;   // host commands under way, nested ones counted
  bool lispRunning = false;
  HostString runningCommandName;   // after "(C:", at most 31 characters
  unsigned char typedKeys[36] = {};  // low bytes of virtual-key codes, zero-terminated
  std::int32_t typedKeyCount = 0;
  bool enterFlag = false;
  bool leftClick = false;
  bool rightClick = false;
  std::int32_t cursorPixel[2] = {0, 0};
};

extern EditorInputState InputState;

// The editor reactor that keeps the command and LISP fields.
void InstallLspStart();
void RemoveLspStart();
