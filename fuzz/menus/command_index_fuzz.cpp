/*
 * Parses the input as a command index twice: once as 8-bit text, then as UTF-16 units.
 */
#include "fuzz/menus/fuzz_texts.h"
#include "vok/menus/command_index.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ParseCommandIndex<char>(NarrowText(data, size));
  const std::u16string wide = WideText(data, size);
  ParseCommandIndex<char16_t>(wide);
  return 0;
}
