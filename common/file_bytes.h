#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A file read whole into memory, and its bytes as the byte reader takes them.
bool ReadFileBytes(const std::string& path, std::string& out);
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out);

inline std::span<const std::uint8_t> AsBytes(std::string_view bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}
