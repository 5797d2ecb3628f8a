/*
 * Records drawing calls as DrawOp entries instead of rasterising them, and can write those entries
 * out as SVG text. Text widths come from adding up glyph advances read from the family's font file
 * through FreeType. MoveTo and LineTo share one current point, so each line starts where the last
 * MoveTo or LineTo ended. DrawTextCentred uses the font last passed to SelectFont and stores a
 * copy with the op.
 */
#include "platform/host/desktop/device_context.h"

#include <cmath>
#include <cstdio>

#include "platform/win/font_enum.h"
#include "platform/win/font_libraries.h"

namespace win {

namespace {

// The code points of UTF-8 text; a broken sequence counts as one character.
std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // A lead byte of 0xC0, 0xE0, or 0xF0 and above announces 1, 2 or 3 continuation bytes, and the
    // mask keeps its low 5, 4 or 3 bits. Any other byte, including a stray continuation byte,
    // stands for itself. Example: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t point = extra == 0 ? c : c & (0x3F >> extra);
    std::size_t n = 1;
    // Continuation bytes are taken without checking their top bits. A sequence cut off by the end
    // of the text keeps the bits read so far.
    for (; n <= static_cast<std::size_t>(extra) && i + n < utf8.size(); ++n)
      point = point << 6 | (static_cast<unsigned char>(utf8[i + n]) & 0x3F);
    points.push_back(point);
    i += n;
  }
  return points;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

std::string Colour(unsigned colour) {
  char text[8];
  // Only the low 24 bits are written, as six lowercase hex digits: 0xFF8000 becomes #ff8000. The
  // buffer fits the hash, six digits and the terminator.
  std::snprintf(text, sizeof text, "#%06x", colour & 0xFFFFFF);
  return text;
}

}  // namespace

// The cell height maps to the face's Windows ascent plus descent, as the family
// enumeration reports it; the width scales the average character width.
TextExtent MeasureText(const LogFont& font, HostStringView text) {
  TextExtent extent{0, font.height};
  FontFamily family;
  // Each of these cases gives width 0, with the requested height kept as the height.
  if (font.height <= 0 || !FindFontFamily(HostToUtf8(font.faceName), family) || family.cellHeight <= 0) return extent;
  // A family was found, so the font libraries are open.
  const FontLibraries& fonts = *Fonts();
  FT_Library library = nullptr;
  // A FreeType library is opened and closed on every call. A face that fails to open leaves the
  // width at 0.
  if (fonts.FT_Init_FreeType(&library) != 0) return extent;
  FT_Face face = nullptr;
  if (fonts.FT_New_Face(library, family.file.c_str(), family.index, &face) == 0) {
    // Cell metrics are given for an em of 16 pixels.
    const double yScale = static_cast<double>(font.height) / family.cellHeight;
    const double xScale = font.width > 0 && family.cellWidth > 0
                              ? static_cast<double>(font.width) / family.cellWidth : yScale;
    double advance = 0;  // font units
    for (char32_t point : CodePoints(HostToUtf8(text))) {
      // A character whose glyph fails to load adds nothing to the width.
      if (fonts.FT_Load_Char(face, point, FT_LOAD_NO_SCALE) == 0) advance += face->glyph->advance.x;
    }
    // The advances, summed in font units, become pixels at a 16-pixel em, and then the x scale
    // applies. Example: advances totalling 2048 in a 2048-unit em, with height 32, cell height 16
    // and no width, give 2048 * 16 / 2048 * 2 = 32 pixels.
    if (face->units_per_EM > 0) extent.cx = static_cast<int>(std::lround(advance * 16.0 / face->units_per_EM * xScale));
    fonts.FT_Done_Face(face);
  }
  fonts.FT_Done_FreeType(library);
  return extent;
}

void DeviceContext::MoveTo(double x, double y) { x_ = x, y_ = y; }

// Records a segment from the current point, which then moves to the segment's end, so consecutive
// calls draw a connected polyline.
void DeviceContext::LineTo(double x, double y) {
  DrawOp op;
  op.kind = DrawOp::Line;
  op.x1 = x_, op.y1 = y_, op.x2 = x, op.y2 = y;
  ops_.push_back(op);
  x_ = x, y_ = y;
}

void DeviceContext::Rectangle(const Rect& rect) {
  DrawOp op;
  op.kind = DrawOp::Rectangle;
  op.x1 = rect.left, op.y1 = rect.top, op.x2 = rect.right, op.y2 = rect.bottom;
  op.colour = 0xFFFFFF;
  ops_.push_back(op);
}

void DeviceContext::FillRect(const Rect& rect, unsigned colour) {
  DrawOp op;
  op.kind = DrawOp::FillRect;
  op.x1 = rect.left, op.y1 = rect.top, op.x2 = rect.right, op.y2 = rect.bottom;
  op.colour = colour;
  ops_.push_back(op);
}

void DeviceContext::DrawTextCentred(HostStringView text, const Rect& box) {
  const TextExtent extent = MeasureText(font_, text);
  DrawOp op;
  op.kind = DrawOp::Text;
  // Integer division centres the text, and a text wider than the box gets a negative offset and
  // overhangs on both sides. Example: a box with left 10 and width 100, holding text 40 wide,
  // gives x1 = 10 + 30 = 40.
  op.x1 = box.left + (win::RectWidth(box) - extent.cx) / 2;
  op.y1 = box.top + (win::RectHeight(box) - extent.cy) / 2;
  op.x2 = op.x1 + extent.cx, op.y2 = op.y1 + extent.cy;
  op.text = HostString(text);
  // The font is copied into the op, so a later SelectFont does not change text that is already
  // recorded.
  op.font = font_;
  ops_.push_back(op);
}

std::string DeviceContext::ToSvg(int width, int height) const {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                    "\" height=\"" + std::to_string(height) + "\">\n";
  char line[256];
  for (const DrawOp& op : ops_) {
    switch (op.kind) {
      case DrawOp::Line:
        std::snprintf(line, sizeof line, "<line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" stroke=\"black\"/>\n", op.x1,
                      op.y1, op.x2, op.y2);
        svg += line;
        break;
      // Both rectangle kinds share one element; only Rectangle gets the black stroke.
      case DrawOp::Rectangle:
      case DrawOp::FillRect:
        std::snprintf(line, sizeof line, "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"%s\"%s/>\n",
                      op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1, Colour(op.colour).c_str(),
                      op.kind == DrawOp::Rectangle ? " stroke=\"black\"" : "");
        svg += line;
        break;
      case DrawOp::Text:
        // The SVG y is the bottom edge of the text's box. The font size is the cell height, and
        // textLength is the measured width. The face name and the text are escaped and appended
        // after the fixed-size buffer.
        std::snprintf(line, sizeof line, "<text x=\"%g\" y=\"%g\" font-size=\"%d\" textLength=\"%g\" font-family=\"",
                      op.x1, op.y2, op.font.height, op.x2 - op.x1);
        svg += line + Escaped(HostToUtf8(op.font.faceName)) + "\">" + Escaped(HostToUtf8(op.text)) + "</text>\n";
        break;
    }
  }
  return svg + "</svg>\n";
}

}  // namespace win
