/*
 * Decides how consecutive segments of a chain join and uses that to simplify loops in place.
 * SegmentJoinClass sends straight pairs and arc pairs to their own tests; KeepSimplified compacts
 * vertices onto a kept prefix of the same vector, and FinishSimplified trims that prefix and
 * repeats the joins across the closing point. TangentAtEnd stands apart, giving the direction and
 * signed curvature at either end of a segment.
 */
#include "vok/geometry/polygon/poly_loop_joins.h"

#include <algorithm>
#include <cmath>

Tangent TangentAtEnd(const PolyVertex& from, const PolyVertex& to, SegmentEnd end) {
  const Point3& named = end == SegmentEnd::Start ? from.point : to.point;
  const Point3& other = end == SegmentEnd::Start ? to.point : from.point;
  if (!from.arc) return {PlaneAngle(named, other), 0};
  // Travelling from the end reverses the arc, which flips the radius sign. Example: centre (0,0),
  // named point (1,0), radius 1 at Start gives angle HalfPi and curvature 1.
  const double radius = end == SegmentEnd::Start ? from.radius : -from.radius;
  // On the centre's level the radius is horizontal and the tangent exactly vertical.
  const double radial = std::fabs(named.y - from.centre.y) < EngineTolerance
                            ? (named.x >= from.centre.x ? 0 : Pi)
                            : PlaneAngle(from.centre, named);
  return {radius > 0 ? radial + HalfPi : radial - HalfPi, 1 / radius};
}

namespace {

double Coordinate(const Point3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

int StraightJoinClass(const Point3& u, const Point3& v, const Point3& w) {
  const Point3 d{w.x - v.x, w.y - v.y, w.z - v.z};
  // f places u on the line v + f·(w−v), measured along that line's largest axis. Example: v
  // (0,0,0), w (2,0,0): u at (3,0,0) gives f 1.5 and Merge; u at (1,0,0) gives 0.5 and MergeBack.
  int main = std::fabs(d.x) >= std::fabs(d.y) ? 0 : 1;
  if (std::fabs(d.z) > std::fabs(Coordinate(d, main))) main = 2;
  if (std::fabs(Coordinate(d, main)) <= EngineTolerance) return JoinMerge;
  const double f = (Coordinate(u, main) - Coordinate(v, main)) / Coordinate(d, main);
  for (int axis = 0; axis < 3; ++axis) {
    if (axis == main) continue;
    if (std::fabs(Coordinate(u, axis) - (Coordinate(v, axis) + f * Coordinate(d, axis))) > EngineTolerance) {
      return JoinKeep;
    }
  }
  // f <= 0 goes straight on; f >= 1 runs back and stops on the first segment.
  return f <= 0 || f >= 1 ? JoinMerge : JoinMergeBack;
}

int ArcJoinClass(const PolyVertex& u, const PolyVertex& v, const PolyVertex& w) {
  if (!PointsEqual(u.centre, v.centre)) return JoinKeep;
  if (std::fabs(u.radius - v.radius) < EngineTolerance) {
    return PointsEqual(w.point, u.point) && !PointsEqual(v.point, u.point) ? JoinFullCircle : JoinMerge;
  }
  // The second arc runs back on the same circle: does it stop within the first?
  double lo = PlaneAngle(u.centre, u.point);
  double hi = PlaneAngle(u.centre, v.point);
  // Swapping for a clockwise first arc makes lo→hi its counter-clockwise span.
  if (u.radius < 0) std::swap(lo, hi);
  while (hi < lo + EngineTolerance) hi += TwoPi;
  double angle = PlaneAngle(u.centre, w.point);
  while (angle < lo + EngineTolerance) angle += TwoPi;
  return angle <= hi ? JoinMerge : JoinMergeBack;
}

bool Merges(int join) { return join == JoinMerge || join == JoinMergeBack; }

}  // namespace

int SegmentJoinClass(const PolyVertex& u, const PolyVertex& v, const PolyVertex& w) {
  if (u.arc != v.arc) return JoinKeep;
  return u.arc ? ArcJoinClass(u, v, w) : StraightJoinClass(u.point, v.point, w.point);
}

void KeepSimplified(std::vector<PolyVertex>& v, std::size_t& kept, PolyVertex next) {
  const auto append = [&] {
    if (kept == v.size()) {
      v.push_back(next);
    } else {
      v[kept] = next;
    }
    ++kept;
  };
  if (kept == 0) {
    append();
    return;
  }
  // The zero-length segment vanishes, and next's arc data takes over.
  if (PointsEqual(next.point, v[kept - 1].point)) {
    v[kept - 1] = next;
    return;
  }
  if (kept == 1) {
    append();
    return;
  }
  PolyVertex& u = v[kept - 2];
  const int join = SegmentJoinClass(u, v[kept - 1], next);
  if (!Merges(join)) {
    append();
  } else if (PointsEqual(u.point, next.point)) {
    u = next;  // out and back: both segments cancel
    --kept;
  } else {
    v[kept - 1] = next;
    // A straight segment's direction follows from its points; only an arc stores it.
    if (join == JoinMergeBack && u.arc) u.radius = -u.radius;
  }
}

void FinishSimplified(std::vector<PolyVertex>& v, std::size_t kept) {
  v.resize(kept);
  if (v.size() < 3 || !PointsEqual(v.front().point, v.back().point)) return;
  // The join across the closing point.
  while (v.size() >= 3) {
    PolyVertex& u = v[v.size() - 2];
    // Joins the last segment u→v[0] with v[0]→v[1]; on a merge the loop restarts at v[1], and the
    // closing vertex follows it.
    const int join = SegmentJoinClass(u, v[0], v[1]);
    if (!Merges(join)) return;
    v.erase(v.begin());
    if (v.size() < 3) break;
    // Fetched again because erase invalidated u.
    PolyVertex& last = v[v.size() - 2];
    if (PointsEqual(last.point, v[0].point)) {
      v.pop_back();
    } else {
      v.back() = v[0];
      if (join == JoinMergeBack && last.arc) last.radius = -last.radius;
    }
    if (v.size() < 3) break;
  }
  // Reached only by a break: a closed loop that collapses below three vertices is emptied.
  v.clear();
}

void SimplifyLoop(PolyLoop& loop) {
  auto& v = loop.vertices;
  std::size_t kept = 0;  // v[0, kept) is the kept run; it never passes the vertex read
  // v[k] is copied into the argument and kept is at most k at each call, so writes to v[kept]
  // never reach an unread vertex.
  for (std::size_t k = 0; k < v.size(); ++k) KeepSimplified(v, kept, v[k]);
  FinishSimplified(v, kept);
}
