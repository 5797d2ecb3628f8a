#pragma once

#include <string>
#include <vector>

#include "platform/host/text.h"

// Application messages the host sends to a plug-in's acrxEntryPoint.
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

// The dynamic linker. Modules are named by file name ("vok2k10.arx") or path; a
// name without a folder is looked for in the program folder and on the support path.
HOST_API bool acedArxLoad(HostStringView module);
HOST_API bool acedArxUnload(HostStringView module);
// File names of the loaded modules, in load order.
HOST_API std::vector<HostString> acedArxLoaded();
HOST_API bool unlockApplication(AppHandle app);
HOST_API bool registerAppMDIAware(AppHandle app);
// The full path of a loaded module's file.
HOST_API HostString ModuleFileName(AppHandle app);
