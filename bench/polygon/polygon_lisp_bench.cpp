// vr_bpoly called from LISP as users call it, on short random segments: the time
// and the heap the call adds (argument reading, the engine, the answer), in a
// host with the main module loaded.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "bench/support/peak_memory.h"
#include "bench/support/vok_host_main.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/output.h"
#include "platform/lisp/lisp.h"
#include "tests/support/vok_host.h"

namespace {

void Eval(const std::string& source) {
  lisp::EvalSource(*curDoc()->lisp, HostFromUtf8(source), false);
  HostRunPendingCommands();
  HostTakeTranscript();
}

// The same random segments as the engine's own benchmark: the field grows with n
// so that crossings per segment stay alike.
std::string SegmentList(std::size_t n) {
  std::mt19937_64 random(20240611);
  const double field = 2500 * std::sqrt(static_cast<double>(n));
  std::uniform_real_distribution<double> coordinate(0, field), length(500, 5000), angle(0, 2 * M_PI);
  std::string list = "(setq segments '(";
  char segment[128];
  for (std::size_t k = 0; k < n; ++k) {
    const double x = coordinate(random), y = coordinate(random), l = length(random), a = angle(random);
    std::snprintf(segment, sizeof segment, "((%.6f %.6f) (%.6f %.6f))", x, y, x + l * std::cos(a), y + l * std::sin(a));
    list += segment;
  }
  return list + "))";
}

void BM_VrBpolyFromLisp(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Eval(SegmentList(n));
  // One untimed call first: the process's heap grows once, on the first call of
  // a size, and a size timed over many iterations spreads that cost where the
  // largest, timed once, would pay all of it; growth then reads as more work.
  Eval("(setq loops (length (vr_bpoly segments)))");
  std::size_t peak = 0;
  for (auto _ : state) {
    peak_memory::Reset();
    Eval("(setq loops (length (vr_bpoly segments)))");
    peak = std::max(peak, peak_memory::PeakSinceReset());
  }
  Eval("(setq segments nil)");
  state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
  state.counters["peak_bytes_per_segment"] = static_cast<double>(peak) / static_cast<double>(n);
}

}  // namespace

BENCHMARK(BM_VrBpolyFromLisp)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  std::string folder;
  return RunBenchmarksInVokHost(argc, argv, folder);
}
