// Reads arbitrary bytes as a layer-code file, then expands templates in every
// mode: a few that name the sample file's codes and the input's first line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vok/spine/layer_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  LayerCodeTable table;
  ParseLayerCodes(bytes, table);
  const HostString templates[] = {
      HostFromUtf8("/墙线"), HostFromUtf8("/墙线/标注,/柱子"), HostFromUtf8("A/墙-A/文字,,/"),
      HostFromUtf8("/标高/墙线"), HostFromCp936(bytes.substr(0, bytes.find('\n')))};
  for (short wall = 0; wall < 3; ++wall) {
    table.wallIndex = wall;
    for (const auto& layerTemplate : templates) {
      for (int mode = 0; mode < 3; ++mode) {
        HostString colour;
        ExpandLayerCodes(layerTemplate, &colour, mode, table);
        ExpandLayerCodes(layerTemplate, nullptr, mode, table);
      }
    }
  }
  return 0;
}
