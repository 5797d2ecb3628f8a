#pragma once

#include <string>
#include <vector>

// Starting programs: posix_spawn with an argument vector, never a shell.
namespace win {

struct ProcessInformation {
  int processId = 0;
};

// Starts program with the arguments after the program's own name, in
// workingFolder (native paths; a program name without a folder is looked for on
// PATH), with this program's environment and standard streams. False when the
// program could not be started.
bool CreateProcess(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder, ProcessInformation* info);

enum WaitResult : int { WAIT_OBJECT_0 = 0, WAIT_TIMEOUT = 258, WAIT_FAILED = -1 };

// Waits until the process is idle waiting for input (seen blocked on two polls in
// a row), has ended, or milliseconds have passed.
int WaitForInputIdle(const ProcessInformation& info, int milliseconds);

// Waits until the process has ended.
int WaitForProcessEnd(const ProcessInformation& info);

// Splits a command line at blanks into arguments as the system does: double
// quotes group blanks into an argument and are themselves dropped.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The native path of this program's own file.
std::string ModuleFileName();

}  // namespace win
