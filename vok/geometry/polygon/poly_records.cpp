/*
 * Implements point comparison, angle folding, bulge-to-arc conversion and the reading and writing
 * of LISP vertex lists. An arc lives on its segment's first vertex as a centre and signed radius.
 * ReadVertexItems turns each bulge into that form through SetSegment and BulgeToArc, and
 * WriteVertexItems turns it back through ArcToBulge. ReverseLoop builds on ReversedVertex, which
 * moves each arc onto the vertex that now starts it.
 */
#include "vok/geometry/polygon/poly_records.h"

#include <cmath>

bool PointsEqual(const Point3& p, const Point3& q) {
  return std::fabs(p.x - q.x) < EngineTolerance && std::fabs(p.y - q.y) < EngineTolerance &&
         std::fabs(p.z - q.z) < EngineTolerance;
}

bool PointsEqualXY(const Point3& p, const Point3& q) {
  return std::fabs(p.x - q.x) < EngineTolerance && std::fabs(p.y - q.y) < EngineTolerance;
}

double LineDirection(const Point3& p, const Point3& q) {
  double a = std::atan2(q.y - p.y, q.x - p.x);
  // atan2 of a zero rise with a negative run gives π, which the next line folds to 0, so opposite
  // directions land on one value.
  if (a < 0) a += Pi;
  return a >= Pi ? a - Pi : a;
}

double NormalizeAngle(double angle, double base) {
  // Far-away angles are brought near first so the turn-by-turn loops stay short.
  if (std::fabs(angle - base) > 64 * TwoPi) angle = base + std::fmod(angle - base, TwoPi);
  while (angle - base >= TwoPi - EngineTolerance) angle -= TwoPi;
  while (angle < base - EngineTolerance) angle += TwoPi;
  // Example: base 0 and angle 2π − 5e-5; the first loop subtracts 2π to give −5e-5, which is
  // within 1e-4 of base, so exactly 0 is returned.
  return std::fabs(angle - base) <= EngineTolerance ? base : angle;
}

ArcCentre BulgeToArc(const Point3& p1, double bulge, const Point3& p2) {
  const double length = PlaneDistance(p1, p2);
  // Example: bulge 1 (a half circle) on a chord of length 2 gives radius 2·2/4 = 1; the sign
  // follows the bulge.
  const double radius = (bulge * bulge + 1) * length / (4 * bulge);
  const Point3 middle{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2, (p1.z + p2.z) / 2};
  // The centre sits off the chord's middle, to the left of p1→p2, by radius − bulge·length/2; for
  // the half circle above that offset is 0.
  return {PlanePolar(middle, PlaneAngle(p1, p2) + HalfPi, radius - bulge * length / 2), radius};
}

ArcBulge ArcToBulge(const Point3& centre, double radius, double start, double end) {
  ArcBulge arc;
  arc.first = PlanePolar(centre, start, std::fabs(radius));
  arc.second = PlanePolar(centre, end, std::fabs(radius));
  while (end < start) end += TwoPi;
  const double half = PlaneDistance(arc.first, arc.second) / 2;
  // Coinciding ends leave no chord to measure the arc by: it is degenerate.
  if (half == 0) return arc;
  // g is the centre's distance from the chord; a half chord within tolerance of the radius counts
  // as a half circle, which keeps the square root off negative values.
  const double g = std::fabs(radius) - half < EngineTolerance ? 0 : std::sqrt(radius * radius - half * half);
  const double s = end - start > Pi ? -g : g;
  // Example: radius 1 from 0 to π/2 gives half ≈ 0.7071, g ≈ 0.7071 and bulge ≈ 0.4142; past π, g
  // is negated, so the rise exceeds the radius.
  arc.bulge = (radius - s) / half;
  return arc;
}

void MakeCircleLoop(PolyLoop& loop, const Point3& centre, double radius) {
  const Point3 east{centre.x + radius, centre.y, centre.z};
  const Point3 west{centre.x - radius, centre.y, centre.z};
  loop.vertices = {{true, east, centre, radius}, {true, west, centre, radius}, {false, east, {}, 0}};
}

void ReverseLoop(PolyLoop& loop) {
  const auto& v = loop.vertices;
  std::vector<PolyVertex> reversed(v.size());
  for (std::size_t k = 0; k < v.size(); ++k) {
    // A new vector is needed because each reversed vertex reads vertex i − 1 of the original.
    reversed[k] = ReversedVertex([&](std::size_t i) { return v[i]; }, v.size(), k);
  }
  loop.vertices = std::move(reversed);
}

bool IsClosedLoop(const PolyLoop& loop) {
  return loop.vertices.size() > 1 && PointsEqual(loop.vertices.front().point, loop.vertices.back().point);
}

namespace {

// The arc data of the segment from `from` to `to` with the given bulge. A bulge
// whose arc has no chord or no finite radius leaves the segment straight, so that
// no later phase divides by a zero radius.
void SetSegment(PolyVertex& from, double bulge, const Point3& to) {
  from.arc = false;
  if (bulge == 0) return;
  const ArcCentre arc = BulgeToArc(from.point, bulge, to);
  if (arc.radius == 0 || !std::isfinite(arc.radius) || !std::isfinite(arc.centre.x) ||
      !std::isfinite(arc.centre.y)) {
    return;
  }
  from.arc = true;
  from.centre = arc.centre;
  from.radius = arc.radius;
}

}  // namespace

VertexListStatus ReadVertexItems(std::span<const VertexItem> items, bool close, PolyLoop& loop,
                                 std::size_t& used) {
  using Kind = VertexItem::Kind;
  loop.vertices.clear();
  used = 0;
  if (items.empty() || items[0].kind != Kind::Point) return VertexListStatus::Malformed;
  auto& v = loop.vertices;
  v.push_back({false, items[0].point, {}, 0});
  std::size_t i = 1;
  std::size_t segments = 0;
  while (i < items.size() && items[i].kind != Kind::Other) {
    double bulge = 0;
    if (items[i].kind == Kind::Number) bulge = items[i++].number;
    if (i < items.size() && items[i].kind == Kind::Point) {
      SetSegment(v.back(), bulge, items[i].point);
      v.push_back({false, items[i].point, {}, 0});
      ++segments;
      ++i;
      continue;
    }
    if (segments > 0) return VertexListStatus::Malformed;
    // A single point followed by a number with no point after it becomes a full circle about that
    // point, with the number as radius; a zero number leaves a single vertex.
    if (bulge != 0) MakeCircleLoop(loop, v[0].point, bulge);
    break;
  }
  used = i;
  v.back().arc = false;
  if (!close) return VertexListStatus::Read;
  if (v.size() < 2) return VertexListStatus::TooShort;
  if (!PointsEqual(v.front().point, v.back().point)) {
    // Two points joined straight would enclose nothing; an arc between them closes into a region
    // with the added chord.
    if (v.size() == 2 && !v[0].arc) return VertexListStatus::TooShort;
    v.push_back({false, v.front().point, {}, 0});
  }
  return v.size() < 3 ? VertexListStatus::TooShort : VertexListStatus::Read;
}

std::vector<VertexItem> WriteVertexItems(const PolyLoop& loop) {
  std::vector<VertexItem> items;
  const auto& v = loop.vertices;
  for (std::size_t k = 0; k < v.size(); ++k) {
    if (k > 0 && v[k - 1].arc) {
      const PolyVertex& a = v[k - 1];
      const double bulge =
          ArcToBulge(a.centre, a.radius, PlaneAngle(a.centre, a.point), PlaneAngle(a.centre, v[k].point)).bulge;
      if (bulge != 0) items.push_back({VertexItem::Kind::Number, {}, bulge});
    }
    items.push_back({VertexItem::Kind::Point, v[k].point, 0});
  }
  return items;
}
