#pragma once

#include <vector>

#include "platform/host/text.h"

// The current drawing's text style table, as read through its records: name, font
// file, big-font file and the TrueType typeface (the font description kept in the
// style's "ACAD" extended data; empty for SHX styles) and the width factor.
struct HostTextStyle {
  HostString name;
  HostString fileName;
  HostString bigFontFileName;
  HostString typeface;
  double widthFactor = 1;
};

// The styles in table order; false without a current drawing.
HOST_API bool HostTextStyles(std::vector<HostTextStyle>& styles);
