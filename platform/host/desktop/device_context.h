#pragma once

#include <string>
#include <vector>

#include "platform/host/desktop/windows.h"
#include "platform/host/text.h"

// A drawing surface that records what is drawn on it, in pixels (y downwards), and
// can be written out as SVG for a look. Colours are 0xRRGGBB.
namespace win {

// Pixel rectangles are the window tree's.
using Rect = WindowRect;
inline int RectWidth(const Rect& rect) { return rect.right - rect.left; }
inline int RectHeight(const Rect& rect) { return rect.bottom - rect.top; }

// A logical font: a family by its face name, the cell height and the average
// character width in pixels (0: the width that suits the height).
struct LogFont {
  HostString faceName;
  int height = 0;
  int width = 0;
};

struct TextExtent {
  int cx = 0;
  int cy = 0;
};

// The extent of a one-line text in the font, measured from the family's font file;
// 0 x height when the family is not installed.
HOST_API TextExtent MeasureText(const LogFont& font, HostStringView text);

struct DrawOp {
  enum Kind { Line, Rectangle, FillRect, Text } kind = Line;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a line's ends; a rectangle's corners; a text's box
  unsigned colour = 0;
  HostString text;
  LogFont font;
};

class HOST_API DeviceContext {
 public:
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  // Outlined with the pen (black), filled with the brush (white).
  void Rectangle(const Rect& rect);
  void FillRect(const Rect& rect, unsigned colour);
  void SelectFont(const LogFont& font) { font_ = font; }
  // One line of text centred horizontally and vertically in the box, without a background.
  void DrawTextCentred(HostStringView text, const Rect& box);

  const std::vector<DrawOp>& Ops() const { return ops_; }
  // The drawing as an SVG document of the given size.
  std::string ToSvg(int width, int height) const;

 private:
  double x_ = 0, y_ = 0;
  LogFont font_;
  std::vector<DrawOp> ops_;
};

}  // namespace win
