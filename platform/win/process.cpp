/*
 * Starts child programs with posix_spawnp and follows them by process id. CreateProcess records
 * the id, WaitForInputIdle polls it with waitpid and the run state in /proc, and WaitForProcessEnd
 * blocks on it. SplitCommandLine gives the argument list CreateProcess takes, and ModuleFileName
 * reads this program's path from /proc.
 */
#include "platform/win/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

extern char** environ;

namespace win {
namespace {

// The state letter of /proc/<pid>/stat ('S' sleeping, 'R' running, 'Z' ended...).
char ProcessState(int pid) {
  // The program name in parentheses may hold blanks or ')', so the state is two characters after
  // the last ')': "42 (a b) S 1" gives 'S'; an unreadable or short line gives 0.
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  const auto close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return 0;
  return stat[close + 2];
}

}  // namespace

bool CreateProcess(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder, ProcessInformation* info) {
  std::vector<std::string> argvStore{program};
  argvStore.insert(argvStore.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers point into argvStore, which must outlive the spawn call.
  for (auto& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  bool ok = workingFolder.empty() || posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str()) == 0;
  pid_t pid = 0;
  // A bare program name is looked for on PATH, as the system does.
  ok = ok && posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (ok && info) info->processId = pid;
  return ok;
}

int WaitForInputIdle(const ProcessInformation& info, int milliseconds) {
  if (info.processId <= 0) return WAIT_FAILED;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  int blocked = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // An ended child is reaped here and answers WAIT_FAILED, as does a waitpid error.
    const pid_t done = waitpid(info.processId, &status, WNOHANG);
    if (done == info.processId || done < 0) return WAIT_FAILED;
    // Two sleeping states in a row, about 20 ms apart, count as idle; any other state resets the
    // count.
    blocked = ProcessState(info.processId) == 'S' ? blocked + 1 : 0;
    if (blocked >= 2) return WAIT_OBJECT_0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WAIT_TIMEOUT;
}

int WaitForProcessEnd(const ProcessInformation& info) {
  if (info.processId <= 0) return WAIT_FAILED;
  int status = 0;
  // Retried when a signal interrupts the wait; any other error answers WAIT_FAILED.
  while (waitpid(info.processId, &status, 0) < 0)
    if (errno != EINTR) return WAIT_FAILED;
  return WAIT_OBJECT_0;
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  while (true) {
    while (i < commandLine.size() && (commandLine[i] == ' ' || commandLine[i] == '\t')) ++i;
    if (i == commandLine.size()) break;
    std::string argument;
    bool quoted = false;
    // Quotes toggle grouping anywhere in an argument: x "y z"w splits into x and y zw, and ""
    // gives an empty argument.
    for (; i < commandLine.size() && (quoted || (commandLine[i] != ' ' && commandLine[i] != '\t')); ++i) {
      if (commandLine[i] == '"') quoted = !quoted;
      else argument += commandLine[i];
    }
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

std::string ModuleFileName() {
  std::string path(4096, '\0');
  const auto n = readlink("/proc/self/exe", path.data(), path.size());
  // A result that fills the buffer may be cut short and answers empty; readlink adds no
  // terminating zero, hence the resize.
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(n));
  return path;
}

}  // namespace win
