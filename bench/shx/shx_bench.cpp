// Text vectorising speed (strokes per second for a 10,000-character mixed text,
// fonts loaded) and the load time of a 1 MB big font.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/shx/shx_text.h"
#include "tests/common/shx/shx_fixtures.h"

namespace {

using shx_fixture::Bytes;

struct CountingSink : CShapeSink {
  void PenDown(const ShxPen&) override {}
  void LineTo(const ShxPen&, const ShxPen&) override { ++strokes; }
  void PenUp() override {}
  void GlyphFinished() override {}
  long strokes = 0;
};

std::uint8_t S(int v) { return static_cast<std::uint8_t>(static_cast<std::int8_t>(v)); }

// A big font of every code-page-936 character from B0A1 on, each glyph some seventy
// strokes: a polyline, an arc and a few vectors, like a real Chinese glyph.
Bytes BigFontOf(std::size_t targetSize) {
  std::vector<shx_fixture::Glyph> glyphs;
  std::size_t size = 0;
  for (int lead = 0xB0; lead <= 0xF7 && size < targetSize; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE && size < targetSize; ++trail) {
      Bytes shape{2, 8, 4, 4, 1, 9};
      for (int i = 0; i < 64; ++i) shape.insert(shape.end(), {S((i * 7 + lead) % 9 - 4), S((i * 5 + trail) % 9 - 4)});
      shape.insert(shape.end(), {0, 0, 10, 3, 0x14, 0x12, 0x34, 0x5C, 2, 8, 24, 0, 0});
      size += shape.size() + 9;
      glyphs.push_back({static_cast<std::uint16_t>(lead * 256 + trail), shape});
    }
  }
  return shx_fixture::BigFont(24, glyphs);
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Alternating runs of ASCII letters and Chinese characters, 10,000 characters.
std::string MixedText() {
  std::string text;
  int chars = 0;
  for (int i = 0; chars < 10000; ++i) {
    if (i % 2 == 0) {
      for (int k = 0; k < 6 && chars < 10000; ++k, ++chars) text.push_back(static_cast<char>('A' + (i + k) % 26));
    } else {
      for (int k = 0; k < 4 && chars < 10000; ++k, ++chars) {
        text.push_back(static_cast<char>(0xB0 + (i + k) % 8));
        text.push_back(static_cast<char>(0xA1 + (i * 3 + k) % 90));
      }
    }
  }
  return text;
}

void BM_VectoriseMixedText(benchmark::State& state) {
  ShxFontSlot normal(*ShxFont::LoadNormal(ReadFile(std::string(VOK_TESTDATA) + "/shx/iso3098.shx")));
  ShxFontSlot big(*ShxFont::LoadBig(BigFontOf(1 << 20)));
  const std::string text = MixedText();
  long strokes = 0, glyphs = 0;
  for (auto _ : state) {
    CountingSink sink;
    ShxPen pen;
    RenderShxText(text, pen, 2.5, 0.8, normal, big, false, sink);
    benchmark::DoNotOptimize(pen);
    strokes += sink.strokes;
    glyphs += 10000;
  }
  state.counters["strokes/s"] = benchmark::Counter(static_cast<double>(strokes), benchmark::Counter::kIsRate);
  state.counters["glyphs/s"] = benchmark::Counter(static_cast<double>(glyphs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VectoriseMixedText)->Unit(benchmark::kMillisecond);

void BM_LoadOneMegabyteBigFont(benchmark::State& state) {
  const Bytes file = BigFontOf(1 << 20);
  state.counters["bytes"] = static_cast<double>(file.size());
  for (auto _ : state) {
    auto font = ShxFont::LoadBig(file);
    benchmark::DoNotOptimize(font);
  }
}
BENCHMARK(BM_LoadOneMegabyteBigFont)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
