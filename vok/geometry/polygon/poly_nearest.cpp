/*
 * Finds the segment whose span a point projects into with the smallest absolute signed distance,
 * and applies the module's point transform forward or inverse. NearestSegment asks
 * StraightQualifies or ArcQualifies for each segment's distance, then rebuilds the foot for the
 * winner.
 */
#include "vok/geometry/polygon/poly_nearest.h"

#include <cmath>

double SignedLineDistance(const Point3& p, const Point3& a, const Point3& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  if (std::fabs(dx) <= EngineTolerance && std::fabs(dy) <= EngineTolerance) return 0;
  // Cross product over the length. Example: a (0,0), b (1,0) and p (0,1), on the left, give −1.
  return (dy * p.x - dx * p.y + a.y * b.x - b.y * a.x) / std::sqrt(dx * dx + dy * dy);
}

namespace {

bool StraightQualifies(const Point3& p, const Point3& a, const Point3& b, double& distance) {
  const bool mainY = std::fabs(b.y - a.y) >= std::fabs(b.x - a.x);
  const double extent = mainY ? b.y - a.y : b.x - a.x;
  if (std::fabs(extent) <= EngineTolerance) return false;
  distance = SignedLineDistance(p, a, b);
  // HalfPi past the travel direction is the left normal, so a point on the right, with a positive
  // distance, moves onto the line. Example: a (0,0), b (4,0), p (2,−3): distance 3, foot (2,0), f
  // 0.5.
  const Point3 foot = PlanePolar(p, std::atan2(b.y - a.y, b.x - a.x) + HalfPi, distance);
  if (PointsEqualXY(foot, a) || PointsEqualXY(foot, b)) return true;
  const double f = ((mainY ? foot.y - a.y : foot.x - a.x)) / extent;
  return f > 0 && f < 1;
}

bool ArcQualifies(const Point3& p, const PolyVertex& from, const Point3& to, double& distance) {
  const Point3& c = from.centre;
  double first = PlaneAngle(c, from.point);
  double second = PlaneAngle(c, to);
  if (from.radius < 0) std::swap(first, second);
  if (!(NormalizeAngle(PlaneAngle(c, p), first) < NormalizeAngle(second, first) + EngineTolerance)) return false;
  const double reach = PlaneDistance(c, p);
  // Right of counter-clockwise travel is outside the circle, and right of clockwise travel is
  // inside. Reach 5 gives 3 on radius 2 and −3 on radius −2.
  distance = from.radius > 0 ? reach - from.radius : -reach - from.radius;
  return true;
}

}  // namespace

NearestResult NearestSegment(const Point3& p, const PolyLoop& loop) {
  NearestResult best;
  const auto& v = loop.vertices;
  for (std::size_t k = 0; k + 1 < v.size(); ++k) {
    double distance = 0;
    const bool qualifies =
        v[k].arc ? ArcQualifies(p, v[k], v[k + 1].point, distance) : StraightQualifies(p, v[k].point, v[k + 1].point, distance);
    // Only a strictly smaller absolute distance replaces the best, so the first of equal distances
    // stays.
    if (!qualifies || (best.found && !(std::fabs(distance) < std::fabs(best.distance)))) continue;
    best.found = true;
    best.distance = distance;
    best.segment = k;
  }
  if (!best.found) return best;
  const PolyVertex& from = v[best.segment];
  if (from.arc) {
    best.foot = PlanePolar(p, PlaneAngle(from.centre, p), from.radius < 0 ? best.distance : -best.distance);
  } else {
    best.foot = PlanePolar(p, PlaneAngle(from.point, v[best.segment + 1].point) + HalfPi, best.distance);
  }
  return best;
}

bool TransformPoint(const PointTransform& transform, const Point3& p, const ObjectToWorld& toWorld, Point3& out) {
  const double c = std::cos(transform.angle);
  const double s = std::sin(transform.angle);
  const Point3& k = transform.scale;
  const Point3& b = transform.base;
  if (transform.inverse) {
    // A zero factor projects onto a plane going forward; that cannot be undone.
    if (k.x == 0 || k.y == 0 || k.z == 0) return false;
    // Subtracts the base, turns by −angle and divides by the scale, with no coordinate-system
    // conversion. Example: angle HalfPi, scale (2,1,1), base (10,0,0): p (10,2,0) becomes (0,2,0),
    // then (2,0,0), then (1,0,0).
    const Point3 moved{p.x - b.x, p.y - b.y, p.z - b.z};
    out = {(moved.x * c + moved.y * s) / k.x, (-moved.x * s + moved.y * c) / k.y, moved.z / k.z};
    return true;
  }
  const Point3 scaled{p.x * k.x, p.y * k.y, p.z * k.z};
  Point3 turned{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c, scaled.z};
  if (!toWorld(transform.normal, turned)) return false;
  out = {turned.x + b.x, turned.y + b.y, turned.z + b.z};
  return true;
}
