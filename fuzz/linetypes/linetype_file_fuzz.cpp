// The linetype-file reader on any bytes: the first line names the linetype to find.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/drawing/linetype_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t end = bytes.find('\n');
  const std::string_view name = bytes.substr(0, end);
  const std::string_view file = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  if (auto found = db::FindLinetype(file, name)) {
    double total = 0;
    for (double dash : found->dashes) total += dash;
    (void)total;
  }
  return 0;
}
