#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "common/shx/shape_interpreter.h"
#include "common/shx/shx_font.h"

// A font of a text, opened on first use. A slot without an opener stands for no
// font (a text without a big font).
class ShxFontSlot {
 public:
  using Opener = std::function<std::optional<ShxFont>()>;
  ShxFontSlot() = default;
  explicit ShxFontSlot(Opener open) : open_(std::move(open)) {}
  explicit ShxFontSlot(ShxFont font) : font_(std::move(font)), opened_(true), named_(true) {}

  bool Named() const { return named_ || static_cast<bool>(open_); }
  // The font, opening it the first time; null when it cannot be read.
  const ShxFont* Get();

 private:
  Opener open_;
  std::optional<ShxFont> font_;
  bool opened_ = false;
  bool named_ = false;
};

enum class ShxTextEnd {
  Finished,              // the whole text was drawn
  NormalFontUnreadable,  // the normal font could not be found, read or recognised
  BigFontUnreadable,
  ShortRead,             // a damaged index or definition ended the text
  NoReplacement,         // a missing code, and the normal font has no "?" either
};

// Draws an 8-bit (code page 936) text from the pen position on, updating the pen to
// the position after the last glyph. Single-byte codes come from the normal font,
// two-byte codes (lead byte 160 or more) from the big font.
ShxTextEnd RenderShxText(std::string_view text, ShxPen& pen, double height, double widthFactor,
                         ShxFontSlot& normal, ShxFontSlot& big, bool vertical, CShapeSink& sink);
