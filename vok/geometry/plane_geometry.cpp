#include "vok/geometry/plane_geometry.h"

#include <cmath>
#include <utility>

namespace {

// Point tolerance of the line functions (drawing units or radians).
constexpr double kLineTolerance = 1e-4;
// One drawing unit: the circle-circle test is this coarse on purpose.
constexpr double kCircleTolerance = 1.0;
// Squared length below which a line counts as a point.
constexpr double kDegenerateLine = 1e-5;
// Largest normalised dot product of two directions that still counts as perpendicular.
constexpr double kPerpendicular = 1e-5;

// An arc widened by the tolerance length at each end, with its end raised above
// its start so that an arc through angle 0 reads as one interval.
struct AngleWindow {
  double start;
  double end;
};

AngleWindow Widened(double radius, double start, double end, double tolerance) {
  if (start > end) end += TwoPi;
  const double k = tolerance / radius;
  return {start - k, end + k};
}

// Whether angle a (of a point on the circle) lies strictly inside the window.
bool InsideWindow(const AngleWindow& w, double a) {
  if (w.start > a) a += TwoPi;
  return w.start < a && a < w.end;
}

bool OnSegment(const Point3& a, const Point3& b, const Point3& p) {
  return std::fabs(PlaneDistance(a, b) - PlaneDistance(a, p) - PlaneDistance(p, b)) < kLineTolerance;
}

// The foot of the perpendicular from c on line a-b at distance h: of the two
// candidates across the line, the one nearer to a.
Point3 PerpendicularFoot(const Point3& c, double lineAngle, double h, const Point3& a) {
  const Point3 first = PlanePolar(c, lineAngle + HalfPi, h);
  const Point3 second = PlanePolar(c, lineAngle + HalfPi, -h);
  return PlaneDistance(second, a) < PlaneDistance(first, a) ? second : first;
}

}  // namespace

double NormalAngle(double angle) {
  double a = std::fmod(angle, TwoPi);
  if (a < 0) a += TwoPi;
  // A tiny negative angle plus 2π can round up to 2π itself.
  return a < TwoPi ? a : 0.0;
}

double PlaneAngle(const Point3& p, const Point3& q) { return NormalAngle(std::atan2(q.y - p.y, q.x - p.x)); }

Point3 PlanePolar(const Point3& p, double angle, double distance) {
  return {p.x + distance * std::cos(angle), p.y + distance * std::sin(angle), p.z};
}

double PlaneDistance(const Point3& p, const Point3& q) {
  const double dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double PointLineDistance(const Point3& p, const Point3& a, const Point3& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double q = dx * dx + dy * dy;
  if (q <= kDegenerateLine) return PlaneDistance(p, a);
  return ((p.x - a.x) * dy - (p.y - a.y) * dx) / std::sqrt(q);
}

int LineArcIntersections(const Point3& a, const Point3& b, bool infinite, const Point3& centre,
                         double radius, double start, double end, bool isArc, Point3 out[2]) {
  const double h = std::fabs(PointLineDistance(centre, a, b));
  if (!(radius + kLineTolerance > h)) return 0;
  const double phi = PlaneAngle(a, b);
  const Point3 foot = PerpendicularFoot(centre, phi, h, a);
  const AngleWindow window = isArc ? Widened(radius, start, end, kLineTolerance) : AngleWindow{};

  Point3 candidates[2];
  int n = 0;
  if (radius - h > kLineTolerance) {
    const double m = std::sqrt(radius * radius - h * h);
    candidates[n++] = PlanePolar(foot, phi, m);
    candidates[n++] = PlanePolar(foot, phi, -m);
  } else {
    candidates[n++] = foot;
  }
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const Point3& p = candidates[i];
    if (isArc && !InsideWindow(window, PlaneAngle(centre, p))) continue;
    if (!infinite && !OnSegment(a, b, p)) continue;
    out[count++] = p;
  }
  return count;
}

int SegmentArcCrossings(const Point3& a, const Point3& b, const Point3& centre, double radius,
                        double start, double end, bool isArc, Point3 out[2]) {
  const double h = std::fabs(PointLineDistance(centre, a, b));
  if (!(radius - kLineTolerance > h)) return 0;
  const double phi = PlaneAngle(a, b);
  const Point3 foot = PerpendicularFoot(centre, phi, h, a);
  const AngleWindow window = isArc ? Widened(radius, start, end, kLineTolerance) : AngleWindow{};
  const double m = std::sqrt(radius * radius - h * h);
  const Point3 candidates[2] = {PlanePolar(foot, phi, m), PlanePolar(foot, phi, -m)};
  int count = 0;
  for (const Point3& p : candidates) {
    if (isArc && !InsideWindow(window, PlaneAngle(centre, p))) continue;
    if (!OnSegment(a, b, p)) continue;
    out[count++] = p;
  }
  return count;
}

int ArcArcIntersections(const Point3& centre1, double radius1, double start1, double end1,
                        bool isArc1, const Point3& centre2, double radius2, double start2,
                        double end2, bool isArc2, Point3 out[2]) {
  struct Circle {
    Point3 c;
    double r, s, e;
    bool isArc;
  };
  Circle one{centre1, radius1, start1, end1, isArc1};
  Circle two{centre2, radius2, start2, end2, isArc2};
  const double t = kCircleTolerance;
  const double d = PlaneDistance(one.c, two.c);
  if (!(d > t && d < one.r + two.r + t && d > std::fabs(one.r - two.r) - t)) return 0;
  // With the larger circle first the chord foot lies on the ray between the centres.
  if (two.r > one.r && two.r > d) std::swap(one, two);

  const double phi = PlaneAngle(one.c, two.c);
  const double w = (d * d + one.r * one.r - two.r * two.r) * 0.5 / d;
  const Point3 mid = PlanePolar(one.c, phi, w);
  const AngleWindow w1 = one.isArc ? Widened(one.r, one.s, one.e, t) : AngleWindow{};
  const AngleWindow w2 = two.isArc ? Widened(two.r, two.s, two.e, t) : AngleWindow{};
  const auto accepted = [&](const Point3& p, double angle1) {
    return (!one.isArc || InsideWindow(w1, angle1)) &&
           (!two.isArc || InsideWindow(w2, PlaneAngle(two.c, p)));
  };

  int count = 0;
  if (std::fabs(d - (one.r + two.r)) > t && std::fabs(d - std::fabs(one.r - two.r)) > t) {
    const double g = std::sqrt(one.r * one.r - w * w);
    const Point3 candidates[2] = {PlanePolar(mid, phi + HalfPi, g), PlanePolar(mid, phi + HalfPi, -g)};
    for (const Point3& p : candidates) {
      if (accepted(p, PlaneAngle(one.c, p))) out[count++] = p;
    }
  } else if (accepted(mid, phi)) {
    out[count++] = mid;
  }
  return count;
}

Point3 Midpoint(const Point3& a, const Point3& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

bool NearlyPerpendicular(const Point3& a, const Point3& b, const Point3& c, const Point3& d) {
  const double dx1 = a.x - b.x, dy1 = a.y - b.y, dx2 = c.x - d.x, dy2 = c.y - d.y;
  const double l = std::fabs(dx1) + std::fabs(dx2) + std::fabs(dy1) + std::fabs(dy2);
  const double scale = l == 0 ? 1.0 : l * l;
  return std::fabs(dx1 * dx2 + dy1 * dy2) / scale < kPerpendicular;
}
