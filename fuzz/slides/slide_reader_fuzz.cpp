#include "vok/graphics/slide_picture.h"
#include "vok/graphics/slide_reader.h"

// The slide reader and both ways of turning a slide into a picture.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const auto slide = ReadSlide({data, size})) {
    const SlideMapping mapping = MapSlideToView(*slide, 100, 50, 50);
    SlideListItems(*slide, mapping);
    SlideDrawSteps(*slide, mapping, "pline");
  }
  return 0;
}
