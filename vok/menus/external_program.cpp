// endapp: runs an external program and waits until it has ended.
#include <string>
#include <vector>

#include "platform/host/paths.h"
#include "platform/win/process.h"
#include "vok/menus/lisp_functions.h"
#include "vok/spine/arg_reader.h"

namespace {

// The command line names the program first. A program named with a folder goes
// through the host's path mapping; a bare name is looked for on PATH.
bool StartProcess(HostStringView commandLine, win::ProcessInformation& info) {
  std::vector<std::string> arguments = win::SplitCommandLine(HostToUtf8(commandLine));
  if (arguments.empty()) return false;
  std::string program = arguments.front();
  arguments.erase(arguments.begin());
  if (program.find_first_of("\\/") != std::string::npos) program = NativePathFromUtf8(program);
  return win::CreateProcess(program, arguments, std::string(), &info);
}

}  // namespace

// The host's thread waits in the call itself: the stand-in's windows take no
// messages from other programs, so the wait cannot deadlock and needs no worker.
int endapp(const ResBuf* args) {
  ArgReader in(args);
  HostString commandLine;
  win::ProcessInformation info;
  if (!in.String(commandLine) || !StartProcess(commandLine, info)) return acedRetNil();
  win::WaitForProcessEnd(info);
  return acedRetT();
}
