// Feeds arbitrary bytes to the SHX reader as a normal font, as a big font and as
// the shape bytes of one glyph; every read must stay inside the input.
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/shx/shx_text.h"

namespace {

struct CountingSink : CShapeSink {
  void PenDown(const ShxPen&) override {}
  void LineTo(const ShxPen&, const ShxPen&) override { ++strokes; }
  void PenUp() override {}
  void GlyphFinished() override {}
  long strokes = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  constexpr std::string_view kText = "A?z\x80\x9f \xb0\xa1\xd6\xd0\xa1";
  CountingSink sink;
  for (const bool vertical : {false, true}) {
    ShxFontSlot normal([&] { return ShxFont::LoadNormal(bytes); });
    ShxFontSlot big([&] { return ShxFont::LoadBig(bytes); });
    ShxPen pen;
    RenderShxText(kText, pen, 2.5, 0.7, normal, big, vertical, sink);

    ShapeCursor cursor{bytes};
    ShapeState state;
    ShapeRunMode mode = ShapeRunMode::NewGlyph;
    while (InterpretShape(cursor, pen, 1, 1, vertical, mode, state, sink) != 0) mode = ShapeRunMode::Resume;
  }
  return 0;
}
