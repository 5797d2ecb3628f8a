/*
 * Lists installed font families through fontconfig and describes each with what FreeType reads
 * from the face's file. Families gathers every family name of every listed face and keeps, for
 * each name, the face nearest a regular upright one. Described turns that face into a FontFamily,
 * and ReadFaceFile adds the symbol charset and the cell size at a 16-unit em. EnumFontFamilies
 * hands the families to the callback in name order, and FindFontFamily looks up one name; each
 * opens a FreeType library for the call and releases it afterwards.
 */
#include "platform/win/font_enum.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "platform/win/font_libraries.h"

namespace win {

namespace {

// One listed face; file and index pick the face inside its file for FreeType.
struct Face {
  std::string fullName;
  std::string file;
  int index = 0;
  bool trueType = false;
  int distance = 0;  // from a regular upright face; the smallest stands for the family
};

// The object's n-th string, copied out of the pattern, or empty where the pattern has none;
// Families reads family names by rising n until one is empty.
std::string Text(const FontLibraries& fonts, FcPattern* pattern, const char* object, int n) {
  FcChar8* value = nullptr;
  if (fonts.FcPatternGetString(pattern, object, n, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

// The object's first integer, starting from fallback; the call's result is not checked.
int Number(const FontLibraries& fonts, FcPattern* pattern, const char* object, int fallback) {
  int value = fallback;
  fonts.FcPatternGetInteger(pattern, object, 0, &value);
  return value;
}

// Cells are scaled to an em of 16 units: 2048 units per em with a win ascent plus descent of 2400
// gives 2400*16/2048 = 18.75, and rounding gives 19.
constexpr double kDefaultEm = 16;

// What the face's file tells of its character map and its cell.
void ReadFaceFile(const FontLibraries& fonts, FT_Library library, FontFamily& family) {
  FT_Face ft = nullptr;
  if (!library || fonts.FT_New_Face(library, family.file.c_str(), family.index, &ft) != 0) return;
  for (int i = 0; i < ft->num_charmaps; ++i) {
    if (ft->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL) family.symbolCharset = true;
  }
  // Without an OS/2 table, the height is the ascender minus the (negative) descender and the width
  // is half the widest advance; an OS/2 table's win metrics and average width replace both.
  if (ft->units_per_EM > 0) {
    const double scale = kDefaultEm / ft->units_per_EM;
    double height = ft->ascender - ft->descender;
    double width = ft->max_advance_width / 2.0;
    if (const auto* os2 = static_cast<const TT_OS2*>(fonts.FT_Get_Sfnt_Table(ft, FT_SFNT_OS2))) {
      height = os2->usWinAscent + os2->usWinDescent;
      width = os2->xAvgCharWidth;
    }
    family.cellHeight = static_cast<int>(height * scale + 0.5);
    family.cellWidth = static_cast<int>(width * scale + 0.5);
  }
  fonts.FT_Done_Face(ft);
}

FontFamily Described(const FontLibraries& fonts, FT_Library library, const std::string& name, const Face& face) {
  FontFamily family{name, face.fullName, face.trueType};
  family.file = face.file;
  family.index = face.index;
  ReadFaceFile(fonts, library, family);
  return family;
}

// Every family name of every installed face, with the face that best stands for it.
std::map<std::string, Face> Families(const FontLibraries& fonts) {
  std::map<std::string, Face> families;
  FcPattern* all = fonts.FcPatternCreate();
  FcObjectSet* objects = fonts.FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_FILE, FC_INDEX, FC_FONTFORMAT,
                                          FC_WEIGHT, FC_SLANT, nullptr);
  FcFontSet* set = fonts.FcFontList(nullptr, all, objects);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    Face face;
    face.file = Text(fonts, font, FC_FILE, 0);
    face.index = Number(fonts, font, FC_INDEX, 0);
    face.trueType = Text(fonts, font, FC_FONTFORMAT, 0) == "TrueType";
    // A face's distance is its weight's distance from regular plus its slant, which is 0 for
    // roman: bold (200 against 80) is 120 away, and bold italic adds 100 more.
    face.distance = std::abs(Number(fonts, font, FC_WEIGHT, FC_WEIGHT_REGULAR) - FC_WEIGHT_REGULAR) +
                    Number(fonts, font, FC_SLANT, FC_SLANT_ROMAN);
    for (int n = 0;; ++n) {
      const std::string family = Text(fonts, font, FC_FAMILY, n);
      if (family.empty()) break;
      std::string fullName = Text(fonts, font, FC_FULLNAME, n);
      // Full names pair with family names by position; a face with fewer full names uses its first
      // one, then the family name itself.
      if (fullName.empty()) fullName = Text(fonts, font, FC_FULLNAME, 0);
      Face named = face;
      named.fullName = fullName.empty() ? family : fullName;
      auto [at, added] = families.emplace(family, named);
      // On a tie, the face listed first keeps the family.
      if (!added && named.distance < at->second.distance) at->second = named;
    }
  }
  if (set) fonts.FcFontSetDestroy(set);
  fonts.FcObjectSetDestroy(objects);
  fonts.FcPatternDestroy(all);
  return families;
}

}  // namespace

int EnumFontFamilies(const std::function<int(const FontFamily&)>& callback) {
  const FontLibraries* fonts = Fonts();
  if (!fonts) return 1;
  FT_Library library = nullptr;
  // If initialisation fails, library stays null and ReadFaceFile reads no file, so cell and
  // charset keep their initial values.
  if (fonts->FT_Init_FreeType(&library) != 0) library = nullptr;
  int answer = 1;
  for (const auto& [name, face] : Families(*fonts)) {
    answer = callback(Described(*fonts, library, name, face));
    // A callback answer of 0 stops the walk; the last answer is returned, or 1 when there are no
    // families or no font libraries.
    if (answer == 0) break;
  }
  if (library) fonts->FT_Done_FreeType(library);
  return answer;
}

bool FindFontFamily(const std::string& faceName, FontFamily& family) {
  const FontLibraries* fonts = Fonts();
  if (!fonts) return false;
  const auto families = Families(*fonts);
  // The match is exact and case-sensitive, as the map compares the names byte for byte.
  const auto found = families.find(faceName);
  if (found == families.end()) return false;
  FT_Library library = nullptr;
  if (fonts->FT_Init_FreeType(&library) != 0) library = nullptr;
  family = Described(*fonts, library, found->first, found->second);
  if (library) fonts->FT_Done_FreeType(library);
  return true;
}

void ReloadFontConfiguration() {
  if (const FontLibraries* fonts = Fonts()) fonts->FcInitReinitialize();
}

}  // namespace win
