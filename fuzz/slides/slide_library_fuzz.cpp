#include <string>

#include "vok/graphics/slide_library.h"

namespace {

void Read(const std::string& library) {
  if (const auto dir = ReadSlideDirectory(library)) {
    for (std::size_t i = 0; i < dir->entries.size(); ++i) SlideData(library, *dir, i);
    SlideGroupByNumber(*dir, "SA");
  }
  std::vector<std::string> removed;
  RemoveSlideGroup(library, "SA", removed);
  PutSlide(library, "NEW", "x");
}

}  // namespace

// The library directory reader and the edits built on it, on hostile bytes: once
// as they are and once behind a valid header, so the directory itself is reached.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Read(bytes);
  Read(SlideLibraryHeader() + bytes);
  return 0;
}
