/*
 * Owns the loaded-module list and tracks the running module; SendAppMessage sets it per message
 * and restores the previous one for nested messages.
 */
#include "platform/host/modules/modules.h"

namespace {

Module* running = nullptr;

}  // namespace

std::vector<std::unique_ptr<Module>>& LoadedModules() {
  static std::vector<std::unique_ptr<Module>> modules;
  return modules;
}

Module* RunningModule() { return running; }

int SendAppMessage(Module& module, int message) {
  Module* previous = running;
  running = &module;
  int status = module.entry(message, &module);
  running = previous;
  return status;
}
