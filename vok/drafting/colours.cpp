// Colour strings ("RGB:r,g,b", "BYBLOCK", "BYLAYER" or an index as text) and the
// host's colour dialog. The generation-15 host has neither function.
#include "vok/drafting/lisp_functions.h"
#include "vok/spine/arg_reader.h"

#if HOST_GEN > 15
#include <climits>

#include "platform/host/colors.h"

namespace {

bool IsSpace(ACHAR c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(ACHAR c) { return c >= '0' && c <= '9'; }

// One decimal integer at `at`, after white space and an optional sign, reduced
// modulo 256 into 0..255 (so no length of digits overflows). False when no digit
// follows.
bool ReadByte(HostStringView text, std::size_t& at, std::uint8_t& out) {
  while (at < text.size() && IsSpace(text[at])) ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  if (at == text.size() || !IsDigit(text[at])) return false;
  unsigned value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) value = (value * 10 + (text[at] - '0')) % 256;
  out = static_cast<std::uint8_t>(negative ? (256 - value) % 256 : value);
  return true;
}

bool IsRgbText(HostStringView text) {
  return text.size() >= 4 && HostEqualNoCase(text.substr(0, 4), HostFromUtf8("RGB:"));
}

// The red, green and blue after "RGB:", separated by commas. Reading stops at the
// first number that is missing; it and the ones after it are 0.
void ReadRgb(HostStringView text, std::uint8_t rgb[3]) {
  rgb[0] = rgb[1] = rgb[2] = 0;
  std::size_t at = 4;
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && (at == text.size() || text[at++] != ',')) return;
    if (!ReadByte(text, at, rgb[i])) return;
  }
}

// The text's leading integer, 0 when it has none; beyond the range of int it
// stays at the nearest end.
int LeadingInteger(HostStringView text) {
  std::size_t at = 0;
  while (at < text.size() && IsSpace(text[at])) ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  long long value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

HostString ColourString(const HostColor& color) {
  std::string text;
  if (color.isByLayer()) text = "BYLAYER";
  else if (color.isByBlock()) text = "BYBLOCK";
  else if (color.isByIndex()) text = std::to_string(color.colorIndex());
  else
    text = "RGB:" + std::to_string(color.red()) + "," + std::to_string(color.green()) + "," +
           std::to_string(color.blue());
  return HostFromUtf8(text);
}

}  // namespace

int colordlg_tc(const ResBuf* args) {
  ArgReader reader(args);
  HostString text;
  if (!reader.String(text)) return acedRetNil();
  const bool allowMetaColor = !reader.Type(RTNIL);
  HostColor color;
  if (IsRgbText(text)) {
    std::uint8_t rgb[3];
    ReadRgb(text, rgb);
    color.setRGB(rgb[0], rgb[1], rgb[2]);
  } else if (HostEqualNoCase(text, HostFromUtf8("BYBLOCK"))) {
    color.setColorIndex(0);
  } else if (HostEqualNoCase(text, HostFromUtf8("BYLAYER"))) {
    color.setColorIndex(256);
  } else {
    color.setColorIndex(LeadingInteger(text));
  }
  HostColor layerColor;
  layerColor.setColorIndex(256);
  if (!acedSetColorDialogTrueColor(color, allowMetaColor, layerColor, 7)) return acedRetNil();
  return acedRetStr(ColourString(color));
}

int rgb_aci(const ResBuf* args) {
  ArgReader reader(args);
  HostString text;
  if (!reader.String(text)) return acedRetNil();
  if (!IsRgbText(text)) return acedRetInt(LeadingInteger(text));
  std::uint8_t rgb[3];
  ReadRgb(text, rgb);
  return acedRetInt(AcCmEntityColor::lookUpACI(rgb[0], rgb[1], rgb[2]));
}
#endif
