#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

// fontconfig and FreeType, with expat, libpng and brotli behind them, are opened
// the first time a font is looked up: most runs of the host never look one up, and
// loading them would cost every start.
namespace win {

// The calls the font enumeration and text measuring make.
struct FontLibraries {
  decltype(&::FcPatternCreate) FcPatternCreate;
  decltype(&::FcPatternDestroy) FcPatternDestroy;
  decltype(&::FcPatternGetString) FcPatternGetString;
  decltype(&::FcPatternGetInteger) FcPatternGetInteger;
  decltype(&::FcObjectSetBuild) FcObjectSetBuild;
  decltype(&::FcObjectSetDestroy) FcObjectSetDestroy;
  decltype(&::FcFontList) FcFontList;
  decltype(&::FcFontSetDestroy) FcFontSetDestroy;
  decltype(&::FcInitReinitialize) FcInitReinitialize;
  decltype(&::FT_Init_FreeType) FT_Init_FreeType;
  decltype(&::FT_Done_FreeType) FT_Done_FreeType;
  decltype(&::FT_New_Face) FT_New_Face;
  decltype(&::FT_Done_Face) FT_Done_Face;
  decltype(&::FT_Load_Char) FT_Load_Char;
  decltype(&::FT_Get_Sfnt_Table) FT_Get_Sfnt_Table;
};

// The libraries' calls, or null when either cannot be opened or lacks one of them;
// then no font is installed.
const FontLibraries* Fonts();

}  // namespace win
