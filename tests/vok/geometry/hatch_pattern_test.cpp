/*
 * Checks PatternLineFor, which turns one segment in a unit tile into a family of parallel dashed
 * lines. The family is described by an angle in degrees, a base point, the step to the next line
 * (dx along it, dy across it) and a dash with a negative gap, where dash − gap is the repeat
 * period. Worked cases pin these fields directly. The family test rebuilds the tiled copies and
 * the drawn dashes over one window and matches them end to end, and the last test checks the
 * lattice solution against a brute-force walk.
 */
#include "vok/geometry/hatch_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

// ASSERT_TRUE only leaves this helper, so a missing line is reported while the calling test keeps
// running.
void ExpectLine(const std::optional<PatternLine>& got, const PatternLine& want, double eps = 1e-9) {
  ASSERT_TRUE(got);
  EXPECT_NEAR(got->angle, want.angle, eps);
  EXPECT_NEAR(got->x0, want.x0, eps);
  EXPECT_NEAR(got->y0, want.y0, eps);
  EXPECT_NEAR(got->dx, want.dx, eps);
  EXPECT_NEAR(got->dy, want.dy, eps);
  EXPECT_NEAR(got->dash, want.dash, eps);
  EXPECT_NEAR(got->gap, want.gap, eps);
}

TEST(HatchPattern, WorkedCases) {
  const double r5 = std::sqrt(5.0);
  // A unit horizontal segment fills its row: period 1 − 0 = 1, next line one tile up with no shift
  // along it.
  ExpectLine(PatternLineFor(TileLattice::Square, 1, 0, 0, 1, 0), {0, 0, 0, 1, 1, 1, 0});
  // With s = 2 the 0.5 high segment becomes a dash 1 long repeating every tile height of 2. At 90
  // degrees the left normal points to −x, so dy −1 puts the next line one tile to the right.
  ExpectLine(PatternLineFor(TileLattice::Square, 2, 0, 0, 0, 0.5), {90, 0, 0, 0, -1, 1, -1});
  // Half-shifted rows start half a tile along, which shows as dx 0.5 next to dy 1.
  ExpectLine(PatternLineFor(TileLattice::HalfShifted, 1, 0, 0, 0.5, 0), {0, 0, 0, 0.5, 1, 0.5, -0.5});
  // Direction (2,1) repeats every lattice vector (2,1), so the period is √5, and dy = 1/√5 makes
  // dy·period = 1, one tile area per line.
  ExpectLine(PatternLineFor(TileLattice::Square, 1, 0, 0, 2.0 / 3, 1.0 / 3),
             {std::atan(0.5) * 180 / kPi, 0, 0, 3 / r5, 1 / r5, r5 / 3, r5 / 3 - r5});
  const auto reversed = PatternLineFor(TileLattice::Square, 1, 0.6, 0.2, 0.1, 0.2);
  ASSERT_TRUE(reversed);
  EXPECT_NEAR(reversed->angle, 180, 1e-12);
  EXPECT_NEAR(reversed->x0, 0.6, 1e-12);
  EXPECT_NEAR(reversed->y0, 0.2, 1e-12);
}

TEST(HatchPattern, DotsAndVanishingSegments) {
  // A segment 0.0005 long becomes a dot: dash 0, base at the start with y scaled (0.4·2 = 0.8),
  // one dot per tile width (0 − (−1)) and lines a tile height of 2 apart.
  ExpectLine(PatternLineFor(TileLattice::Square, 2, 0.3, 0.4, 0.3005, 0.4), {0, 0.3, 0.8, 0, 2, 0, -1});
  ExpectLine(PatternLineFor(TileLattice::HalfShifted, 2, 0.3, 0.4, 0.3, 0.4), {0, 0.3, 0.8, 0.5, 2, 0, -1});
  // 0.002 long, both ends in the same 1/210 step.
  EXPECT_FALSE(PatternLineFor(TileLattice::Square, 1, 0.1, 0.5, 0.102, 0.5));
}

TEST(HatchPattern, RefusesWhatTheGridCannotHold) {
  // An end 2e7 out is refused, while about 47619 in x is still accepted below.
  EXPECT_FALSE(PatternLineFor(TileLattice::Square, 1, 0, 0, 2e7, 1));
  EXPECT_FALSE(PatternLineFor(TileLattice::HalfShifted, 1, -2e7, 0, 0, 1));
  EXPECT_FALSE(PatternLineFor(TileLattice::Square, 1, 0, 0, NAN, 1));
  EXPECT_FALSE(PatternLineFor(TileLattice::Square, 0, 0, 0, 0, 0.5));  // no stretch: no period
  // Large coprime directions are solved at once, without walking every K.
  EXPECT_TRUE(PatternLineFor(TileLattice::Square, 1, 0, 0, 9999999.0 / 210, 9999998.0 / 210));
  EXPECT_TRUE(PatternLineFor(TileLattice::HalfShifted, 1, 0, 0, 9999999.0 / 210, 9999997.0 / 210));
}

// The lattice search as a plain walk over K, for small directions: DX·M - DY·K = ±1
// (square) or +1 at a lattice point (half-shifted) with the smallest K.
struct Walked {
  double K, M;
};
// Takes the first K from 0 up for which dy·K + 1, then dy·K − 1, is a multiple of dx, so DX·M −
// DY·K is +1 or −1 respectively. For dx 3 and dy 2, K 0 fails because −1 % 3 is −1 in C++, and K 1
// gives M 1 with 3 − 2 = 1.
Walked WalkSquare(long dx, long dy) {
  for (long k = 0; k <= dx; ++k) {
    if ((dy * k + 1) % dx == 0) return {double(k), double((dy * k + 1) / dx)};
    if ((dy * k - 1) % dx == 0) return {double(k), double((dy * k - 1) / dx)};
  }
  return {-1, -1};
}

// The segment copies and the family's dashes, compared by their end points over a
// 3 by 3 block of tiles: every copy is one dash and every dash is one copy.
struct Seg {
  double ax, ay, bx, by;
};

// Places the segment in tiles −6 to 9 each way, shifting row j by j/2 when half-shifted and
// scaling y by s. The block stays wider than the window even after shifts of up to 4.5. Midpoints
// are tested against the half-open window exactly as in Dashes.
std::vector<Seg> Copies(TileLattice lattice, double s, const Seg& seg, double x0, double y0, double size) {
  std::vector<Seg> out;
  for (int j = -6; j <= 9; ++j) {
    for (int i = -6; i <= 9; ++i) {
      const double ox = i + (lattice == TileLattice::HalfShifted ? j / 2.0 : 0.0);
      const double oy = j;
      Seg c{seg.ax + ox, (seg.ay + oy) * s, seg.bx + ox, (seg.by + oy) * s};
      const double mx = (c.ax + c.bx) / 2, my = (c.ay + c.by) / 2;
      if (mx >= x0 && mx < x0 + size && my >= y0 * s && my < (y0 + size) * s) out.push_back(c);
    }
  }
  return out;
}

// Line n starts at base + n·(dx·u + dy·v), with v the left normal of the direction u. Lines are
// taken 40 across each way, and on each line dashes within 40 along either side of the one nearest
// the window centre, each dash starting a whole number of periods from its line's base.
std::vector<Seg> Dashes(const PatternLine& p, double x0, double y0, double size, double s) {
  const double a = p.angle * kPi / 180;
  const double ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
  const double period = p.dash - p.gap;
  std::vector<Seg> out;
  const double reach = 40;
  const int lines = int(reach / std::fabs(p.dy)) + 1;
  for (int n = -lines; n <= lines; ++n) {
    const double bx = p.x0 + n * (p.dx * ux + p.dy * vx), by = p.y0 + n * (p.dx * uy + p.dy * vy);
    // Dashes of this line near the window's centre: the lines' bases drift along by dx.
    const double cx = x0 + size / 2, cy = (y0 + size / 2) * s;
    const int k0 = int(std::lround(((cx - bx) * ux + (cy - by) * uy) / period));
    const int steps = int(reach / period) + 1;
    for (int k = k0 - steps; k <= k0 + steps; ++k) {
      Seg d{bx + k * period * ux, by + k * period * uy, 0, 0};
      d.bx = d.ax + p.dash * ux;
      d.by = d.ay + p.dash * uy;
      const double mx = (d.ax + d.bx) / 2, my = (d.ay + d.by) / 2;
      if (mx >= x0 && mx < x0 + size && my >= y0 * s && my < (y0 + size) * s) out.push_back(d);
    }
  }
  return out;
}

// End points may match in either order, since a family can run the segment backwards at 180
// degrees.
bool SameSegment(const Seg& a, const Seg& b) {
  const double e = 1e-7;
  const auto near = [e](double p, double q) { return std::fabs(p - q) < e; };
  return (near(a.ax, b.ax) && near(a.ay, b.ay) && near(a.bx, b.bx) && near(a.by, b.by)) ||
         (near(a.ax, b.bx) && near(a.ay, b.by) && near(a.bx, b.ax) && near(a.by, b.ay));
}

// Three stretches are used, one of them below 1, and each segment has nine distinct copies in the
// 3 by 3 window. With equal counts, finding every copy means no other dash is drawn.
TEST(HatchPattern, LineFamilyDrawsEveryCopyAndNothingElse) {
  const double third = 1.0 / 3, seventh = 1.0 / 7;
  const Seg segments[] = {
      {0.1, 0.2, 0.6, 0.2},                          // 0 degrees
      {0.6, 0.3, 0.2, 0.3},                          // 180
      {0.3, 0.1, 0.3, 0.8},                          // 90
      {0.1, 0.1, 0.5, 0.5},                          // 45 in the tile
      {0.5, 0.1, 0.2, 0.4},                          // 135
      {0, 0, 2 * third, third},                      // thirds
      {third, 0, 0, 2 * third},                      // thirds, leaning back
      {seventh, 2 * seventh, 4 * seventh, 1},        // sevenths
      {6 * seventh, 0, 4 * seventh, 5 * seventh},    // sevenths, leaning back
      {0.2, 0.1, 0.2 + 3 * seventh, 0.1 + seventh},  // shallow
  };
  for (TileLattice lattice : {TileLattice::Square, TileLattice::HalfShifted}) {
    for (double s : {1.0, 2.0, 0.75}) {
      for (const Seg& seg : segments) {
        SCOPED_TRACE(std::string(lattice == TileLattice::Square ? "square" : "shifted") + " s=" +
                     std::to_string(s) + " segment " + std::to_string(seg.ax) + "," + std::to_string(seg.ay) +
                     " " + std::to_string(seg.bx) + "," + std::to_string(seg.by));
        const auto line = PatternLineFor(lattice, s, seg.ax, seg.ay, seg.bx, seg.by);
        ASSERT_TRUE(line);
        // A generic window over three by three tiles, so that no midpoint lies on its edge.
        const double x0 = 0.01234, y0 = 0.04321, size = 3;
        const std::vector<Seg> copies = Copies(lattice, s, seg, x0, y0, size);
        const std::vector<Seg> dashes = Dashes(*line, x0, y0, size, s);
        EXPECT_EQ(copies.size(), 9u);
        ASSERT_EQ(dashes.size(), copies.size());
        for (const Seg& c : copies) {
          bool found = false;
          for (const Seg& d : dashes) found = found || SameSegment(c, d);
          EXPECT_TRUE(found) << "copy " << c.ax << "," << c.ay << " " << c.bx << "," << c.by << " not drawn";
        }
      }
    }
  }
}

// Among coprime pairs, dx == dy drops only (1,1). The segment is half of the lattice vector (dx,
// dy), whose length p is the period.
TEST(HatchPattern, SquareSearchAgreesWithTheWalk) {
  for (long dx = 1; dx <= 30; ++dx) {
    for (long dy = 1; dy <= 30; ++dy) {
      if (std::gcd(dx, dy) != 1 || dx == dy) continue;
      const Walked w = WalkSquare(dx, dy);
      const auto line = PatternLineFor(TileLattice::Square, 1, 0, 0, dx / 2.0, dy / 2.0);
      ASSERT_TRUE(line);
      // dy = (DX·M - DY·K)/P and dx = √(K² + M² - dy²) recover the walked K and M.
      const double p = std::hypot(double(dx), double(dy));
      // DX·M − DY·K is ±1, so dy is ±1/p. The next line's offset (K, M) has length √(K² + M²), and
      // its part along the line must be the non-negative root.
      EXPECT_NEAR(line->dy, (dx * w.M - dy * w.K) / p, 1e-9) << dx << "," << dy;
      EXPECT_NEAR(line->dx, std::sqrt(w.K * w.K + w.M * w.M - line->dy * line->dy), 1e-9) << dx << "," << dy;
    }
  }
}

}  // namespace
