#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A file read whole into memory, and its bytes as the byte reader takes them.
bool ReadFileBytes(const std::string& path, std::string& out);

inline std::span<const std::uint8_t> AsBytes(std::string_view bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}
