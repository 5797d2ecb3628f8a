/*
 * Converts a polyline side between bulge form and centre form, and builds an arc through three
 * points: ArcBisectors gives two perpendicular bisectors for a caller to intersect, and
 * ArcThroughPoints turns that intersection into an arc. Angles and distances are taken in the x-y
 * plane.
 */
#include "vok/geometry/bulge_arcs.h"

#include <algorithm>
#include <cmath>

namespace {

// Length of each perpendicular bisector handed to the line intersection.
constexpr double kBisectorLength = 10000.0;

bool Finite(const Point3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

std::optional<CentreArc> ArcFromBulge(const Point3& a, double bulge, const Point3& b) {
  if (bulge == 0 || !std::isfinite(bulge)) return std::nullopt;
  CentreArc arc;
  arc.ccw = bulge > 0;
  const double g = std::fabs(bulge);
  const double length = PlaneDistance(a, b);
  const double phi = PlaneAngle(a, b);
  // θ is the included angle. The half chord L/2 equals r·sin(θ/2), and with g = tan(θ/4) this
  // gives r = L(g²+1)/(4g). Example: bulge 1 on a chord of length 2 gives θ = π and r = 1, a half
  // circle.
  const double theta = 4 * std::atan(g);
  arc.radius = 0.25 * length * (g * g + 1) / g;
  // beta is the direction from a to the centre: the chord direction turned by π/2 − θ/2 toward the
  // arc's side. Adding π to it gives the direction from the centre back to a.
  double beta = arc.ccw ? phi + (HalfPi - theta / 2) : phi - (HalfPi - theta / 2);
  arc.centre = PlanePolar(a, beta, arc.radius);
  beta += Pi;
  // Reduced once and no further: the product's LISP reads a clockwise side that
  // starts below 0 as it is.
  const auto reduced = [](double angle) { return angle > TwoPi ? angle - TwoPi : angle; };
  // A counterclockwise side runs from a at beta to b at beta + θ. A clockwise one is stated
  // counterclockwise instead, from b at beta − θ to a.
  arc.start = reduced(arc.ccw ? beta : beta - theta);
  arc.end = reduced(arc.ccw ? beta + theta : beta);
  if (!std::isfinite(arc.radius) || !Finite(arc.centre)) return std::nullopt;
  return arc;
}

std::optional<BulgeSide> SideFromArc(bool ccw, const Point3& centre, double radius, double start,
                                     double end) {
  BulgeSide side;
  side.first = PlanePolar(centre, ccw ? start : end, radius);
  side.second = PlanePolar(centre, ccw ? end : start, radius);
  double sweep = end - start;
  if (sweep < 0) sweep += TwoPi;
  // Half the chord, negated for a clockwise side so that the bulge takes its sign from it; sweep
  // above is the counterclockwise extent, wrapped when end is below start.
  const double h = PlaneDistance(side.first, side.second) / (ccw ? 2 : -2);
  if (h == 0) return std::nullopt;
  // A half circle puts h at ±r, where rounding can push the square below zero.
  double k = std::sqrt(std::max(0.0, radius * radius - h * h));
  // k is the centre's offset from the chord, negative for sweeps up to π, so (r + k)/h is
  // tan(sweep/4). Example: r = 1 and sweep π/2 give h ≈ 0.7071, k ≈ −0.7071 and bulge ≈ 0.4142.
  if (sweep <= Pi) k = -k;
  side.bulge = (radius + k) / h;
  if (!std::isfinite(side.bulge) || !Finite(side.first) || !Finite(side.second)) return std::nullopt;
  return side;
}

std::optional<Bisectors> ArcBisectors(const Point3& a, const Point3& b, const Point3& c) {
  if ((a.x == b.x && a.y == b.y) || (b.x == c.x && b.y == c.y)) return std::nullopt;
  const Point3 m1{(a.x + b.x) / 2, (a.y + b.y) / 2, a.z};
  const Point3 m2{(b.x + c.x) / 2, (b.y + c.y) / 2, a.z};
  Bisectors lines;
  lines.first[0] = m1;
  lines.first[1] = PlanePolar(m1, PlaneAngle(a, b) + HalfPi, kBisectorLength);
  lines.second[0] = m2;
  lines.second[1] = PlanePolar(m2, PlaneAngle(b, c) + HalfPi, kBisectorLength);
  return lines;
}

CentreArc ArcThroughPoints(const Point3& centre, const Point3& a, const Point3& b, const Point3& c) {
  const double a1 = PlaneAngle(centre, a), a2 = PlaneAngle(centre, b), a3 = PlaneAngle(centre, c);
  // b lies on the counterclockwise way from a to c when its angle falls between theirs, or, when
  // that way crosses angle zero (a1 > a3), outside the interval between them. Equal angles for a
  // and c count as counterclockwise.
  const bool ccw = (a1 < a2 && a2 < a3) || (a1 > a3 && (a2 >= a1 || a2 <= a3)) || a1 == a3;
  CentreArc arc;
  arc.ccw = ccw;
  arc.centre = centre;
  arc.radius = PlaneDistance(centre, a);
  arc.start = ccw ? a1 : a3;
  arc.end = ccw ? a3 : a1;
  return arc;
}
