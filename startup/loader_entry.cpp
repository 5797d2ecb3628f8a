/*
 * Host entry point of the start-up loader. Every message first records the application handle,
 * which GetLoaderFolder needs to find the module file. On init, the loader's folder joins the
 * support path and ProfType is set from Start.ini's ProfName. The modules StartupModules names are
 * then loaded with the host's version suffix, and GoHelp is registered. Unload removes the CV_CAD
 * command group and the support-path entry. Each drawing load sends afteracaddoc.lsp to the
 * command line.
 */
#include "common/support_path.h"
#include "platform/host/commands/commands.h"
#include "platform/host/desktop/shell.h"
#include "platform/host/export.h"
#include "platform/host/lisp_bridge/lisp_bridge.h"
#include "platform/host/modules/linker.h"
#include "platform/host/paths.h"
#include "platform/host/views/sysvars.h"
#include "platform/win/profile_strings.h"
#include "startup/loader.h"
#include "startup/loader_rules.h"

namespace {

// Handle from the latest host message; null until acrxEntryPoint first runs.
void* g_application = nullptr;

// Reads an integer from START_INFO in folder's Start.ini, passing -1 as the default.
int ReadStartInt(HostStringView folder, const char* key) {
  return win::GetPrivateProfileInt("START_INFO", key, -1,
                                   HostNativePath(HostString(folder) + HostFromUtf8("\\Start.ini")));
}

// Answers the instApp that ShellExecuteEx filled in, or 0 when the call fails.
std::intptr_t ShellOpen(void* window, HostStringView verb, HostStringView file, HostStringView parameters,
                        HostStringView directory, int show) {
  ShellExecuteInfo info;
  info.window = window;
  info.verb = HostString(verb);
  info.file = HostString(file);
  info.parameters = HostString(parameters);
  info.directory = HostString(directory);
  info.show = show;
  return ShellExecuteEx(&info) ? info.instApp : 0;
}

}  // namespace

void SetLoaderApplication(void* app) { g_application = app; }

HostString GetLoaderFolder() {
  const HostString path = ModuleFileName(g_application);
  const auto cut = LastSeparator(HostStringView(path));
  // A path with no separator gives an empty folder, which InitLoader and the drawing-load case
  // treat as having no folder.
  if (cut == HostStringView::npos) return {};
  return path.substr(0, cut);
}

HostString GetHostSuffix() {
  ResBuf value;
  HostString version;
  // version stays empty unless ACADVER came back as a non-null string, and HostSuffix then answers
  // an empty suffix; the value is released in both cases.
  if (acedGetVar(HostFromUtf8("acadver"), &value) == RTNORM && value.type == RTSTR && value.value.string)
    version = value.value.string;
  ReleaseValue(value);
  return HostFromUtf8(HostSuffix(HostToUtf8(version)));
}

void InitLoader() {
  const HostString folder = GetLoaderFolder();
  AddFolderToSupportPath(folder);
  // Without its folder the loader has no Start.ini and no modules to load.
  const int kind = folder.empty() ? -1 : ReadStartInt(folder, "ProfName");
  // ProfType comes before any module: the main module reads it while it starts.
  ResBuf* profType = acutBuildList({{RTSHORT, kind}});
  acedPutSym(HostFromUtf8("ProfType"), profType);
  acutRelRb(profType);
  if (!folder.empty()) {
    const HostString suffix = GetHostSuffix();
    const HostString moduleFolder = folder + HostFromUtf8("\\");
    // Example: ProfName 5, RunMode 0 and an ACADVER starting with 16 load vok2k4.arx, pib2k4.arx
    // and so on through Barsmith2k4.arx, in that order.
    const int runMode = ReadStartInt(folder, "RunMode");
    for (const auto& name : StartupModules(kind, runMode))
      LoadModuleFile(moduleFolder, HostFromUtf8(name) + suffix + HostFromUtf8(".arx"));
  }
  // The command joins group CV_CAD so that TermLoader can remove it by group name.
  acedAddCommand(HostFromUtf8("CV_CAD"), HostFromUtf8("GoHelp"), HostFromUtf8("GoHelp"), ACRX_CMD_MODAL, GoHelpCommand);
}

void TermLoader() {
  acedRemoveGroup(HostFromUtf8("CV_CAD"));
  // The folder is found again here, since the loader keeps none between messages.
  RemoveFolderFromSupportPath(GetLoaderFolder());
}

void GoHelpCommand() {
  ShellOpen(nullptr, HostFromUtf8("open"), GetLoaderFolder() + HostFromUtf8("\\vok.chm"), {}, {}, 1);
}

PLUGIN_EXPORT int acrxEntryPoint(int message, AppHandle app) {
  // Stored before the switch so every case below sees the current handle.
  SetLoaderApplication(app);
  switch (message) {
    case kInitAppMsg:
      unlockApplication(app);
      registerAppMDIAware(app);
      InitLoader();
      break;
    case kUnloadAppMsg:
      TermLoader();
      break;
    case kLoadDwgMsg: {
      const HostString folder = GetLoaderFolder();
      // A .lsp name makes LoadModuleFile send a load expression for the new drawing.
      if (!folder.empty()) LoadModuleFile(folder + HostFromUtf8("\\"), HostFromUtf8("afteracaddoc.lsp"));
      break;
    }
    default:
      break;
  }
  // kRetOK answers every message, the ignored ones included.
  return kRetOK;
}
