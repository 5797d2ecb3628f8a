/*
 * Builds polygon loops for the geometry tests and measures them. Chain feeds points and bulges
 * through ReadVertexItems as an open list, Circle goes through MakeCircleLoop, LoopArea adds each
 * arc's circular segment to the shoelace sum, and Boundaries runs BoundaryLoops over a copy of a
 * curve set.
 */
#pragma once

#include <cmath>
#include <initializer_list>
#include <vector>

#include "vok/geometry/polygon/poly_boundary.h"
#include "vok/geometry/polygon/poly_records.h"

// A chain from points with optional bulges: {x, y} or {x, y, bulge-to-next}.
struct ChainPoint {
  double x;
  double y;
  double bulge = 0;
};

inline PolyLoop Chain(std::initializer_list<ChainPoint> points) {
  std::vector<VertexItem> items;
  for (const ChainPoint& p : points) {
    items.push_back({VertexItem::Kind::Point, {p.x, p.y, 0}, 0});
    // Only a nonzero bulge becomes a Number item after its point, so a straight segment is a lone
    // point; a bulge on the last point leaves a number with no point after it, which
    // ReadVertexItems reports as Malformed.
    if (p.bulge != 0) items.push_back({VertexItem::Kind::Number, {}, p.bulge});
  }
  PolyLoop loop;
  std::size_t used = 0;
  // The status and used count are dropped, and close is false, so no closing vertex is added.
  ReadVertexItems(items, false, loop, used);
  return loop;
}

inline PolyLoop Circle(double x, double y, double r) {
  PolyLoop loop;
  MakeCircleLoop(loop, {x, y, 0}, r);
  return loop;
}

// Signed area: chords by the shoelace rule plus the circular segment of each arc.
inline double LoopArea(const PolyLoop& loop) {
  const auto& v = loop.vertices;
  double area = 0;
  for (std::size_t k = 0; k + 1 < v.size(); ++k) {
    const Point3& p = v[k].point;
    const Point3& q = v[k + 1].point;
    area += (p.x * q.y - q.x * p.y) / 2;
    if (!v[k].arc) continue;
    const double a = std::atan2(p.y - v[k].centre.y, p.x - v[k].centre.x);
    const double b = std::atan2(q.y - v[k].centre.y, q.x - v[k].centre.x);
    // A positive radius runs counterclockwise from angle a to b and a negative one clockwise. For
    // the circle (1 2) radius 5, the first arc runs from angle 0 to pi, so its segment adds 25/2 *
    // pi and the chords cancel: 25 pi in all.
    double sweep = v[k].radius > 0 ? b - a : a - b;
    while (sweep <= 1e-12) sweep += 2 * M_PI;
    const double r = v[k].radius;
    area += (r > 0 ? 1 : -1) * r * r / 2 * (sweep - std::sin(sweep));
  }
  return area;
}

// curves is taken by value, so the caller's set stays as given whatever BoundaryLoops does with
// its first argument.
inline LoopSet Boundaries(LoopSet curves) {
  LoopSet result;
  BoundaryLoops(curves, result, {}, false);
  return result;
}
