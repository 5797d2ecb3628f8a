/*
 * Sums the shoelace cross terms of the sides and, for bulged sides, the segment between chord and
 * arc, then halves the total.
 */
#include "vok/geometry/outline_area.h"

#include <cmath>

namespace {

constexpr double kClosure = 0.001;

double PlanarDistance(const Point3& p, const Point3& q) { return std::hypot(q.x - p.x, q.y - p.y); }

}  // namespace

double OutlineArea(const Point3& first, std::span<const OutlineSide> sides) {
  Point3 from = first;
  double sum = 0;
  for (const OutlineSide& side : sides) {
    const double g = side.bulge;
    if (g != 0) {
      const double length = PlanarDistance(from, side.end);
      // The bulge is the tangent of a quarter of the arc's angle: g=1 gives θ=π and a radius of
      // half the chord, and r²(θ−sinθ) is twice the segment area, like the cross terms.
      const double theta = 4 * std::atan(std::fabs(g));
      const double radius = 0.25 * length * (g * g + 1) / std::fabs(g);
      const double segment = radius * radius * (theta - std::sin(theta));
      sum += g > 0 ? segment : -segment;
    }
    sum += from.x * side.end.y - from.y * side.end.x;
    from = side.end;
  }
  if (!(std::fabs(first.x - from.x) < kClosure && std::fabs(first.y - from.y) < kClosure)) {
    sum += from.x * first.y - from.y * first.x;
  }
  return sum / 2;
}
