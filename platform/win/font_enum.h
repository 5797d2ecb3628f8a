#pragma once

#include <functional>
#include <string>

// The installed font families, as the system's font-family enumeration gives them:
// one call per family name, with the full name of its regular face. Families and
// files come from fontconfig, the character maps from FreeType.
namespace win {

struct FontFamily {
  std::string faceName;  // UTF-8
  std::string fullName;
  bool trueType = false;
  bool symbolCharset = false;  // the font maps its glyphs through a symbol character map
  // The character cell of the regular face at its default size (an em of 16 pixels):
  // height above and below the base line, and the average character width.
  int cellHeight = 0;
  int cellWidth = 0;
  std::string file;  // the regular face's font file and its index in it
  int index = 0;
};

// Calls back for each family until the callback answers 0; answers the last
// callback's answer (1 when there is no family).
int EnumFontFamilies(const std::function<int(const FontFamily&)>& callback);

// The family of that face name (exactly as written); false when none is installed.
bool FindFontFamily(const std::string& faceName, FontFamily& family);

// Reads the font configuration again (FONTCONFIG_FILE and the folders it names).
void ReloadFontConfiguration();

}  // namespace win
