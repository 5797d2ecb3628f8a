// Lays out arbitrary bytes as an MTEXT's contents, in a width the first byte
// picks (0: none). Every character counted takes at least one byte of the
// contents, and every line but the first ends at one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "platform/drawing/mtext_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const double columns = data[0] == 0 ? std::numeric_limits<double>::infinity() : data[0] % 16 + 0.5;
  const std::string_view contents(reinterpret_cast<const char*>(data + 1), size - 1);
  const db::MtextLines laid = db::LayOutMtext(contents, columns);
  const double bytes = static_cast<double>(contents.size());
  if (laid.lines < 1 || laid.lines > bytes + 1 || laid.widest < 0 || laid.widest > bytes) std::abort();
  return 0;
}
