#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Runs the shape bytes of one SHX glyph definition and hands its strokes to a sink.
struct ShxPen {
  double x = 0;
  double y = 0;
  bool operator==(const ShxPen&) const = default;
};

// Kept between the runs of one glyph and its sub-shapes.
struct ShapeState {
  static constexpr int kStackSize = 4;
  bool penDown = false;
  bool skipNext = false;
  ShxPen stack[kStackSize];
  int depth = 0;
};

enum class ShapeRunMode {
  NewGlyph,  // skip the name, reset the state
  SubShape,  // skip the name, keep the state
  Resume,    // keep the state; the cursor already points into the shape bytes
};

// Receives pen transitions and strokes in drawing units. The interpreter reports
// only changes: PenDown when the pen goes down from up, PenUp when it is lifted.
class CShapeSink {
 public:
  virtual ~CShapeSink() = default;
  virtual void PenDown(const ShxPen& at) = 0;
  virtual void LineTo(const ShxPen& from, const ShxPen& to) = 0;
  virtual void PenUp() = 0;
  virtual void GlyphFinished() = 0;
  // Code 15 met in a glyph.
  virtual void FontFileWrong() {}
};

// A definition and the read position in it. Reading past its end acts as the end code.
struct ShapeCursor {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

// Answers 0 when the run reached its end, or the sub-shape number (1 to 255) of a
// reference, the cursor then being just after it for a Resume run.
int InterpretShape(ShapeCursor& cursor, ShxPen& pen, double xScale, double yScale, bool vertical,
                   ShapeRunMode mode, ShapeState& state, CShapeSink& sink);
