/*
 * Interprets SHX shape bytes. InterpretShape builds a Run over the caller's cursor, pen and state;
 * Go then reads one code byte at a time, and Step dispatches it. Moves scale glyph units into the
 * caller's pen and report strokes only while the pen is down. A sub-shape reference ends the run
 * with its number, so the caller can run that sub-shape and then Resume. Pen, cursor and state
 * carry across runs; scale changes made by codes 3 and 4 stay inside the Run.
 */
#include "common/shx/shape_interpreter.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kOctant = std::numbers::pi / 4;

// Unit moves of the sixteen vector directions.
constexpr double kDirection[16][2] = {
    {1, 0},   {1, 0.5},   {1, 1},   {0.5, 1},  {0, 1},  {-0.5, 1}, {-1, 1}, {-1, 0.5},
    {-1, 0},  {-1, -0.5}, {-1, -1}, {-0.5, -1}, {0, -1}, {0.5, -1}, {1, -1}, {1, -0.5},
};

class Run {
 public:
  Run(ShapeCursor& cursor, ShxPen& pen, double xScale, double yScale, ShapeState& state,
      CShapeSink& sink)
      : cursor_(cursor), pen_(pen), xScale_(xScale), yScale_(yScale), state_(state), sink_(sink) {}

  bool More() const { return cursor_.at < cursor_.bytes.size(); }
  // Past the end this answers 0, which Go takes as the end code, so a truncated definition stops
  // instead of reading out of range.
  std::uint8_t Byte() { return More() ? cursor_.bytes[cursor_.at++] : 0; }
  int Signed() { return static_cast<std::int8_t>(Byte()); }

  void SkipName() {
    while (More() && cursor_.bytes[cursor_.at] != 0) ++cursor_.at;
    if (More()) ++cursor_.at;
  }

  // A move in glyph units; a stroke while the pen is down.
  void Move(double dx, double dy, bool act) {
    if (!act) return;
    const ShxPen from = pen_;
    pen_.x += dx * xScale_;
    pen_.y += dy * yScale_;
    if (state_.penDown) sink_.LineTo(from, pen_);
  }

  void Chords(int count, double length, double angle, double turn, bool act) {
    for (int i = 0; i < count; ++i, angle += turn) {
      Move(std::cos(angle) * length, std::sin(angle) * length, act);
    }
  }

  void OctantArc(bool act) {
    // The first operand is the radius. In the second, the low four bits give the octant count (0
    // meaning eight), bits 4 to 6 the start octant, and bit 7 clockwise.
    const double r = Byte();
    const int octants = Byte();
    int n = octants & 0x0F;
    if (n == 0) n = 8;
    const int k = (octants >> 4) & 7;
    const bool clockwise = octants & 0x80;
    // The first chord points 2.5 octants past the start octant: the tangent plus half a chord. For
    // example, counterclockwise from k = 0, the first chord heads at 112.5 degrees with length 2r
    // sin 22.5 degrees.
    const double first = (clockwise ? k - 2.5 : k + 2.5) * kOctant;
    Chords(n, 2 * r * std::sin(kOctant / 2), first, clockwise ? -kOctant : kOctant, act);
  }

  // The arc starts at k + start/256 octants and ends at k + n - 1 + end/256
  // octants, an end offset of 0 standing for a whole octant.
  void FractionalArc(bool act) {
    const double startOffset = Byte();
    const int endByte = Byte();
    const int high = Byte();
    const double r = high * 256 + Byte();
    const int octants = Byte();
    const int n = octants & 0x0F;
    // A count of zero draws nothing here, unlike OctantArc, where it means a full circle.
    if (n == 0) return;
    const int k = (octants >> 4) & 7;
    const bool clockwise = octants & 0x80;
    const double endOffset = endByte == 0 ? 256 : endByte;
    // For example, start 128, end 0 and n 2 give a sweep of 1 + 128/256 octants, which is 67.5
    // degrees drawn as two chords of 33.75 degrees.
    const double sweep = (n - 1 + (endOffset - startOffset) / 256) * kOctant;
    const double step = sweep / n;
    const double start = (k + startOffset / 256) * kOctant;
    const double first = clockwise ? start - (step / 2 + std::numbers::pi / 2)
                                   : start + (step / 2 + std::numbers::pi / 2);
    Chords(n, 2 * r * std::sin(step / 2), first, clockwise ? -step : step, act);
  }

  void BulgeArc(int dx, int dy, int bulge, bool act) {
    if (bulge == 0) {
      Move(dx, dy, act);
      return;
    }
    // b is the tangent of a quarter of the included angle. Bulge 127 gives b = 1 and 180 degrees,
    // split into m = 3.1416/0.7 + 2, truncated to 6 chords of 30 degrees each.
    const double b = std::abs(bulge) / 127.0;
    const double included = 4 * std::atan(b);
    const int m = static_cast<int>(included / 0.7 + 2);
    const double u = included / m;
    const double chord = std::sqrt(double(dx) * dx + double(dy) * dy);
    const double radius = chord * (1 + b * b) / (4 * b);
    const double direction = std::atan2(dy, dx);
    // A positive bulge turns counterclockwise. The first chord is turned back by half the included
    // angle, plus half a step so it lies along its own chord.
    const double first = bulge > 0 ? direction - included / 2 + u / 2 : direction + included / 2 - u / 2;
    Chords(m, 2 * radius * std::sin(u / 2), first, bulge > 0 ? u : -u, act);
  }

  void SetPen(bool down, bool act) {
    if (!act || state_.penDown == down) return;
    state_.penDown = down;
    if (down) {
      sink_.PenDown(pen_);
    } else {
      sink_.PenUp();
    }
  }

  // One command; answers the sub-shape number of a reference that stops the run,
  // 0 to go on, -1 at the end code.
  int Step(int code) {
    // Skipped commands still read their operands, so the cursor stays in step.
    const bool act = !state_.skipNext;
    if (code != 14 && code != 15) state_.skipNext = false;
    switch (code) {
      case 1:
        SetPen(true, act);
        return 0;
      case 2:
        SetPen(false, act);
        return 0;
      case 3: {
        // A zero divisor from the file is refused: the scale stays as it is.
        const int f = Byte();
        if (act && f != 0) {
          xScale_ /= f;
          yScale_ /= f;
        }
        return 0;
      }
      case 4: {
        const int f = Byte();
        if (act) {
          xScale_ *= f;
          yScale_ *= f;
        }
        return 0;
      }
      case 5:
        // A push beyond four entries and a pop from an empty stack are ignored.
        if (act && state_.depth < ShapeState::kStackSize) state_.stack[state_.depth++] = pen_;
        return 0;
      case 6:
        if (act && state_.depth > 0) pen_ = state_.stack[--state_.depth];
        return 0;
      case 7: {
        const int n = Byte();
        if (!act) return 0;
        // A 0 operand ends the run as the end code does.
        return n == 0 ? -1 : n;
      }
      case 8: {
        // dx is read in its own statement because argument evaluation order is unspecified.
        const int dx = Signed();
        Move(dx, Signed(), act);
        return 0;
      }
      case 9:
        while (More()) {
          const int dx = Signed();
          const int dy = Signed();
          // A 0,0 pair ends the list, and running out of bytes ends it too.
          if (dx == 0 && dy == 0) break;
          Move(dx, dy, act);
        }
        return 0;
      case 10:
        OctantArc(act);
        return 0;
      case 11:
        FractionalArc(act);
        return 0;
      case 12: {
        const int dx = Signed();
        const int dy = Signed();
        BulgeArc(dx, dy, Signed(), act);
        return 0;
      }
      case 13:
        while (More()) {
          const int dx = Signed();
          const int dy = Signed();
          if (dx == 0 && dy == 0) break;
          BulgeArc(dx, dy, Signed(), act);
        }
        return 0;
      case 14:
        // In a horizontal run the next command is skipped; in a vertical run it is carried out.
        state_.skipNext = !vertical_;
        return 0;
      case 15:
        sink_.FontFileWrong();
        return 0;
      default: {
        // The high nibble is the length and the low nibble the direction. For example, 0x34 moves
        // 3 along kDirection[4], which is (0, 3).
        const int length = code >> 4;
        const double* unit = kDirection[code & 0x0F];
        Move(length * unit[0], length * unit[1], act);
        return 0;
      }
    }
  }

  int Go(bool vertical) {
    vertical_ = vertical;
    while (More()) {
      const int code = Byte();
      if (code == 0) return 0;
      const int result = Step(code);
      if (result < 0) return 0;
      if (result > 0) return result;
    }
    return 0;
  }

 private:
  ShapeCursor& cursor_;
  ShxPen& pen_;
  double xScale_;
  double yScale_;
  ShapeState& state_;
  CShapeSink& sink_;
  bool vertical_ = false;
};

}  // namespace

int InterpretShape(ShapeCursor& cursor, ShxPen& pen, double xScale, double yScale, bool vertical,
                   ShapeRunMode mode, ShapeState& state, CShapeSink& sink) {
  Run run(cursor, pen, xScale, yScale, state, sink);
  // Resume keeps the cursor where the previous run stopped, just past a reference.
  if (mode != ShapeRunMode::Resume) run.SkipName();
  if (mode == ShapeRunMode::NewGlyph) state = ShapeState{};
  return run.Go(vertical);
}
