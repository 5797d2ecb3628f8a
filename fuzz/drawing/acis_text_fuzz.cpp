// Reads arbitrary bytes as binary ACIS data (SAB) and spells them as text (SAT).
// Text it answers must be what a drawing can hold as ACIS text: printable ASCII,
// the header's three lines, records each ended by " #", then the end marker.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/drawing/acis_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = db::AcisTextOfBinary(std::span(data, size));
  if (!lines) return 0;
  if (lines->size() < 4 || lines->back() != "End-of-ACIS-data") std::abort();
  for (std::size_t i = 0; i < lines->size(); ++i) {
    const std::string& line = (*lines)[i];
    if (!std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) std::abort();
    if (i >= 3 && i + 1 < lines->size() && !line.ends_with(" #")) std::abort();
  }
  return 0;
}
