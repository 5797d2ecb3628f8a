// Reads arbitrary bytes as a DXF drawing; a drawing that reads is written, read
// again and written again: the second read must succeed and give the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/drawing/drawing_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto first = db::ReadDrawing(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!first) return 0;
  const std::string written = db::WriteDrawing(*first);
  const auto second = db::ReadDrawing(written, error);
  if (!second || db::WriteDrawing(*second) != written) std::abort();
  return 0;
}
