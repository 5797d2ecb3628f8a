/*
 * Records each ShellExecuteEx request as the verb, a space and the native file path. It answers
 * true with instApp 42 when the file exists, else false with instApp 2. The "shell" recorder and
 * HostTakeShellRequests drain the same list.
 */
#include "platform/host/desktop/shell.h"

#include "platform/host/host_control.h"
#include "platform/host/paths.h"
#include "platform/host/scripting/scripting.h"

namespace {
std::vector<std::string>& Requests() {
  static std::vector<std::string> requests;
  return requests;
}

const bool registered = [] {
  HostRegisterRecorder("shell", [] {
    ChainBuilder chain;
    for (const std::string& request : HostTakeShellRequests()) chain.AddString(HostFromUtf8(request));
    return chain.Release();
  });
  return true;
}();
}  // namespace

bool ShellExecuteEx(ShellExecuteInfo* info) {
  if (!info) return false;
  Requests().push_back(HostToUtf8(info->verb) + " " + HostNativePath(info->file));
  const bool found = HostFileExists(info->file);
  info->instApp = found ? 42 : 2;
  return found;
}

std::vector<std::string> HostTakeShellRequests() {
  std::vector<std::string> taken;
  taken.swap(Requests());
  return taken;
}
