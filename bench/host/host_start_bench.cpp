// The host program started as a user starts it: acad.rx names the loader, which
// loads every module of the installation; one drawing is opened, a LISP file runs
// and the host quits. Timed from the start of the process to its end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

extern char** environ;

namespace {

// A copy of the staged program folder set up to start the suite.
fs::path g_folder;

bool RunHost() {
  const std::string host = std::string(VOK_HOSTS_FOLDER) + "/" + HOST_RELEASE + "/acad.exe";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, g_folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char* const argv[] = {const_cast<char*>(host.c_str()), const_cast<char*>("plan.dxf"), const_cast<char*>("/b"),
                        const_cast<char*>("quit.lsp"), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, host.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_HostStart(benchmark::State& state) {
  for (auto _ : state) {
    if (!RunHost()) state.SkipWithError("the host did not start and quit cleanly");
  }
}

}  // namespace

BENCHMARK(BM_HostStart)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  g_folder = fs::temp_directory_path() / ("host_start_bench_" + std::to_string(::getpid()));
  fs::copy(VOK_PROGRAM_FOLDER, g_folder, fs::copy_options::recursive);
  std::ofstream(g_folder / "acad.rx") << HOST_LOADER;
  std::ofstream(g_folder / "quit.lsp") << "(princ)\n";
  fs::copy_file(std::string(VOK_TESTDATA) + "/dxf/multi_insert_with_attribs.dxf", g_folder / "plan.dxf");
  ::setenv("WINREG_FILE", (g_folder / "registry.reg").c_str(), 1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(g_folder, ignored);
  return 0;
}
