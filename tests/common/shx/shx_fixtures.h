#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Builders of small SHX files for tests and benchmarks. A glyph is given by its
// code and its shape bytes; the builders put an empty name in front of them.
namespace shx_fixture {

using Bytes = std::vector<std::uint8_t>;
using Glyph = std::pair<std::uint16_t, Bytes>;

inline void Put16(Bytes& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
inline void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
inline void PutText(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }
inline Bytes Named(const Bytes& shape) {
  Bytes out{0};
  out.insert(out.end(), shape.begin(), shape.end());
  return out;
}
// Font information: name, NUL, then the given bytes.
inline Bytes Info(std::string_view name, const Bytes& tail) {
  Bytes out;
  PutText(out, name);
  out.push_back(0);
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

// Records after the information; the first of them is the one a reader passes over.
inline Bytes Unifont(int above, const std::vector<Glyph>& glyphs) {
  Bytes out;
  PutText(out, "AutoCAD-86 unifont 1.0\r\n\x1a");
  Put32(out, static_cast<std::uint32_t>(glyphs.size() + 1));
  const Bytes info = Info("test", {static_cast<std::uint8_t>(above), 0, 2, 0, 0, 0});
  Put16(out, static_cast<unsigned>(info.size()));
  out.insert(out.end(), info.begin(), info.end());
  for (const auto& [code, shape] : glyphs) {
    const Bytes def = Named(shape);
    Put16(out, code);
    Put16(out, static_cast<unsigned>(def.size()));
    out.insert(out.end(), def.begin(), def.end());
  }
  return out;
}

// The font information is entry 0.
inline Bytes Shapes(int above, const std::vector<Glyph>& glyphs) {
  Bytes out;
  PutText(out, "AutoCAD-86 shapes 1.0\r\n\x1a");
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<unsigned>(glyphs.size() + 1));
  std::vector<Bytes> defs{Info("test", {static_cast<std::uint8_t>(above), 0, 0, 0})};
  for (const auto& glyph : glyphs) defs.push_back(Named(glyph.second));
  Put16(out, 0);
  Put16(out, static_cast<unsigned>(defs[0].size()));
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    Put16(out, glyphs[i].first);
    Put16(out, static_cast<unsigned>(defs[i + 1].size()));
  }
  for (const auto& def : defs) out.insert(out.end(), def.begin(), def.end());
  return out;
}

// Index entry 0 is the font information {height, width, modes, 0}.
inline Bytes BigFont(int height, const std::vector<Glyph>& glyphs) {
  Bytes out;
  PutText(out, "AutoCAD-86 bigfont 1.0\r\n\x1a");
  Put16(out, 8);
  const std::size_t count = glyphs.size() + 1;
  Put16(out, static_cast<unsigned>(count));
  Put16(out, 1);
  Put16(out, 0xA1);
  Put16(out, 0xFE);
  std::vector<Bytes> defs{Info("big", {static_cast<std::uint8_t>(height), 0, 0, 0})};
  for (const auto& glyph : glyphs) defs.push_back(Named(glyph.second));
  std::uint32_t offset = static_cast<std::uint32_t>(out.size() + 8 * count);
  for (std::size_t i = 0; i < count; ++i) {
    Put16(out, i == 0 ? 0 : glyphs[i - 1].first);
    Put16(out, static_cast<unsigned>(defs[i].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(defs[i].size());
  }
  for (const auto& def : defs) out.insert(out.end(), def.begin(), def.end());
  return out;
}

}  // namespace shx_fixture
