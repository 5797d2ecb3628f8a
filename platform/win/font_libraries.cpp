/*
 * Loads fontconfig and FreeType at run time and resolves each call the font code needs into one
 * FontLibraries table, which Fonts hands out. The lookup happens on the first call to Fonts, and
 * its outcome, a table or none, holds for the rest of the run.
 */
#include "platform/win/font_libraries.h"

#include <optional>

#include "platform/win/run_time_library.h"

namespace win {

namespace {

std::optional<FontLibraries> Open() {
  void* fontconfig = OpenRunTimeLibrary(FONTCONFIG_SONAME);
  void* freetype = OpenRunTimeLibrary(FREETYPE_SONAME);
  // Both libraries are needed; one alone gives no table.
  if (!fontconfig || !freetype) return std::nullopt;
  FontLibraries calls{};
  // The chain stops at the first call a library lacks, so a partly filled table is never returned.
  const bool found = FindCall(fontconfig, "FcPatternCreate", calls.FcPatternCreate) &&
                     FindCall(fontconfig, "FcPatternDestroy", calls.FcPatternDestroy) &&
                     FindCall(fontconfig, "FcPatternGetString", calls.FcPatternGetString) &&
                     FindCall(fontconfig, "FcPatternGetInteger", calls.FcPatternGetInteger) &&
                     FindCall(fontconfig, "FcObjectSetBuild", calls.FcObjectSetBuild) &&
                     FindCall(fontconfig, "FcObjectSetDestroy", calls.FcObjectSetDestroy) &&
                     FindCall(fontconfig, "FcFontList", calls.FcFontList) &&
                     FindCall(fontconfig, "FcFontSetDestroy", calls.FcFontSetDestroy) &&
                     FindCall(fontconfig, "FcInitReinitialize", calls.FcInitReinitialize) &&
                     FindCall(freetype, "FT_Init_FreeType", calls.FT_Init_FreeType) &&
                     FindCall(freetype, "FT_Done_FreeType", calls.FT_Done_FreeType) &&
                     FindCall(freetype, "FT_New_Face", calls.FT_New_Face) &&
                     FindCall(freetype, "FT_Done_Face", calls.FT_Done_Face) &&
                     FindCall(freetype, "FT_Load_Char", calls.FT_Load_Char) &&
                     FindCall(freetype, "FT_Get_Sfnt_Table", calls.FT_Get_Sfnt_Table);
  if (!found) return std::nullopt;
  return calls;
}

}  // namespace

const FontLibraries* Fonts() {
  // A function-local static, so Open runs once even with several threads calling, and a failure is
  // not retried.
  static const std::optional<FontLibraries> calls = Open();
  return calls ? &*calls : nullptr;
}

}  // namespace win
