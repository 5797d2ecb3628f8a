#include "vok/geometry/hatch_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <tuple>
#include <utility>

#include "vok/geometry/plane_geometry.h"

namespace {

// 210 = 2·3·5·7: halves, thirds, fifths, sevenths and their products lie on the grid.
constexpr double kGrid = 210.0;
// A segment shorter than this in x and in y is drawn as a dot.
constexpr double kDot = 0.001;

using Wide = __int128;

// Grid step of a coordinate, rounded half away from zero; none when it does not
// fit the 32-bit grid integers.
std::optional<std::int64_t> GridStep(double c) {
  const double v = c > 0 ? kGrid * c + 0.5 : kGrid * c - 0.5;
  if (!(std::fabs(v) < static_cast<double>(std::numeric_limits<std::int32_t>::max()))) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(v));
}

std::int64_t FloorMod(std::int64_t v, std::int64_t m) {
  const std::int64_t r = v % m;
  return r < 0 ? r + m : r;
}

// (i, j) with a·j - b·i = 1, for coprime a and b (either may be zero or negative);
// none when they are not coprime.
std::optional<std::pair<std::int64_t, std::int64_t>> UnitDeterminant(std::int64_t a, std::int64_t b) {
  // Extended Euclid on |a|, |b|: x·|a| + y·|b| = gcd.
  std::int64_t r0 = a < 0 ? -a : a, r1 = b < 0 ? -b : b;
  std::int64_t x0 = 1, x1 = 0, y0 = 0, y1 = 1;
  while (r1 != 0) {
    const std::int64_t q = r0 / r1;
    std::tie(r0, r1) = std::make_pair(r1, r0 - q * r1);
    std::tie(x0, x1) = std::make_pair(x1, x0 - q * x1);
    std::tie(y0, y1) = std::make_pair(y1, y0 - q * y1);
  }
  if (r0 != 1) return std::nullopt;
  const std::int64_t j = a < 0 ? -x0 : x0;
  const std::int64_t y = b < 0 ? -y0 : y0;
  return std::make_pair(-y, j);
}

// The direction (dX, dY) of the line as the shortest lattice vector along it and a
// second lattice vector (K, M) completing a basis of unit determinant, so that the
// family's lines are one lattice row apart.
struct LatticeBasis {
  double dX, dY, K, M;
  bool vertical;
};

// Square lattice, DX > 0 and DY > 0: of the two solutions of DX·M - DY·K = ±1 with
// the smallest K ≥ 0, +1 wins a tie.
std::optional<LatticeBasis> SquareBasis(std::int64_t dx, std::int64_t dy) {
  if (dy == 0) return LatticeBasis{1, 0, 1, 1, false};
  if (dx == 0) return LatticeBasis{0, 1, 1, 0, true};
  if (dx == dy) return LatticeBasis{1, 1, 1, 0, false};
  const std::int64_t g = std::gcd(dx, dy);
  dx /= g;
  dy /= g;
  const auto unit = UnitDeterminant(dx, dy);
  if (!unit) return std::nullopt;
  const std::int64_t kPlus = FloorMod(unit->first, dx);
  const std::int64_t kMinus = FloorMod(-unit->first, dx);
  const bool plus = kPlus <= kMinus;
  const std::int64_t k = plus ? kPlus : kMinus;
  const Wide m = (Wide(dy) * k + (plus ? 1 : -1)) / dx;
  return LatticeBasis{double(dx), double(dy), double(k), double(m), false};
}

// Half-shifted lattice, DX > 0 and DY > 0. Lattice points are (i + j/2, j); work in
// the lattice coordinates (i, j), where the direction is (a, b) = (DX - DY/2, DY)
// and the unit determinant is a·j - b·i = 1. The K of the solutions step by DX,
// so the smallest K ≥ 0 is the one in [0, DX).
std::optional<LatticeBasis> ShiftedBasis(std::int64_t dx, std::int64_t dy) {
  if (dy == 0) return LatticeBasis{1, 0, 0.5, 1, false};
  if (dx == 0) return LatticeBasis{0, 2, 0.5, 1, true};
  if (dx == dy) return LatticeBasis{2, 2, 0.5, 1, false};
  const std::int64_t g = std::gcd(dx, dy);
  dx /= g;
  dy /= g;
  // The shortest lattice vector along the direction, its x in half units.
  std::int64_t x2, y;
  if (dy % 2 != 0) {
    x2 = 4 * dx;
    y = 2 * dy;
  } else if (dy % 4 == 2 && dx % 2 != 0) {
    x2 = dx;
    y = dy / 2;
  } else {
    x2 = 2 * dx;
    y = dy;
  }
  const std::int64_t a = (x2 - y) / 2, b = y;
  const auto unit = UnitDeterminant(a, b);
  if (!unit) return std::nullopt;
  const auto [i0, j0] = *unit;
  const Wide k0 = Wide(2) * i0 + j0;  // K in half units
  const Wide k = k0 % x2 < 0 ? k0 % x2 + x2 : k0 % x2;
  const Wide m = j0 + (k - k0) / x2 * b;
  return LatticeBasis{x2 / 2.0, double(y), double(k) / 2.0, double(m), false};
}

bool Finite(const PatternLine& p) {
  return std::isfinite(p.angle) && std::isfinite(p.x0) && std::isfinite(p.y0) && std::isfinite(p.dx) &&
         std::isfinite(p.dy) && std::isfinite(p.dash) && std::isfinite(p.gap);
}

}  // namespace

std::optional<PatternLine> PatternLineFor(TileLattice lattice, double s, double x1, double y1, double x2,
                                          double y2) {
  if (y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (std::fabs(x2 - x1) < kDot && std::fabs(y2 - y1) < kDot) {
    PatternLine dot{0, x1, y1 * s, lattice == TileLattice::Square ? 0.0 : 0.5, s, 0, -1};
    if (!Finite(dot)) return std::nullopt;
    return dot;
  }
  const double length = std::sqrt((y2 - y1) * (y2 - y1) * s * s + (x2 - x1) * (x2 - x1));
  const auto qx1 = GridStep(x1), qy1 = GridStep(y1), qx2 = GridStep(x2), qy2 = GridStep(y2);
  if (!qx1 || !qy1 || !qx2 || !qy2) return std::nullopt;
  std::int64_t dx = *qx2 - *qx1, dy = *qy2 - *qy1;
  const double gridLength = std::sqrt(double(dy) * double(dy) * s * s + double(dx) * double(dx));
  if (dx == 0 && dy == 0) return std::nullopt;
  const bool reversed = dx < 0;
  if (reversed) dx = -dx;

  auto basis = lattice == TileLattice::Square ? SquareBasis(dx, dy) : ShiftedBasis(dx, dy);
  if (!basis) return std::nullopt;
  LatticeBasis v = *basis;
  if (reversed) {
    v.K = -v.K;
    v.dX = -v.dX;
  }
  v.dY *= s;
  v.M *= s;

  PatternLine line;
  line.angle = v.vertical ? 90.0 : std::atan(v.dY / v.dX) * 180 / Pi;
  // Lines along the tile's axes or its diagonal keep the given coordinates; any
  // other starts on the grid.
  if (v.dY == 0 || v.dX == 0 || v.dX == v.dY) {
    line.x0 = x1;
    line.y0 = y1;
    line.dash = length;
  } else {
    line.x0 = *qx1 / kGrid;
    line.y0 = *qy1 / kGrid;
    line.dash = gridLength / kGrid;
  }
  const double period = std::sqrt(v.dX * v.dX + v.dY * v.dY);
  line.dy = (v.dX * v.M - v.dY * v.K) / period;
  // K² + M² - dy² is the squared shift along the line; rounding can take it below 0.
  line.dx = std::sqrt(std::max(0.0, v.K * v.K + v.M * v.M - line.dy * line.dy));
  line.y0 *= s;
  line.gap = line.dash - period;
  if (reversed) line.angle += 180;
  if (!Finite(line)) return std::nullopt;
  return line;
}
