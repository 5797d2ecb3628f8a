/*
 * Finds where the straight segments and circular arcs of polygon loops cross, and builds the
 * bounding boxes that skip pairs which cannot meet. ComputeSetBoxes fills each loop's box.
 * AddLoopCrossings rejects a pair of loops whose boxes are apart, then passes every pair of their
 * segments to CrossSegmentPair. That function sends each pair to CrossSegments, CrossSegmentArc or
 * CrossArcs. Both arc kernels reduce the problem to CrossLineCircle, worked relative to a circle's
 * centre. Each record holds the point and the fractions t and u along the two elements; the
 * fractions are snapped to their ends within EngineTolerance.
 */
#include "vok/geometry/polygon/poly_crossings.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Only b is widened, but by EngineTolerance on every side, so the test is symmetric and boxes that
// miss by less than that still overlap.
bool BoxesOverlap(const Box& a, const Box& b) {
  return b.maxX + EngineTolerance >= a.minX && b.minX - EngineTolerance <= a.maxX &&
         b.maxY + EngineTolerance >= a.minY && b.minY - EngineTolerance <= a.maxY;
}

Box SegmentBox(const PolyVertex& from, const PolyVertex& to) {
  const Point3& p = from.point;
  const Point3& q = to.point;
  Box box{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
  if (!from.arc) return box;
  double alpha = PlaneAngle(from.centre, p);
  double beta = PlaneAngle(from.centre, q);
  // A clockwise arc (radius not positive) is the counter-clockwise arc from q to p, so exchanging
  // the angles lets one sweep test serve both.
  if (from.radius <= 0) std::swap(alpha, beta);
  const double r = std::fabs(from.radius);
  while (beta < alpha) beta += TwoPi;
  // The arc reaches the circle's extreme in a direction when its sweep passes it.
  const auto passes = [&](double direction) {
    while (direction < alpha) direction += TwoPi;
    return beta > direction;
  };
  // Example: centre (0,0), r 1, counter-clockwise from -π/4 to π/4: passes(0) holds since π/4 > 0,
  // so maxX becomes 1; π, -π/2 and π/2 fall outside the sweep, so those sides stay at the end
  // points.
  if (passes(Pi)) box.minX = from.centre.x - r;
  if (passes(-HalfPi)) box.minY = from.centre.y - r;
  if (passes(0)) box.maxX = from.centre.x + r;
  if (passes(HalfPi)) box.maxY = from.centre.y + r;
  return box;
}

void ComputeLoopBox(PolyLoop& loop) {
  const auto& v = loop.vertices;
  if (v.empty()) {
    loop.box = {};
    return;
  }
  // One vertex gives a point box; otherwise the box is the union of the boxes of the segments
  // between consecutive vertices, each taking its arc data from its first vertex.
  if (v.size() < 2) {
    loop.box = {v[0].point.x, v[0].point.y, v[0].point.x, v[0].point.y};
    return;
  }
  Box box = SegmentBox(v[0], v[1]);
  for (std::size_t k = 1; k + 1 < v.size(); ++k) {
    const Box s = SegmentBox(v[k], v[k + 1]);
    box = {std::min(box.minX, s.minX), std::min(box.minY, s.minY), std::max(box.maxX, s.maxX),
           std::max(box.maxY, s.maxY)};
  }
  loop.box = box;
}

void ComputeSetBoxes(LoopSet& set) {
  for (PolyLoop& loop : set) ComputeLoopBox(loop);
}

// Example: a 1, b 0, c 0.5, r 1 solves for y with l 0.5, e 0, o 1, t 0.75, root ≈0.866, giving
// (0.5, 0.866) then (0.5, -0.866).
int CrossLineCircle(double a, double b, double c, double r, double out[2][2]) {
  if ((std::fabs(a) < EngineTolerance && std::fabs(b) < EngineTolerance) || r == 0) return 0;
  // Solve for the variable with the larger coefficient's partner: v is the solved
  // variable, w = l - e·v the other.
  const bool solveY = std::fabs(a) > std::fabs(b);
  const double l = solveY ? c / a : c / b;
  const double e = solveY ? b / a : a / b;
  const double o = 1 + e * e;
  const double ratio = l / r;
  const double t = o - ratio * ratio;
  // A t below the tolerance means the line misses the circle; a t within the tolerance of zero is
  // a tangent and yields one point.
  if (t < -DiscriminantTolerance) return 0;
  const auto put = [&](int k, double v) {
    const double w = l - e * v;
    out[k][0] = solveY ? w : v;
    out[k][1] = solveY ? v : w;
  };
  if (std::fabs(t) <= DiscriminantTolerance) {
    put(0, e * l / o);
    return 1;
  }
  // Because r keeps its sign here, a negative radius exchanges which of the two points is written
  // first.
  const double root = r * std::sqrt(t) / o;
  put(0, e * l / o + root);
  put(1, e * l / o - root);
  return 2;
}

namespace {

double Axis(const Point3& p, bool y) { return y ? p.y : p.x; }

// The fraction of the counter-clockwise span [start, end] at angle, measured from
// the arc's own first point.
double ArcFraction(double angle, double start, double end, double radius) {
  const double sweep = end - start;
  if (sweep == 0) return 0;
  // A clockwise arc had its angles swapped, so its own first point sits at end and the fraction
  // counts back from there.
  return radius > 0 ? (angle - start) / sweep : (end - angle) / sweep;
}

// Counter-clockwise span of an arc: its angles exchanged when it runs clockwise and
// the end normalised against the start.
void CounterClockwise(double radius, double& start, double& end) {
  if (radius < 0) std::swap(start, end);
  end = NormalizeAngle(end, start);
}

}  // namespace

int CrossSegments(const Point3& a1, const Point3& a2, const Point3& b1, const Point3& b2,
                  CrossingRecord* out, int mask) {
  const Point3 dA{a2.x - a1.x, a2.y - a1.y, 0};
  const Point3 dB{b2.x - b1.x, b2.y - b1.y, 0};
  // Dividing by A's larger component keeps dAm as far from zero as possible; an A shorter than the
  // tolerance on that axis gives no crossing.
  const bool m = std::fabs(dA.y) >= std::fabs(dA.x);  // main axis of A is y
  const double dAm = Axis(dA, m);
  if (std::fabs(dAm) <= EngineTolerance) return 0;
  const double k = Axis(dA, !m) / dAm;
  const double g = k * Axis(dB, m) - Axis(dB, !m);
  // g vanishes when B is parallel to A or has zero length, so collinear overlaps give no record
  // and tolB below never divides by zero.
  if (std::fabs(g) <= EngineTolerance) return 0;
  const Point3 d{b1.x - a1.x, b1.y - a1.y, 0};
  double u = (Axis(d, !m) - k * Axis(d, m)) / g;
  double t = (Axis(d, !m) * Axis(dB, m) - Axis(d, m) * Axis(dB, !m)) / g / dAm;
  // EngineTolerance is converted into parameter units for each segment, so a crossing just past an
  // end still counts and is then snapped to exactly 0 or 1. Example: A (0,0)-(2,0), B
  // (1,-1)-(1,1): main axis x, k 0, g -2, u 0.5, t 0.5, point (1,0).
  const double tolB = EngineTolerance / std::max(std::fabs(dB.x), std::fabs(dB.y));
  const double tolA = EngineTolerance / std::fabs(dAm);
  if ((mask & CheckSecond) && !(u > -tolB && u < 1 + tolB)) return 0;
  if ((mask & CheckFirst) && !(t > -tolA && t < 1 + tolA)) return 0;
  if (std::fabs(t) <= tolA) t = 0;
  if (std::fabs(t - 1) <= tolA) t = 1;
  if (std::fabs(u) <= tolB) u = 0;
  if (std::fabs(u - 1) <= tolB) u = 1;
  // The point is taken on A, with A's start z.
  out->point = {a1.x + t * dA.x, a1.y + t * dA.y, a1.z};
  out->t = t;
  out->u = u;
  return 1;
}

int CrossSegmentArc(const Point3& p1, const Point3& p2, const Point3& centre, double radius,
                    double start, double end, CrossingRecord* out, int mask) {
  const double dx = p2.x - p1.x;
  const double dy = p2.y - p1.y;
  double found[2][2];
  // The line through p1 and p2, relative to the centre, as dy·x − dx·y = c; a zero-length segment
  // or zero radius gives no points.
  const int count =
      CrossLineCircle(dy, -dx, dy * (p2.x - centre.x) - dx * (p2.y - centre.y), radius, found);
  CounterClockwise(radius, start, end);
  int written = 0;
  for (int k = 0; k < count; ++k) {
    const Point3 q{found[k][0] + centre.x, found[k][1] + centre.y, centre.z};
    // A fixed tolerance on the parameter, unlike CrossSegments, and no snap.
    const double s = std::fabs(dy) < std::fabs(dx) ? (q.x - p1.x) / dx : (q.y - p1.y) / dy;
    if ((mask & CheckFirst) && !(s > -EngineTolerance && s < 1 + EngineTolerance)) continue;
    // An angle just past the end within the tolerance is snapped to the end before its fraction is
    // taken.
    double alpha = NormalizeAngle(std::atan2(q.y - centre.y, q.x - centre.x), start);
    if ((mask & CheckSecond) && !(alpha < end + EngineTolerance)) continue;
    if (alpha > end - EngineTolerance) alpha = end;
    out[written].point = q;
    out[written].t = s;
    out[written].u = ArcFraction(alpha, start, end, radius);
    ++written;
  }
  return written;
}

int CrossArcs(const Point3& c1, double r1, double s1, double e1, const Point3& c2, double r2,
              double s2, double e2, CrossingRecord* out, int mask) {
  // Concentric circles give dx and dy zero, which CrossLineCircle answers with no points.
  const double dx = c2.x - c1.x;
  const double dy = c2.y - c1.y;
  double found[2][2];
  // The radical line of the two circles, relative to c1.
  const int count = CrossLineCircle(dx, dy, (dx * dx + dy * dy + r1 * r1 - r2 * r2) / 2, r1, found);
  CounterClockwise(r1, s1, e1);
  // A first arc whose normalised start and end are both zero is treated as the full circle.
  if (s1 == 0 && e1 == 0) e1 = TwoPi;
  CounterClockwise(r2, s2, e2);
  int written = 0;
  for (int k = 0; k < count; ++k) {
    const Point3 q{found[k][0] + c1.x, found[k][1] + c1.y, c1.z};
    // The angle on the first arc is checked and snapped; the one on the second is only checked.
    double alpha = NormalizeAngle(std::atan2(q.y - c1.y, q.x - c1.x), s1);
    if ((mask & CheckFirst) && !(alpha < e1 + EngineTolerance)) continue;
    if (alpha > e1 - EngineTolerance) alpha = e1;
    const double beta = NormalizeAngle(std::atan2(q.y - c2.y, q.x - c2.x), s2);
    if ((mask & CheckSecond) && !(beta < e2 + EngineTolerance)) continue;
    out[written].point = q;
    out[written].t = ArcFraction(alpha, s1, e1, r1);
    out[written].u = ArcFraction(beta, s2, e2, r2);
    ++written;
  }
  return written;
}

namespace {

double StartAngle(const PolyVertex& from) {
  return std::atan2(from.point.y - from.centre.y, from.point.x - from.centre.x);
}

double EndAngle(const PolyVertex& from, const Point3& to) {
  return std::atan2(to.y - from.centre.y, to.x - from.centre.x);
}

}  // namespace

int CrossSegmentPair(const PolyVertex& a0, const Point3& a1, const PolyVertex& b0, const Point3& b1,
                     CrossingRecord out[2]) {
  // The element with arc data comes from the vertex that starts the segment, so the start angle is
  // that vertex's point and the end angle is the next point.
  if (!a0.arc && !b0.arc) return CrossSegments(a0.point, a1, b0.point, b1, out, CheckBoth);
  if (!a0.arc) {
    return CrossSegmentArc(a0.point, a1, b0.centre, b0.radius, StartAngle(b0), EndAngle(b0, b1), out, CheckBoth);
  }
  if (b0.arc) {
    return CrossArcs(a0.centre, a0.radius, StartAngle(a0), EndAngle(a0, a1), b0.centre, b0.radius, StartAngle(b0),
                     EndAngle(b0, b1), out, CheckBoth);
  }
  const int count =
      CrossSegmentArc(b0.point, b1, a0.centre, a0.radius, StartAngle(a0), EndAngle(a0, a1), out, CheckBoth);
  // With the arc on A, the line is passed as the first element, so t and u are exchanged to keep t
  // on A.
  for (int k = 0; k < count; ++k) std::swap(out[k].t, out[k].u);
  return count;
}

void AddLoopCrossings(CrossingArray& crossings, const PolyLoop& a, const PolyLoop& b) {
  if (!BoxesOverlap(a.box, b.box)) return;
  const auto& va = a.vertices;
  const auto& vb = b.vertices;
  // Each pair of segments adds at most two records, in order of A's segment, then B's.
  for (std::size_t i = 0; i + 1 < va.size(); ++i) {
    for (std::size_t j = 0; j + 1 < vb.size(); ++j) {
      CrossingRecord found[2];
      const int count = CrossSegmentPair(va[i], va[i + 1].point, vb[j], vb[j + 1].point, found);
      for (int k = 0; k < count; ++k) {
        found[k].firstSegment = static_cast<std::uint32_t>(i);
        found[k].secondSegment = static_cast<std::uint32_t>(j);
        crossings.push_back(found[k]);
      }
    }
  }
}
