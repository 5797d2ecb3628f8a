/*
 * Passes the input to PartialMenuFiles twice, as 8-bit text and as UTF-16 units; the results are
 * dropped.
 */
#include "fuzz/menus/fuzz_texts.h"
#include "vok/menus/cui_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PartialMenuFiles<char>(NarrowText(data, size));
  const std::u16string wide = WideText(data, size);
  PartialMenuFiles<char16_t>(wide);
  return 0;
}
