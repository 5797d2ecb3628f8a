// The font entries read back from the configuration store: any text is read
// without fault, and a name read writes back to an entry that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fontset/font_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto entry = ReadFontEntry(text);
  if (!entry) return 0;
  for (std::size_t i = 0; i <= entry->words.size(); ++i) EntryNumber(entry->words, i);
  const auto again = ReadFontEntry(WriteFontEntry(entry->name, "1.000"));
  if (!again || again->name != entry->name) std::abort();
  return 0;
}
