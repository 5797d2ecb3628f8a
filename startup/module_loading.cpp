/*
 * Loads the loader's module files into the host. LISP-family files go to the command line as load
 * expressions in the current document, and ARX files go through the host's ARX loader unless they
 * are already loaded.
 */
#include "platform/host/documents/documents.h"
#include "platform/host/modules/linker.h"
#include "startup/loader.h"
#include "startup/loader_rules.h"

int IsArxLoaded(HostStringView fileName) {
  const auto loaded = acedArxLoaded();
  if (loaded.empty()) return 2;
  for (const auto& entry : loaded)
    if (HostLower(entry) == HostLower(fileName)) return 1;
  return 0;
}

int LoadModuleFile(HostStringView folder, HostStringView fileName) {
  if (folder.empty() || fileName.empty()) return 0;
  const std::string name = HostToUtf8(fileName);
  const int kind = ModuleFileKind(name);
  // lsp, vlx and fas are all loaded by LISP.
  if (kind == 1 || kind == 3 || kind == 4) {
    SendToCommandLine(HostFromUtf8(LispLoadExpression(HostToUtf8(folder), name)));
    return 1;
  }
  if (kind != 2) return 0;
  // Only a definite 0 loads; 2 (no list) skips the load yet still answers 1.
  if (IsArxLoaded(fileName) == 0) {
    acedArxLoad(HostFromUtf8(ForwardSlashes(HostToUtf8(folder) + name)));
  }
  return 1;
}

void SendToCommandLine(HostStringView text) {
  // Two ETX characters cancel whatever the command line holds before the text runs.
  HostString command(2, ACHAR(3));
  command += text;
  sendStringToExecute(curDoc(), command, false, true, true);
}
