/*
 * Parses the input as a help index in both text widths, and builds a help address from each entry
 * found against a fixed help-file name.
 */
#include "fuzz/menus/fuzz_texts.h"
#include "vok/spine/editor/help_index.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const auto& entry : ParseHelpIndex<char>(NarrowText(data, size))) HelpAddress<char>("h.chm", entry);
  const std::u16string wide = WideText(data, size);
  for (const auto& entry : ParseHelpIndex<char16_t>(wide)) HelpAddress<char16_t>(u"h.chm", entry);
  return 0;
}
