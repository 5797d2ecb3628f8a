// Feeds arbitrary bytes to big-font generation, as they are and behind a valid
// header (so the index and glyphs come from the input).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "vok/graphics/big_font_generation.h"

namespace {

struct NoProgress : BigFontProgress {
  void Started(int) override {}
  void Processed(int) override {}
  bool BreakRequested() override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::string_view kHeader("AutoCAD-86 bigfont 1.0\r\n\x1a\x08\x00", 27);
  NoProgress progress;
  const BigFontTransform transform{1.5, 0.75, 0.1, -0.2};
  GenerateBigFont({data, size}, transform, progress);
  std::vector<std::uint8_t> framed(kHeader.begin(), kHeader.end());
  framed.insert(framed.end(), data, data + size);
  GenerateBigFont(framed, transform, progress);
  return 0;
}
