#pragma once

#include <string>

#include "platform/win/font_enum.h"

// The state shared by the font-family enumeration callbacks: the wanted face name
// (UTF-8) and whether a family matched. Set by the caller before an enumeration.
struct FontMatchState {
  std::string wanted;
  bool found = false;
};
extern FontMatchState FontMatch;

// Stops the enumeration at once (answering 0) when the wanted name is one of the
// host's SHX fonts; otherwise marks a TrueType family of that face name (ASCII
// case aside) that is not a symbol font as found, and goes on.
int MatchTrueTypeFaceProc(const win::FontFamily& family);
// As MatchTrueTypeFaceProc, and on a match the wanted name becomes the family's full name.
int MatchTrueTypeFullNameProc(const win::FontFamily& family);
