#include <string>

#include "vok/graphics/slide_library.h"

// The library directory reader and the edits built on it, on hostile bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string library(reinterpret_cast<const char*>(data), size);
  if (const auto dir = ReadSlideDirectory(library)) {
    for (std::size_t i = 0; i < dir->entries.size(); ++i) SlideData(library, *dir, i);
    SlideGroupByNumber(*dir, "SA");
  }
  std::vector<std::string> removed;
  RemoveSlideGroup(library, "SA", removed);
  PutSlide(library, "NEW", "x");
  return 0;
}
