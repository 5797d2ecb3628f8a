#pragma once

// The entry point a plug-in offers the host (acrxEntryPoint): the messages the
// host sends it, its answers, and the handle that comes with each message.
enum AppMsgCode : int {
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
  kPreQuitMsg = 13,
};
enum AppRetCode : int { kRetOK = 0, kRetError = 3 };

// The handle the host gives a plug-in with its messages.
using AppHandle = void*;
using EntryPointFunction = int (*)(int message, AppHandle app);
