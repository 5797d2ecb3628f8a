/*
 * Loads plug-ins with dlopen and looks up acrxEntryPoint. Each is added to LoadedModules before it
 * hears the init message, and removed again if that message answers kRetError. Modules are
 * identified by base file name without regard to case, so one file name loads once. Unloading
 * sends the unload message, drops the module's native LISP definitions from every document, erases
 * the module and closes its library. HostBroadcast and HostUnloadAll reach the loaded modules;
 * unloading goes in reverse load order.
 */
#include "platform/host/modules/linker.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/host/config.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/host_state.h"
#include "platform/host/modules/modules.h"
#include "platform/host/paths.h"

namespace {

// Every acedArxLoad is logged, failures and duplicates included, until HostTakeArxLoadRequests
// swaps the list out.
std::vector<std::string>& LoadRequests() {
  static std::vector<std::string> requests;
  return requests;
}

bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The module's file: a name with a folder as given, else in the program folder,
// else on the support path.
std::string ResolveModule(HostStringView name) {
  std::string text = HostToUtf8(name);
  // Any slash, backslash or colon counts as a folder, e.g. "sub/x.arx" or "C:x.arx".
  if (text.find_first_of("/\\:") != std::string::npos) return NativePathFromUtf8(text);
  std::string local = NativePathFromUtf8(HostProgramFolder() + "/" + text);
  if (IsFile(local)) return local;
  HostString found;
  if (acedFindFile(name, found) == RTNORM) return HostNativePath(found);
  // When nothing is found, the program-folder path comes back and IsFile in acedArxLoad turns it
  // down.
  return local;
}

HostString BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return HostFromUtf8(slash == std::string::npos ? path : path.substr(slash + 1));
}

// The name may be a path: only its base name is compared, so "sub/X.ARX" finds "x.arx".
std::vector<std::unique_ptr<Module>>::iterator FindModule(HostStringView name) {
  HostString base = BaseName(HostToUtf8(name));
  auto& modules = LoadedModules();
  return std::find_if(modules.begin(), modules.end(),
                      [&](const auto& m) { return HostEqualNoCase(m->fileName, base); });
}

void DropDefinitions(Module* module) {
  for (Document* doc : HostDocuments())
    std::erase_if(doc->natives, [&](const auto& entry) { return entry.second.module == module; });
}

}  // namespace

bool acedArxLoad(HostStringView name) {
  LoadRequests().push_back(HostToUtf8(name));
  if (name.empty() || FindModule(name) != LoadedModules().end()) return false;
  std::string path = ResolveModule(name);
  if (!IsFile(path)) return false;
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return false;
  auto entry = reinterpret_cast<EntryPointFunction>(::dlsym(library, "acrxEntryPoint"));
  if (!entry) {
    ::dlclose(library);
    return false;
  }
  auto module = std::make_unique<Module>();
  module->path = path;
  module->fileName = BaseName(path);
  module->library = library;
  module->entry = entry;
  Module* loaded = module.get();
  // The module is listed first, so SendAppMessage makes it the running module and any acedDefun
  // during init is recorded for it.
  LoadedModules().push_back(std::move(module));
  if (SendAppMessage(*loaded, kInitAppMsg) == kRetError) {
    DropDefinitions(loaded);
    ::dlclose(library);
    LoadedModules().pop_back();
    return false;
  }
  // A module loaded into a running host hears of the drawings already open.
  Document* current = curDoc();
  // The drawing message goes out once, and only when a current document exists.
  if (current) SendAppMessage(*loaded, kLoadDwgMsg);
  return true;
}

bool acedArxUnload(HostStringView name) {
  auto found = FindModule(name);
  if (found == LoadedModules().end()) return false;
  Module* module = found->get();
  // The entry point's answer is ignored; the unload goes ahead regardless.
  SendAppMessage(*module, kUnloadAppMsg);
  DropDefinitions(module);
  void* library = module->library;
  // The module is looked up again because the unload message may have changed LoadedModules since
  // found was taken.
  LoadedModules().erase(FindModule(name));
  ::dlclose(library);
  return true;
}

std::vector<HostString> acedArxLoaded() {
  std::vector<HostString> names;
  for (const auto& module : LoadedModules()) names.push_back(module->fileName);
  return names;
}

// Any non-null handle answers true; nothing else is done.
bool unlockApplication(AppHandle app) { return app != nullptr; }
bool registerAppMDIAware(AppHandle app) { return app != nullptr; }

// The handle is the Module address that SendAppMessage passes with each message.
HostString ModuleFileName(AppHandle app) {
  for (const auto& module : LoadedModules())
    if (module.get() == app) return HostLispPath(module->path);
  return {};
}

void HostBroadcast(int message) {
  std::vector<Module*> order;
  for (const auto& module : LoadedModules()) order.push_back(module.get());
  // Modules are unloaded newest first, the reverse of the init order.
  if (message == kUnloadAppMsg) std::reverse(order.begin(), order.end());
  for (Module* module : order) {
    auto& modules = LoadedModules();
    // Each module is checked again, since a module that received an earlier message may have
    // unloaded another.
    bool stillLoaded = std::any_of(modules.begin(), modules.end(), [&](const auto& m) { return m.get() == module; });
    if (stillLoaded) SendAppMessage(*module, message);
  }
}

std::vector<std::string> HostTakeArxLoadRequests() {
  std::vector<std::string> taken;
  taken.swap(LoadRequests());
  return taken;
}

// Each round unloads the newest module, so modules go in reverse load order until none is left.
void HostUnloadAll() {
  while (!LoadedModules().empty()) acedArxUnload(LoadedModules().back()->fileName);
}
