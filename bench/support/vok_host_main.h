#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/host/host_control.h"
#include "platform/host/modules/linker.h"
#include "platform/host/output.h"
#include "tests/support/vok_host.h"

// The main of a benchmark in a host of its generation with the main module
// loaded: a fresh copy of the program folder, one drawing open. The folder is
// handed to the benchmarks through `folder`.
inline int RunBenchmarksInVokHost(int argc, char** argv, std::string& folder) {
  benchmark::Initialize(&argc, argv);
  folder = MakeTestProgramFolder();
  StartTestHost(folder, TestRelease());
  HostOpenDocument();
  if (!acedArxLoad(HostFromUtf8(TestModuleName()))) return 1;
  HostRunPendingCommands();
  HostTakeTranscript();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  HostQuit();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
