// Opening a big drawing: a generated DXF file of 140,000 entities (100,000 lines,
// 20,000 closed lightweight polylines, 10,000 texts, 10,000 circles; about 24 MB)
// read by the host's drawing reader and walked entity by entity, group by group,
// with the peak heap use; dxflib, a streaming reader that keeps nothing, parses
// the same file beside it as the yardstick.
#include <benchmark/benchmark.h>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/support/peak_memory.h"
#include "bench/support/seconds.h"
#include "platform/drawing/drawing_file.h"

namespace fs = std::filesystem;

namespace {

// Writes one seeded DXF text file into the temporary folder, then times two readers over it: the
// host's loader opening it and walking every entity's groups, and dxflib parsing it through a
// counting adapter. MakeDrawing fills the entity body first and the header after it, so that the
// header's $HANDSEED can be the body writer's next unused handle; it then puts header, layer table
// and section start in front of the body. Both benchmarks read g_drawingPath, which main must set
// before running them. The host benchmark also keeps each iteration's peak heap and one time ratio
// against dxflib.
constexpr int kLines = 100000;
constexpr int kPolylines = 20000;
constexpr int kTexts = 10000;
constexpr int kCircles = 10000;

// Gathers DXF group pairs as CRLF-ended text and hands out consecutive hexadecimal handles from
// 0x30.
class DxfText {
 public:
  void Tag(int code, std::string_view value) {
    char codeText[8];
    // Codes are right-aligned to three columns, so 0 becomes "  0" and 100 stays "100", the same
    // form as the closing tags in MakeDrawing.
    std::snprintf(codeText, sizeof codeText, "%3d\r\n", code);
    out_ += codeText;
    out_ += value;
    out_ += "\r\n";
  }
  void Real(int code, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", value);
    Tag(code, text);
  }
  void Handle() {
    char text[24];
    // Post-increment: the first entity gets handle 30, the second 31, and next_ is left one past
    // the last handle used.
    std::snprintf(text, sizeof text, "%X", next_++);
    Tag(5, text);
  }
  // The common start of an entity: type, handle, layer, subclass.
  void Entity(std::string_view type, std::string_view layer, std::string_view subclass) {
    Tag(0, type);
    Handle();
    Tag(100, "AcDbEntity");
    Tag(8, layer);
    Tag(100, subclass);
  }
  const std::string& Bytes() const { return out_; }
  // The next unused handle; it becomes $HANDSEED, which puts the seed above every handle in the
  // file.
  unsigned Seed() const { return next_; }

 private:
  std::string out_;
  unsigned next_ = 0x30;
};

// Seeded, so every run reads the same file. Texts are code page 936, as the
// product's drawings are.
std::string MakeDrawing() {
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> coordinate(0, 100000), offset(-3000, 3000), unit(0, 1);
  const char* const layers[] = {"WALL", "WINDOW", "DOOR", "AXIS", "DIM", "TEXT"};
  // random() % 6 picks one of the six names; layer "0" exists only in the table.
  const auto layer = [&] { return layers[random() % 6]; };
  DxfText body;
  for (int k = 0; k < kLines; ++k) {
    body.Entity("LINE", layer(), "AcDbLine");
    const double x = coordinate(random), y = coordinate(random);
    body.Real(10, x);
    body.Real(20, y);
    body.Tag(30, "0.0");
    body.Real(11, x + offset(random));
    body.Real(21, y + offset(random));
    body.Tag(31, "0.0");
  }
  for (int k = 0; k < kPolylines; ++k) {
    body.Entity("LWPOLYLINE", layer(), "AcDbPolyline");
    // random() % 6 gives 0 to 5, so each polyline has 3 to 8 vertices.
    const int count = 3 + static_cast<int>(random() % 6);
    body.Tag(90, std::to_string(count));
    // Flag 1 marks the polyline closed.
    body.Tag(70, "1");
    body.Tag(43, "0.0");
    const double x = coordinate(random), y = coordinate(random);
    for (int v = 0; v < count; ++v) {
      body.Real(10, x + offset(random));
      body.Real(20, y + offset(random));
    }
  }
  // "房间" and "走廊" in code page 936.
  const char* const words[] = {"\xB7\xBF\xBC\xE4", "\xD7\xDF\xC0\xC8", "A-", "B-"};
  for (int k = 0; k < kTexts; ++k) {
    body.Entity("TEXT", "TEXT", "AcDbText");
    body.Real(10, coordinate(random));
    body.Real(20, coordinate(random));
    body.Tag(30, "0.0");
    body.Tag(40, "350.0");
    // One of the four prefixes plus a number from 0 to 999, for example "A-417".
    body.Tag(1, std::string(words[random() % 4]) + std::to_string(random() % 1000));
    body.Real(50, 90 * unit(random));
    body.Tag(100, "AcDbText");
  }
  for (int k = 0; k < kCircles; ++k) {
    body.Entity("CIRCLE", layer(), "AcDbCircle");
    body.Real(10, coordinate(random));
    body.Real(20, coordinate(random));
    body.Tag(30, "0.0");
    // Radii run from 50 to 2050.
    body.Real(40, 50 + 2000 * unit(random));
  }

  // A second writer, so that the header comes first but can still use the body's final handle
  // counter.
  DxfText file;
  file.Tag(0, "SECTION");
  file.Tag(2, "HEADER");
  file.Tag(9, "$ACADVER");
  file.Tag(1, "AC1015");
  file.Tag(9, "$DWGCODEPAGE");
  file.Tag(3, "ANSI_936");
  file.Tag(9, "$HANDSEED");
  char seed[24];
  std::snprintf(seed, sizeof seed, "%X", body.Seed());
  file.Tag(5, seed);
  file.Tag(0, "ENDSEC");
  file.Tag(0, "SECTION");
  file.Tag(2, "TABLES");
  file.Tag(0, "TABLE");
  file.Tag(2, "LAYER");
  file.Tag(5, "2");
  // The count of 7 matches the seven layer entries written below.
  file.Tag(70, "7");
  // Layer handles run from 10 to 16 hex, below the entity handles that start at 30.
  int handle = 0x10;
  for (const char* name : {"0", "WALL", "WINDOW", "DOOR", "AXIS", "DIM", "TEXT"}) {
    file.Tag(0, "LAYER");
    char text[8];
    std::snprintf(text, sizeof text, "%X", handle++);
    file.Tag(5, text);
    file.Tag(2, name);
    file.Tag(70, "0");
    file.Tag(62, "7");
    file.Tag(6, "CONTINUOUS");
  }
  file.Tag(0, "ENDTAB");
  file.Tag(0, "ENDSEC");
  file.Tag(0, "SECTION");
  file.Tag(2, "ENTITIES");
  std::string bytes = file.Bytes() + body.Bytes();
  // Closes ENTITIES and the file, with codes in the same three-column form.
  bytes += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  return bytes;
}

// The generated file, made once per run in the temporary folder.
std::string g_drawingPath;

// Opens the drawing and touches every group of every entity.
std::size_t OpenAndWalk(const std::string& path) {
  std::string error;
  auto database = db::LoadDrawingFile(path, error);
  // A failed load counts as zero groups, and the error text is dropped.
  if (!database) return 0;
  std::size_t groups = 0;
  // nullptr asks for the first entity, and a null return ends the walk.
  for (db::Object* entity = db::NextEntity(*database, nullptr); entity; entity = db::NextEntity(*database, entity)) {
    // Groups whose code is -1 are not counted.
    for (const db::Group& group : entity->groups) groups += static_cast<std::size_t>(group.code != -1);
  }
  return groups;
}

// Counts what dxflib reports. Vertices are kept apart from entities and are not returned, so each
// polyline counts once.
class Counter : public DL_CreationAdapter {
 public:
  void addLine(const DL_LineData&) override { ++entities; }
  void addPolyline(const DL_PolylineData&) override { ++entities; }
  void addVertex(const DL_VertexData&) override { ++vertices; }
  void addText(const DL_TextData&) override { ++entities; }
  void addCircle(const DL_CircleData&) override { ++entities; }
  std::size_t entities = 0;
  std::size_t vertices = 0;
};

std::size_t ParseWithDxflib(const std::string& path) {
  Counter counter;
  DL_Dxf dxf;
  // in() reads the whole file and calls the adapter once for each entity.
  dxf.in(path, &counter);
  return counter.entities;
}

void BM_HostOpenAndWalk(benchmark::State& state) {
  const std::string& path = g_drawingPath;
  const double fileSize = static_cast<double>(fs::file_size(path));
  std::size_t groups = 0, peak = 0;
  for (auto _ : state) {
    peak_memory::Reset();
    groups = OpenAndWalk(path);
    // The counter reports the largest peak over all iterations, each measured from its own Reset.
    peak = std::max(peak, peak_memory::PeakSinceReset());
  }
  // Each reader is timed once, outside the loop; a time_over_dxflib above 1 means the host is
  // slower.
  const double dxflib = Seconds([&] { ParseWithDxflib(path); });
  const double host = Seconds([&] { OpenAndWalk(path); });
  state.counters["file_MB"] = fileSize / (1 << 20);
  state.counters["groups"] = static_cast<double>(groups);
  state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
  // For example, a 48 MB peak on a 24 MB file gives 2.
  state.counters["peak_over_file"] = static_cast<double>(peak) / fileSize;
  state.counters["time_over_dxflib"] = host / dxflib;
}

void BM_DxflibParse(benchmark::State& state) {
  const std::string& path = g_drawingPath;
  std::size_t entities = 0, peak = 0;
  for (auto _ : state) {
    peak_memory::Reset();
    entities = ParseWithDxflib(path);
    peak = std::max(peak, peak_memory::PeakSinceReset());
  }
  state.counters["entities"] = static_cast<double>(entities);
  state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
}

}  // namespace

BENCHMARK(BM_HostOpenAndWalk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DxflibParse)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The process id in the name keeps runs that happen at the same time from sharing a file.
  g_drawingPath = (fs::temp_directory_path() / ("drawing_bench_" + std::to_string(::getpid()) + ".dxf")).string();
  // Binary mode keeps the CRLF line ends exactly as written.
  std::ofstream(g_drawingPath, std::ios::binary) << MakeDrawing();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  // The error_code overload means a failed remove does not throw.
  fs::remove(g_drawingPath, ignored);
  return 0;
}
