#pragma once

#include <string>
#include <vector>

#include "platform/host/modules/entry_point.h"
#include "platform/host/text.h"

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
