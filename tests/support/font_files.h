#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/font_enum.h"

// Font files and a private font configuration for tests, so that the families a
// test sees do not depend on the machine.
namespace font_files {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* const kDejaVuMath = "/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf";

inline void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A copy of a font whose character maps all claim the symbol encoding.
inline void WriteSymbolCopy(const fs::path& from, const fs::path& to) {
  Bytes font = ReadBytes(from);
  const auto u16 = [&](std::size_t at) { return static_cast<unsigned>(font[at] << 8 | font[at + 1]); };
  const unsigned tables = u16(4);
  for (unsigned t = 0; t < tables; ++t) {
    const std::size_t entry = 12 + 16 * t;
    if (std::string(font.begin() + entry, font.begin() + entry + 4) != "cmap") continue;
    const std::size_t cmap = (u16(entry + 8) << 16) | u16(entry + 10);
    for (unsigned r = 0; r < u16(cmap + 2); ++r) {
      const std::size_t record = cmap + 4 + 8 * r;
      font[record] = 0, font[record + 1] = 3, font[record + 2] = 0, font[record + 3] = 0;
    }
  }
  WriteBytes(to, font);
}

// Only the fonts of folder/fonts count from now on; each file named in renamed
// shows under the family name given with it (UTF-8).
inline void PinFontConfiguration(const fs::path& folder,
                                 const std::vector<std::pair<std::string, std::string>>& renamed = {}) {
  const fs::path fonts = folder / "fonts";
  std::ofstream conf(folder / "fonts.conf");
  conf << "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" << fonts.string() << "</dir>\n<cachedir>"
       << (folder / "fontcache").string() << "</cachedir>\n";
  for (const auto& [file, family] : renamed) {
    conf << "<match target=\"scan\"><test name=\"file\"><string>" << (fonts / file).string()
         << "</string></test><edit name=\"family\" mode=\"assign_replace\"><string>" << family
         << "</string></edit></match>\n";
  }
  conf << "</fontconfig>\n";
  conf.close();
  setenv("FONTCONFIG_FILE", (folder / "fonts.conf").c_str(), 1);
  win::ReloadFontConfiguration();
}

}  // namespace font_files
