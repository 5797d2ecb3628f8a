#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Writes a new big font from an existing one: every two-byte glyph is decoded into
// integer points, scaled and shifted, and encoded again between two fixed
// sub-shapes (1 before, 2 after each glyph) that make it usable in horizontal and
// vertical text.

// A decoded point in glyph units from the glyph origin. State 0 is a move with the
// pen up, 1 a move with the pen down, any other value the bulge of an arc move.
struct GlyphPoint {
  int state;
  int x;
  int y;
  bool operator==(const GlyphPoint&) const = default;
};

struct BigFontTransform {
  double xScale = 1;
  double yScale = 1;
  double xShift = 0;  // in multiples of the font height, subtracted before scaling
  double yShift = 0;
};

std::vector<GlyphPoint> DecodeGlyph(std::span<const std::uint8_t> definition);
// Heights below 64 are raised to their largest multiple not above 127.
int RaisedHeight(int height);
void TransformGlyph(std::vector<GlyphPoint>& points, const BigFontTransform& transform, int height);
// The fixed glyphs of a font of that (raised) height, name and end code included.
std::vector<std::uint8_t> PrologueGlyph(int height);
std::vector<std::uint8_t> EpilogueGlyph(int height);

// Which fixed glyphs the new font holds: a glyph calls those, and carries the
// shape bytes of a missing one inline instead of calling it.
struct FixedGlyphs {
  int height;
  bool prologue;
  bool epilogue;
};
std::vector<std::uint8_t> EncodeGlyph(const std::vector<GlyphPoint>& points, const FixedGlyphs& fixed);

class BigFontProgress {
 public:
  virtual ~BigFontProgress() = default;
  virtual void Started(int glyphCount) = 0;
  virtual void Processed(int count) = 0;
  virtual bool BreakRequested() = 0;
};

enum class BigFontGenerationEnd {
  Written,
  NotBigFont,   // the input's header is not a big font's
  ReadError,    // the input ends or points outside itself
  ZeroHeight,   // the font information gives a height of 0
  UserBreak,    // the glyphs made before the break form the new font
};

struct BigFontGeneration {
  BigFontGenerationEnd end;
  std::vector<std::uint8_t> bytes;  // the new font, when written or broken off
};

BigFontGeneration GenerateBigFont(std::span<const std::uint8_t> input, const BigFontTransform& transform,
                                  BigFontProgress& progress);
