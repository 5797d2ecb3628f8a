#include <vector>

#include "vok/graphics/slide_picture.h"
#include "vok/graphics/slide_reader.h"

namespace {

// The published slide header; the input is read once as it is and once behind
// it, so the fuzzer reaches the records without having to find the header first.
constexpr std::uint8_t kHeader[] = {'A', 'u', 't', 'o', 'C', 'A', 'D', ' ', 'S', 'l',
                                    'i', 'd', 'e', '\r', '\n', 0x1A, 0x00, 'V', 2};

void Read(std::span<const std::uint8_t> bytes) {
  if (const auto slide = ReadSlide(bytes)) {
    const SlideMapping mapping = MapSlideToView(*slide, 100, 50, 50);
    SlideListItems(*slide, mapping);
    SlideDrawSteps(*slide, mapping, "pline");
  }
}

}  // namespace

// The slide reader and both ways of turning a slide into a picture.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Read({data, size});
  std::vector<std::uint8_t> withHeader(std::begin(kHeader), std::end(kHeader));
  withHeader.insert(withHeader.end(), data, data + size);
  Read(withHeader);
  return 0;
}
