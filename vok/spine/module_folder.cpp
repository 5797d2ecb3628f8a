/*
 * Derives the module's folders from the file path of the loaded module.
 */
#include "platform/host/modules/linker.h"
#include "vok/spine/module_values.h"
#include "vok/spine/paths.h"

namespace {

std::string ModulePath() { return HostToUtf8(ModuleFileName(ModuleHandle)); }

}  // namespace

std::string ModuleFolderPath(int kind) { return ModuleFolderPathOf(ModulePath(), kind); }

std::string ExpandModulePrefix(std::string_view path) {
  // The module folder's own name, without its separator.
  std::string own = ModuleFolderPathOf(ModulePath(), 2).substr(ModuleFolderPathOf(ModulePath(), 0).size());
  // Kind 2 gives the parent plus the folder name with its separator, and kind 0 the parent alone;
  // the difference, less the separator, is the name.
  if (!own.empty()) own.pop_back();
  return ExpandModulePrefix(path, own);
}
