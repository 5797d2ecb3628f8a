/*
 * Both callbacks compare each enumerated family with FontMatch.wanted and record a hit in
 * FontMatch.found. On a hit, the full-name callback also rewrites wanted, so later families in the
 * same enumeration are compared with the replaced name.
 */
#include "common/font_match.h"

#include <algorithm>

#include "common/host_shx_font_names.h"

FontMatchState FontMatch;

namespace {

bool SameNoCase(const std::string& a, const std::string& b) {
  // Only ASCII A to Z are folded; any other byte, UTF-8 included, must match exactly.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool Matches(const win::FontFamily& family) {
  return family.trueType && !family.symbolCharset && !family.faceName.empty() &&
         SameNoCase(family.faceName, FontMatch.wanted);
}

}  // namespace

int MatchTrueTypeFaceProc(const win::FontFamily& family) {
  if (IsHostShxFontName(FontMatch.wanted)) return 0;
  if (Matches(family)) FontMatch.found = true;
  return 1;
}

int MatchTrueTypeFullNameProc(const win::FontFamily& family) {
  if (IsHostShxFontName(FontMatch.wanted)) return 0;
  if (Matches(family)) {
    FontMatch.found = true;
    FontMatch.wanted = family.fullName;
  }
  return 1;
}
