/*
 * Tests InterpretShape on hand-built shape bytes. RunShape prefixes an empty name and runs from
 * the origin as a new glyph into a RecordingSink, then reports the answer, end pen, sink and
 * cursor position. CodeTable checks each code by end pen, stroke count and answer. The other tests
 * check arc geometry, width scaling, pen transitions, the code 15 report, and resuming after a
 * sub-shape stop.
 */
#include "common/shx/shape_interpreter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/common/shx/recording_sink.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct RunResult {
  int answer;
  ShxPen pen;
  RecordingSink sink;
  std::size_t at;
};

// Runs shape bytes (after an empty name) from the origin as a new glyph.
RunResult RunShape(const Bytes& shape, bool vertical = false, double xScale = 1, double yScale = 1) {
  // The leading 0 is the NUL that ends the empty name.
  Bytes def{0};
  def.insert(def.end(), shape.begin(), shape.end());
  RunResult r{0, {}, {}, 0};
  ShapeCursor cursor{def};
  ShapeState state;
  r.answer = InterpretShape(cursor, r.pen, xScale, yScale, vertical, ShapeRunMode::NewGlyph, state, r.sink);
  r.at = cursor.at;
  return r;
}

// Turns a signed offset such as -4 into its two's-complement byte 0xFC.
constexpr std::uint8_t S(int v) { return static_cast<std::uint8_t>(static_cast<std::int8_t>(v)); }

struct Case {
  const char* what;
  Bytes shape;
  bool vertical;
  double x, y;      // end pen
  std::size_t strokes;
  int answer;
};

TEST(ShapeInterpreter, CodeTable) {
  // A vector byte's high nibble is its length and its low nibble its direction, so 0x10 moves one
  // unit east and 0x8C eight units down. In "divide scales", code 3 with 2 halves the scale and
  // the next 0x10 ends at x 0.5; "zero divisor refused" keeps scale 1 and ends at 1. "sub-shape
  // reference stops" answers the referenced number 9.
  const std::vector<Case> cases = {
      {"end code", {0, 0x10}, false, 0, 0, 0, 0},
      {"pen up move is no stroke", {8, 3, S(-4)}, false, 3, -4, 0, 0},
      {"pen down move strokes", {1, 8, 3, S(-4)}, false, 3, -4, 1, 0},
      {"pen up again", {1, 0x10, 2, 0x10}, false, 2, 0, 1, 0},
      {"divide scales", {3, 2, 0x10}, false, 0.5, 0, 0, 0},
      {"zero divisor refused", {3, 0, 0x10}, false, 1, 0, 0, 0},
      {"multiply scales", {4, 3, 0x10}, false, 3, 0, 0, 0},
      {"push and pop", {5, 0x10, 6}, false, 0, 0, 0, 0},
      {"pop from empty stack", {6, 0x10}, false, 1, 0, 0, 0},
      {"push onto full stack", {5, 5, 5, 5, 0x10, 5, 6, 6, 6, 6, 6}, false, 0, 0, 0, 0},
      {"sub-shape reference stops", {7, 9, 0x10}, false, 0, 0, 0, 9},
      {"sub-shape 0 ends", {7, 0, 0x10}, false, 0, 0, 0, 0},
      {"vector list", {1, 9, 1, 2, 3, 4, 0, 0, 0x10}, false, 5, 6, 3, 0},
      {"vector 8C moves down 8", {0x8C}, false, 0, -8, 0, 0},
      {"vector 12 moves (1,1)", {0x12}, false, 1, 1, 0, 0},
      {"half direction", {0x43}, false, 2, 4, 0, 0},
      {"full circle octant arc", {1, 10, 1, 0x00}, false, 0, 0, 8, 0},
      {"four octants clockwise", {1, 10, 1, 0x84}, false, -2, 0, 4, 0},
      {"half circle bulge", {1, 12, 10, 0, 127}, false, 10, 0, 6, 0},
      {"zero bulge is straight", {1, 12, 10, 0, 0}, false, 10, 0, 1, 0},
      {"bulge list", {1, 13, 10, 0, 127, 0, 5, 0, 0, 0}, false, 10, 5, 7, 0},
      {"fractional arc with no octants", {1, 11, 0, 0, 0, 5, 0x10}, false, 0, 0, 0, 0},
      {"vertical move in horizontal text", {14, 8, 3, 5, 0x10}, false, 1, 0, 0, 0},
      {"vertical move in vertical text", {14, 8, 3, 5, 0x10}, true, 4, 5, 0, 0},
      {"skipped reference does not stop", {14, 7, 3, 0x10}, false, 1, 0, 0, 0},
      {"skipped list reads the whole list", {14, 9, 1, 1, 2, 2, 0, 0, 0x10}, false, 1, 0, 0, 0},
      {"skip one bulge triple, then pen up", {1, 14, 12, 4, 0, 127, 2, 0x10}, false, 1, 0, 0, 0},
      {"code 15 does not consume the skip", {14, 15, 0x10, 0x10}, false, 1, 0, 0, 0},
      {"bytes missing at the end", {8, 3}, false, 3, 0, 0, 0},
  };
  // Each case gets a fresh state and sink, so no counts carry over between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = RunShape(c.shape, c.vertical);
    EXPECT_EQ(r.answer, c.answer);
    // The tolerance absorbs trigonometric rounding in the arc cases.
    EXPECT_NEAR(r.pen.x, c.x, 1e-9);
    EXPECT_NEAR(r.pen.y, c.y, 1e-9);
    EXPECT_EQ(r.sink.strokes.size(), c.strokes);
  }
}

TEST(ShapeInterpreter, OctantArcChords) {
  // Code 10 with radius 1 and 0x84: the high bit marks clockwise, start octant 0, four octants,
  // ending at (-2, 0).
  const RunResult r = RunShape({1, 10, 1, 0x84});
  ASSERT_EQ(r.sink.strokes.size(), 4u);
  // Clockwise from octant 0 of a unit circle about (-1, 0): every chord end lies on it.
  for (const auto& s : r.sink.strokes) EXPECT_NEAR(std::hypot(s.to.x + 1, s.to.y), 1, 1e-9);
  // The second chord ends at -90 degrees, straight below the centre.
  EXPECT_NEAR(r.sink.strokes[1].to.x, -1, 1e-9);
  EXPECT_NEAR(r.sink.strokes[1].to.y, -1, 1e-9);
}

TEST(ShapeInterpreter, HalfCircleBulgeBelowChord) {
  // Code 12 with chord (10, 0) and bulge 127 is a half circle about (5, 0) below the chord; the
  // third of its six chords ends at the lowest point (5, -5).
  const RunResult r = RunShape({1, 12, 10, 0, 127});
  for (const auto& s : r.sink.strokes) {
    EXPECT_LE(s.to.y, 1e-9);
    EXPECT_NEAR(std::hypot(s.to.x - 5, s.to.y), 5, 1e-9);
  }
  EXPECT_NEAR(r.sink.strokes[2].to.y, -5, 1e-9);
}

// The published example 11,(56,28,0,3,012) runs from about 55 to about 95 degrees
// on a circle of radius 3.
TEST(ShapeInterpreter, FractionalArcFollowsOffsets) {
  const RunResult r = RunShape({1, 11, 56, 28, 0, 3, 0x12});
  ASSERT_EQ(r.sink.strokes.size(), 2u);
  // Start offset 56 of octant 1 is 1.21875 octants, 54.84 degrees; the pen starts on the circle,
  // so the centre lies 3 back along that angle.
  const double start = (1 + 56 / 256.0) * 45 * std::numbers::pi / 180;
  // With start octant 1 and two octants, the end is octant 2 plus 28/256, about 94.92 degrees.
  const double end = (2 + 28 / 256.0) * 45 * std::numbers::pi / 180;
  const double cx = -3 * std::cos(start), cy = -3 * std::sin(start);
  EXPECT_NEAR(r.pen.x, cx + 3 * std::cos(end), 1e-9);
  EXPECT_NEAR(r.pen.y, cy + 3 * std::sin(end), 1e-9);
  EXPECT_NEAR(std::atan2(r.pen.y - cy, r.pen.x - cx) * 180 / std::numbers::pi, 94.92, 0.01);
}

// With an end offset of 0 the arc ends on the octant boundary k + n.
TEST(ShapeInterpreter, FractionalArcZeroEndOffset) {
  const RunResult r = RunShape({1, 11, 128, 0, 0, 2, 0x02});
  // Start offset 128 is half an octant, 22.5 degrees; with two octants and end offset 0 the arc
  // ends at 90 degrees.
  const double start = 0.5 * std::numbers::pi / 4;
  const double cx = -2 * std::cos(start), cy = -2 * std::sin(start);
  EXPECT_NEAR(r.pen.x, cx + 2 * std::cos(std::numbers::pi / 2), 1e-9);
  EXPECT_NEAR(r.pen.y, cy + 2 * std::sin(std::numbers::pi / 2), 1e-9);
}

TEST(ShapeInterpreter, WidthFactorStretchesXOnly) {
  const RunResult plain = RunShape({1, 10, 2, 0x02, 0x10});
  // Two octants of radius 2 and one east step, with x scale 2: every x doubles and every y stays.
  const RunResult wide = RunShape({1, 10, 2, 0x02, 0x10}, false, 2, 1);
  ASSERT_EQ(plain.sink.strokes.size(), wide.sink.strokes.size());
  for (std::size_t i = 0; i < plain.sink.strokes.size(); ++i) {
    EXPECT_NEAR(wide.sink.strokes[i].to.x, 2 * plain.sink.strokes[i].to.x, 1e-9);
    EXPECT_NEAR(wide.sink.strokes[i].to.y, plain.sink.strokes[i].to.y, 1e-9);
  }
}

TEST(ShapeInterpreter, PenTransitionsOnly) {
  // Pen down twice with a move between, then pen up twice: the sink sees one PenDown and one
  // PenUp, but both moves draw.
  const RunResult r = RunShape({1, 8, 1, 0, 1, 8, 1, 0, 2, 2});
  EXPECT_EQ(r.sink.penDowns, 1);
  EXPECT_EQ(r.sink.penUps, 1);
  EXPECT_EQ(r.sink.strokes.size(), 2u);
}

TEST(ShapeInterpreter, CodeFifteenReported) {
  // Code 15 reports a wrong font file once.
  EXPECT_EQ(RunShape({15, 0x10}).sink.wrong, 1);
}

TEST(ShapeInterpreter, ScaleHoldsUntilRunEndsAndResumeKeepsState) {
  // Name 'a', then pen down, divide by 2, sub-shape 5, the vector 0x10 and the end code.
  Bytes def{'a', 0, 1, 3, 2, 7, 5, 0x10, 0};
  ShapeCursor cursor{def};
  ShapeState state;
  ShxPen pen;
  RecordingSink sink;
  // The run stops at sub-shape 5 with the pen still down in state.
  EXPECT_EQ(InterpretShape(cursor, pen, 1, 1, false, ShapeRunMode::NewGlyph, state, sink), 5);
  EXPECT_TRUE(state.penDown);
  // The resumed run reads 0x10 at scale 1 and draws it, since state kept the pen down.
  EXPECT_EQ(InterpretShape(cursor, pen, 1, 1, false, ShapeRunMode::Resume, state, sink), 0);
  // The halved scale ended with the first run; the resumed vector is whole and drawn.
  EXPECT_NEAR(pen.x, 1, 1e-9);
  EXPECT_EQ(sink.strokes.size(), 1u);
}

}  // namespace
