#include "vok/graphics/phrase_library.h"

// Both phrase-file layouts, every category found and one that is not.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  for (const auto& name : NarrowPhraseCategories(file)) NarrowPhrases(file, name);
  for (const auto& name : WidePhraseCategories(file)) WidePhrases(file, name);
  NarrowPhrases(file, "x");
  return 0;
}
