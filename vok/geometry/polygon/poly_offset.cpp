#include "vok/geometry/polygon/poly_offset.h"

#include <algorithm>
#include <cmath>

#include "vok/geometry/polygon/poly_crossings.h"

namespace {

// Raises `angle` by whole turns until it lies above `floor`.
double Above(double angle, double floor) {
  if (floor - angle > 64 * TwoPi) angle = floor - std::fmod(floor - angle, TwoPi);
  while (angle <= floor) angle += TwoPi;
  return angle;
}

}  // namespace

int ArcSegmentCount(double a, double b, double radius) {
  const double sweep = radius >= 0 ? Above(b, a) - a : Above(a, b) - b;
  const double r = std::fabs(radius);
  double step = Pi / 6;
  if (r > 1.2 * MeshChordHeight) {
    const double d = r / (r - MeshChordHeight);
    step = std::min(std::atan2(std::sqrt(d * d - 1), 1.0), Pi / 6);
  }
  const double n = sweep / step + 0.5;
  return n >= 100 ? 100 : std::max(2, static_cast<int>(n));
}

std::vector<Point3> ArcToPoints(const Point3& centre, double radius, double a, double b) {
  double sweep;
  int n;
  if (radius >= 0) {
    b = Above(b, a);
    sweep = b - a;
    n = ArcSegmentCount(a, b, std::fabs(radius));
  } else {
    a = Above(a, b);
    sweep = b - a;
    n = ArcSegmentCount(b, a, std::fabs(radius));
  }
  const double step = sweep / n;
  const double r = std::fabs(radius);
  // The direction is turned by a fixed rotation, not recomputed from its angle.
  const double stepCos = std::cos(step);
  const double stepSin = std::sin(step);
  double c = std::cos(a);
  double s = std::sin(a);
  std::vector<Point3> points;
  points.reserve(static_cast<std::size_t>(n) + 1);
  for (int k = 0; k <= n; ++k) {
    points.push_back({centre.x + r * c, centre.y + r * s, centre.z});
    const double turned = c * stepCos - s * stepSin;
    s = c * stepSin + s * stepCos;
    c = turned;
  }
  return points;
}

void MeshLoop(PolyLoop& loop) {
  const auto& v = loop.vertices;
  if (std::none_of(v.begin(), v.end(), [](const PolyVertex& x) { return x.arc; })) return;
  std::vector<PolyVertex> flat;
  for (std::size_t k = 0; k + 1 < v.size(); ++k) {
    PolyVertex vertex = v[k];
    vertex.arc = false;
    flat.push_back(vertex);
    if (!v[k].arc) continue;
    const std::vector<Point3> points =
        ArcToPoints(v[k].centre, v[k].radius, PlaneAngle(v[k].centre, v[k].point), PlaneAngle(v[k].centre, v[k + 1].point));
    for (std::size_t p = 1; p + 1 < points.size(); ++p) flat.push_back({false, points[p], {}, 0});
  }
  if (!v.empty()) flat.push_back(v.back());
  loop.vertices = std::move(flat);
}

namespace {

// The element of segment d moved by the distance: its start S and end E; an arc's
// new radius goes to the target vertex.
struct Moved {
  Point3 start;
  Point3 end;
};

void MoveSegment(const PolyVertex& p, const PolyVertex& q, double distance, PolyVertex& target, Moved& moved) {
  target.arc = p.arc;
  if (!p.arc) {
    const double side = PlaneAngle(p.point, q.point) - HalfPi;
    moved = {PlanePolar(p.point, side, distance), PlanePolar(q.point, side, distance)};
    return;
  }
  // A distance beyond the radius on the shrinking side turns the arc over: the
  // radius changes sign and the ends stay on their rays. An arc shrunk exactly to
  // its centre has no circle left to join with; it is dropped to a straight
  // element of no length there.
  const double radius = p.radius + distance;
  if (radius == 0) {
    target.arc = false;
    moved = {p.centre, p.centre};
    return;
  }
  target.centre = p.centre;
  target.radius = radius;
  moved = {PlanePolar(p.centre, PlaneAngle(p.centre, p.point), std::fabs(radius)),
           PlanePolar(p.centre, PlaneAngle(p.centre, q.point), std::fabs(radius))};
}

// Crossings of the previous element (from `from` to `to`, with from's arc data)
// and the current one, both taken as whole lines or circles.
int CrossElements(const PolyVertex& from, const Point3& to, const PolyVertex& current, const Moved& moved,
                  CrossingRecord found[2]) {
  if (!from.arc && !current.arc) return CrossSegments(from.point, to, moved.start, moved.end, found, CheckNone);
  if (!from.arc) return CrossSegmentArc(from.point, to, current.centre, current.radius, 0, 0, found, CheckNone);
  if (!current.arc) return CrossSegmentArc(moved.start, moved.end, from.centre, from.radius, 0, 0, found, CheckNone);
  return CrossArcs(from.centre, from.radius, 0, 0, current.centre, current.radius, 0, 0, found, CheckNone);
}

}  // namespace

void OffsetLoop(const PolyLoop& source, std::span<const double> distances, PolyLoop& target) {
  const auto& v = source.vertices;
  const std::size_t n = v.size();
  target.vertices = v;
  if (n == 0) return;
  auto& t = target.vertices;
  const bool closed = PointsEqual(v.front().point, v.back().point);
  for (std::size_t i = 0; i < n; ++i) {
    const bool last = i == n - 1;
    if (last && (!closed || n < 2)) break;
    const std::size_t d = last ? 0 : i;
    const double distance =
        distances.empty() ? 0 : distances[std::min(i, distances.size() - 1)];
    Moved moved;
    MoveSegment(v[d], v[d + 1], distance, t[d], moved);
    if (!last) t[d + 1].point = moved.end;
    if (i == 0) {
      t[0].point = moved.start;
      continue;
    }
    CrossingRecord found[2];
    const int count = CrossElements(t[i - 1], t[i].point, t[d], moved, found);
    if (count == 0) continue;
    Point3 joint = found[0].point;
    if (count == 2 && PlaneDistance(found[1].point, moved.start) <= PlaneDistance(found[0].point, moved.start)) {
      joint = found[1].point;
    }
    t[i].point = joint;
    if (last) t[0].point = joint;
  }
}
