// Adding a slide to and removing it from a generated 100 MB slide library, beside
// a plain copy of the same file (read whole and written through the same atomic
// writer, as fcpy copies a file).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/support/seconds.h"
#include "platform/win/atomic_file.h"
#include "platform/win/whole_file.h"
#include "tests/vok/graphics/sld_writer.h"
#include "vok/graphics/slide_files.h"
#include "vok/graphics/slide_library.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSlides = 1000;
constexpr int kVectorsPerSlide = 12500;  // 8 bytes each: about 100 KB a slide

// Seeded slides of random vectors, put together as a library in one pass.
std::string MakeLibrary() {
  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> pixel(0, 2000);
  std::string directory = SlideLibraryHeader(), data;
  const std::size_t dataStart = directory.size() + (kSlides + 1) * kSlideEntrySize;
  for (int k = 0; k < kSlides; ++k) {
    SldWriter slide(2000, 1500);
    for (int v = 0; v < kVectorsPerSlide; ++v) slide.Vector(pixel(random), pixel(random), pixel(random), pixel(random));
    char name[kSlideEntrySize] = {};
    std::snprintf(name, kSlideNameMax + 1, "S%04d", k);
    const auto offset = static_cast<std::uint32_t>(dataStart + data.size());
    for (int b = 0; b < 4; ++b) name[kSlideNameMax + 1 + b] = static_cast<char>(offset >> (8 * b));
    directory.append(name, kSlideEntrySize);
    data += slide.End().Bytes();
  }
  directory.append(kSlideEntrySize, '\0');
  return directory + data;
}

struct Files {
  fs::path folder;
  std::string library, slide, copy;
};

// Made in main, in a folder of its own under the temporary folder.
Files g_files;

bool PlainCopy(const Files& files) {
  std::string bytes;
  return win::ReadWholeFile(files.library, bytes) && win::WriteFileAtomic(files.copy, bytes);
}

// One add and one remove, so the library is the same at every iteration; the
// ratio is against two plain copies timed in between.
void BM_SlideAddAndRemove(benchmark::State& state) {
  const Files& files = g_files;
  double edits = 0, copies = 0;
  for (auto _ : state) {
    edits += Seconds([&] {
      if (!PutSlideFile(files.library, "NEW", files.slide) || !RemoveSlideFile(files.library, "NEW"))
        state.SkipWithError("the library edit failed");
    });
    state.PauseTiming();
    copies += Seconds([&] { PlainCopy(files) && PlainCopy(files); });
    state.ResumeTiming();
  }
  state.counters["library_MB"] = static_cast<double>(fs::file_size(files.library)) / (1 << 20);
  state.counters["edit_over_copy"] = edits / copies;
}

void BM_PlainCopy(benchmark::State& state) {
  const Files& files = g_files;
  for (auto _ : state) PlainCopy(files);
}

}  // namespace

BENCHMARK(BM_SlideAddAndRemove)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Files& f = g_files;
  f.folder = fs::temp_directory_path() / ("slide_bench_" + std::to_string(::getpid()));
  fs::create_directories(f.folder);
  f.library = (f.folder / "BIG.SLB").string();
  f.slide = (f.folder / "NEW.SLD").string();
  f.copy = (f.folder / "COPY.SLB").string();
  std::ofstream(f.library, std::ios::binary) << MakeLibrary();
  std::ofstream(f.slide, std::ios::binary) << SldWriter(200, 100).Vector(0, 0, 200, 100).End().Bytes();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(f.folder, ignored);
  return 0;
}
