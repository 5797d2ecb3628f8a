/*
 * Draws a text through SHX fonts. RenderShxText walks the bytes up to the end or the first NUL:
 * bytes below 160 go to the normal font, and a lead byte and its trail go to the big font when the
 * text names one. TextRun bundles the call's arguments so NormalGlyph and BigGlyph share the pen,
 * the scales and the sink, and every drawn glyph is closed with sink.GlyphFinished.
 * ShxFontSlot::Get opens each font at most once, on first use. The first result other than
 * Finished ends the text; glyphs drawn before it stay drawn and the pen stays where they left it.
 */
#include "common/shx/shx_text.h"

namespace {

constexpr std::uint16_t kQuestionMark = 63;
constexpr unsigned kFirstLeadByte = 160;

struct TextRun {
  ShxPen& pen;
  double height;
  double widthFactor;
  ShxFontSlot& normal;
  ShxFontSlot& big;
  bool vertical;
  CShapeSink& sink;

  // Font units to drawing units. For example, height 2.5, width factor 0.8 and divisor 128 give
  // 2.5 * 0.8 / 128 = 0.015625 across; upright it is 2.5 / 128.
  double XScale(const ShxFont& font) const { return height * widthFactor / font.Divisor(); }
  double YScale(const ShxFont& font) const { return height / font.Divisor(); }

  // A single-byte code, or "?" in place of a code the fonts lack. Sub-shape
  // references of a normal font end the glyph.
  ShxTextEnd NormalGlyph(std::uint16_t code) {
    const ShxFont* font = normal.Get();
    if (!font) return ShxTextEnd::NormalFontUnreadable;
    ShxLookup glyph = font->Find(code);
    // The fallback to "?" is tried once; a missing "?" is not looked up again.
    if (glyph.status == ShxLookup::Missing && code != kQuestionMark) glyph = font->Find(kQuestionMark);
    // Broken is checked after the fallback, so a damaged "?" also ends the text with ShortRead.
    if (glyph.status == ShxLookup::Broken) return ShxTextEnd::ShortRead;
    if (glyph.status == ShxLookup::Missing) return ShxTextEnd::NoReplacement;
    ShapeCursor cursor{glyph.definition};
    ShapeState state;
    InterpretShape(cursor, pen, XScale(*font), YScale(*font), vertical, ShapeRunMode::NewGlyph, state,
                   sink);
    sink.GlyphFinished();
    return ShxTextEnd::Finished;
  }

  // A two-byte code. Sub-shapes are followed one level deep: a reference inside a
  // sub-shape ends that sub-shape.
  ShxTextEnd BigGlyph(std::uint16_t code) {
    const ShxFont* font = big.Get();
    if (!font) return ShxTextEnd::BigFontUnreadable;
    const ShxLookup glyph = font->Find(code);
    if (glyph.status == ShxLookup::Broken) return ShxTextEnd::ShortRead;
    // A gap in the big font is drawn as the normal font's "?", so this can still end with
    // NormalFontUnreadable or NoReplacement.
    if (glyph.status == ShxLookup::Missing) return NormalGlyph(kQuestionMark);
    const double xScale = XScale(*font);
    const double yScale = YScale(*font);
    ShapeCursor cursor{glyph.definition};
    ShapeState state;
    int reference = InterpretShape(cursor, pen, xScale, yScale, vertical, ShapeRunMode::NewGlyph,
                                   state, sink);
    // As this loop uses it, InterpretShape gives a nonzero code when it stops at a sub-shape
    // reference, and 0 when the definition is done.
    while (reference != 0) {
      const ShxLookup sub = font->Find(static_cast<std::uint16_t>(reference));
      if (sub.status == ShxLookup::Broken) return ShxTextEnd::ShortRead;
      if (sub.status == ShxLookup::Missing) {
        // The partly drawn glyph is closed first, so the "?" starts a glyph of its own.
        sink.GlyphFinished();
        return NormalGlyph(kQuestionMark);
      }
      ShapeCursor subCursor{sub.definition};
      InterpretShape(subCursor, pen, xScale, yScale, vertical, ShapeRunMode::SubShape, state, sink);
      // Resume continues the outer definition from where its cursor stopped, with the state left
      // by the sub-shape.
      reference = InterpretShape(cursor, pen, xScale, yScale, vertical, ShapeRunMode::Resume, state,
                                 sink);
    }
    sink.GlyphFinished();
    return ShxTextEnd::Finished;
  }
};

}  // namespace

const ShxFont* ShxFontSlot::Get() {
  if (!opened_) {
    // Set before the opener runs, so an opener that gives nothing is called only once and later
    // calls return null at once.
    opened_ = true;
    if (open_) font_ = open_();
  }
  return font_ ? &*font_ : nullptr;
}

ShxTextEnd RenderShxText(std::string_view text, ShxPen& pen, double height, double widthFactor,
                         ShxFontSlot& normal, ShxFontSlot& big, bool vertical, CShapeSink& sink) {
  TextRun run{pen, height, widthFactor, normal, big, vertical, sink};
  for (std::size_t i = 0; i < text.size() && text[i] != 0; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    ShxTextEnd end;
    if (c < kFirstLeadByte) {
      end = run.NormalGlyph(c);
    } else if (!big.Named()) {
      end = run.NormalGlyph(kQuestionMark);
    } else {
      // A lead byte with no trail after it is dropped, and the text still counts as Finished.
      if (i + 1 >= text.size() || text[i + 1] == 0) break;
      const auto trail = static_cast<unsigned char>(text[++i]);
      // For example, lead 176 and trail 161 give 176 * 256 + 161 = 45217.
      end = run.BigGlyph(static_cast<std::uint16_t>(c * 256 + trail));
    }
    if (end != ShxTextEnd::Finished) return end;
  }
  return ShxTextEnd::Finished;
}
