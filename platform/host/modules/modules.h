#pragma once

// The plug-ins the dynamic linker has loaded, as the stand-in's files and tests
// see them: which are loaded, which one's code is running, and how a message
// reaches one. Loading, unloading and broadcasting are the linker's (linker.cpp).
#include <memory>
#include <string>
#include <vector>

#include "platform/host/modules/entry_point.h"
#include "platform/host/text.h"

struct Module {
  std::string path;      // native path of the file
  HostString fileName;   // as listed by acedArxLoaded
  void* library = nullptr;
  EntryPointFunction entry = nullptr;
};

// Sends a message to one module, with it as the module whose code is running.
HOST_API int SendAppMessage(Module& module, int message);
// The module whose entry point is running (acedDefun defines for it).
HOST_API Module* RunningModule();
HOST_API std::vector<std::unique_ptr<Module>>& LoadedModules();
