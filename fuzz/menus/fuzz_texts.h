#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The input as 8-bit text and as UTF-16 text (two bytes a unit), for readers that
// serve both builds.
inline std::string_view NarrowText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline std::u16string WideText(const std::uint8_t* data, std::size_t size) {
  std::u16string text(size / 2, u'\0');
  if (!text.empty()) std::memcpy(text.data(), data, text.size() * 2);
  return text;
}
