// Reads arbitrary bytes as a registry file: what reads, formatted and read
// again, gives the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/win/registry_file.h"

namespace {

// Values match only when name, type, text, dword and raw all match, so a change to any one field
// after the round trip counts.
bool Same(const win::RegistryValue& a, const win::RegistryValue& b) {
  return a.name == b.name && a.type == b.type && a.text == b.text && a.dword == b.dword && a.raw == b.raw;
}

// Keys compare by path, then value by value in order, so values that come back reordered count as
// different.
bool Same(const win::RegistryKey& a, const win::RegistryKey& b) {
  if (a.path != b.path || a.values.size() != b.values.size()) return false;
  for (std::size_t i = 0; i < a.values.size(); ++i)
    if (!Same(a.values[i], b.values[i])) return false;
  return true;
}

// Trees compare the preamble and then each key in order.
bool Same(const win::RegistryTree& a, const win::RegistryTree& b) {
  if (a.preamble != b.preamble || a.keys.size() != b.keys.size()) return false;
  for (std::size_t i = 0; i < a.keys.size(); ++i)
    if (!Same(a.keys[i], b.keys[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto tree = win::ParseRegistryText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!tree) return 0;
  // A tree the parser accepted must survive formatting and parsing again unchanged; otherwise the
  // abort reports the input.
  const auto again = win::ParseRegistryText(win::FormatRegistryText(*tree));
  if (!again || !Same(*tree, *again)) std::abort();
  return 0;
}
