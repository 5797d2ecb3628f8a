#include "launcher/launcher_app.h"

#include <unistd.h>

#include <cstdio>

#include "launcher/dialog_runner.h"
#include "launcher/dialog_views.h"
#include "launcher/host_versions.h"
#include "launcher/launcher_dialog.h"
#include "launcher/program_folder.h"
#include "launcher/skin.h"
#include "platform/win/codepage.h"
#include "platform/win/process.h"

namespace {
// Long enough for a host that loads its plug-ins and first drawing, short enough
// that a host that never settles cannot keep the launcher.
constexpr int kIdleWaitMs = 30000;
}  // namespace

std::string HostCommandLine(const std::string& profileName) {
  if (profileName.empty()) return " /nologo ";
  return " /nologo /p " + profileName + " ";
}

bool StartHost(const std::string& installFolder, int productVariant, bool keepTerminal) {
  const std::string program = NativePath(installFolder + "\\acad.exe");
  win::ProcessInformation process;
  if (!win::CreateProcess(program, win::SplitCommandLine(HostCommandLine(ProfileNameOf(productVariant))),
                          NativePath(ProgramFolder()), &process))
    return false;
  win::WaitForInputIdle(process, kIdleWaitMs);
  // The host's console is the terminal the launcher was started from: ending
  // here would hand the terminal back to the shell while the host still reads it.
  if (keepTerminal) win::WaitForProcessEnd(process);
  return true;
}

bool InitInstance() {
  SetProgramFolder(win::Utf8ToCp936(ProgramFolderOf(win::ModuleFileName())));
  USkinInit(nullptr, nullptr, ProgramFolder() + "\\VivEV.msstyles");
  LauncherDialog dialog;
  DialogEnd end;
  const bool terminal = isatty(STDIN_FILENO);
  if (terminal) {
    TerminalEvents events(dialog);
    TerminalView view;
    end = RunDialog(dialog, events, view);
  } else {
    UnattendedEvents events;
    TranscriptView view(stdout);
    end = RunDialog(dialog, events, view);
  }
  if (end == DialogEnd::Ok) StartHost(dialog.installFolder, dialog.productVariant, terminal);
  USkinExit();
  return false;
}
