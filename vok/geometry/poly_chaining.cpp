#include "vok/geometry/poly_chaining.h"

#include <algorithm>
#include <cmath>

#include "vok/geometry/poly_point_cells.h"

Tangent TangentAtEnd(const PolyVertex& from, const PolyVertex& to, SegmentEnd end) {
  const Point3& named = end == SegmentEnd::Start ? from.point : to.point;
  const Point3& other = end == SegmentEnd::Start ? to.point : from.point;
  if (!from.arc) return {PlaneAngle(named, other), 0};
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

void SimplifyLoop(PolyLoop& loop) {
  auto& v = loop.vertices;
  if (v.empty()) return;
  std::size_t kept = 1;  // v[0, kept) is the kept run
  for (std::size_t k = 1; k < v.size(); ++k) {
    const PolyVertex next = v[k];
    if (PointsEqual(next.point, v[kept - 1].point)) {
      v[kept - 1] = next;
      continue;
    }
    if (kept == 1) {
      v[kept++] = next;
      continue;
    }
    PolyVertex& u = v[kept - 2];
    const int join = SegmentJoinClass(u, v[kept - 1], next);
    if (!Merges(join)) {
      v[kept++] = next;
    } else if (PointsEqual(u.point, next.point)) {
      u = next;  // out and back: both segments cancel
      --kept;
    } else {
      v[kept - 1] = next;
      if (join == JoinMergeBack && u.arc) u.radius = -u.radius;
    }
  }
  v.resize(kept);
  if (v.size() < 3 || !PointsEqual(v.front().point, v.back().point)) return;
  // The join across the closing point.
  while (v.size() >= 3) {
    PolyVertex& u = v[v.size() - 2];
    const int join = SegmentJoinClass(u, v[0], v[1]);
    if (!Merges(join)) return;
    v.erase(v.begin());
    if (v.size() < 3) break;
    PolyVertex& last = v[v.size() - 2];
    if (PointsEqual(last.point, v[0].point)) {
      v.pop_back();
    } else {
      v.back() = v[0];
      if (join == JoinMergeBack && last.arc) last.radius = -last.radius;
    }
    if (v.size() < 3) break;
  }
  v.clear();
}

namespace {

const PolyVertex& SecondLast(const PolyLoop& loop) { return loop.vertices[loop.vertices.size() - 2]; }

// The extreme-turn rule. Continuing at the chain's end the greatest turn wins
// (sharpest left); continuing at its start, the smallest. Answers the index into
// `candidates`; -1 stands for `own`, the chain's own first piece, which competes
// first when the chain is back at its start.
std::ptrdiff_t PickCandidate(const LoopSet& pieces, const PolyLoop& chain, const std::vector<std::size_t>& candidates,
                             bool atEnd, const PolyLoop* own) {
  const Tangent reference = atEnd ? TangentAtEnd(SecondLast(chain), chain.vertices.back(), SegmentEnd::End)
                                  : TangentAtEnd(chain.vertices[0], chain.vertices[1], SegmentEnd::Start);
  const double sign = atEnd ? 1 : -1;
  std::ptrdiff_t best = 0;
  double bestTurn = 0;
  double bestCurvature = 0;
  const std::ptrdiff_t first = own ? -1 : 0;
  for (std::ptrdiff_t n = first; n < static_cast<std::ptrdiff_t>(candidates.size()); ++n) {
    const PolyLoop& piece = n < 0 ? *own : pieces[candidates[static_cast<std::size_t>(n)]];
    const Tangent t = atEnd ? TangentAtEnd(piece.vertices[0], piece.vertices[1], SegmentEnd::Start)
                            : TangentAtEnd(SecondLast(piece), piece.vertices.back(), SegmentEnd::End);
    double turn = NormalizeAngle(t.angle, reference.angle);
    // Leaving along the arrival line, the curvature decides which side it lies on.
    if (turn == reference.angle && sign * (reference.curvature - t.curvature) > CurvatureTolerance) turn += TwoPi;
    if (n == first) {
      best = n;
      bestTurn = turn;
      bestCurvature = t.curvature;
      continue;
    }
    const bool replaces = std::fabs(turn - bestTurn) <= EngineTolerance
                              ? sign * (t.curvature - bestCurvature) > CurvatureTolerance
                              : sign * (turn - bestTurn) > 0;
    if (replaces) {
      best = n;
      bestTurn = turn;
      bestCurvature = t.curvature;
    }
  }
  return best;
}

}  // namespace

void ChainPieces(LoopSet& pieces) {
  const std::size_t given = pieces.size();
  for (std::size_t p = 0; p < given; ++p) {
    if (!pieces[p].operand) continue;
    pieces[p].operand = false;
    PolyLoop reversed = pieces[p];
    ReverseLoop(reversed);
    pieces.push_back(std::move(reversed));
  }
  // Pieces behind the chain being grown are never changed before they are taken
  // or grown themselves, so their indexed end points stay true.
  PointCells starts;  // pieces by first point
  PointCells ends;    // pieces by last point
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    if (pieces[p].vertices.size() < 2) continue;
    starts.Add(p, pieces[p].vertices.front().point);
    ends.Add(p, pieces[p].vertices.back().point);
  }
  std::vector<std::size_t> candidates;
  for (std::size_t e = 0; e < pieces.size(); ++e) {
    PolyLoop& chain = pieces[e];
    while (chain.vertices.size() >= 2) {
      const auto gather = [&](const PointCells& index, const Point3& at, bool first) {
        candidates.clear();
        index.Find(at, candidates);
        std::erase_if(candidates, [&](std::size_t p) {
          const auto& v = pieces[p].vertices;
          return p <= e || v.size() < 2 || !PointsEqualXY(first ? v.front().point : v.back().point, at);
        });
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
      };
      // Back at its start, the chain is closed unless the region on its left goes
      // on through that point: its own first piece then is not the sharpest turn.
      // (Stopping at the first return would cut a region that touches itself
      // there, and the rest of it would be chained across other regions.)
      const bool back = PointsEqualXY(chain.vertices.front().point, chain.vertices.back().point);
      bool atEnd = true;
      gather(starts, chain.vertices.back().point, true);
      if (back && candidates.empty()) break;
      if (candidates.empty()) {
        atEnd = false;
        gather(ends, chain.vertices.front().point, false);
      }
      if (candidates.empty()) break;
      PolyLoop own;
      if (back) own.vertices.assign(chain.vertices.begin(), chain.vertices.begin() + 2);
      const std::ptrdiff_t pick = candidates.size() == 1 && !back
                                      ? 0
                                      : PickCandidate(pieces, chain, candidates, atEnd, back ? &own : nullptr);
      if (pick < 0) break;
      const std::size_t chosen = candidates[static_cast<std::size_t>(pick)];
      auto& taken = pieces[chosen].vertices;
      if (atEnd) {
        chain.vertices.pop_back();
        chain.vertices.insert(chain.vertices.end(), taken.begin(), taken.end());
      } else {
        chain.vertices.insert(chain.vertices.begin(), taken.begin(), taken.end() - 1);
      }
      taken.clear();
      taken.shrink_to_fit();
    }
  }
  std::size_t kept = 0;
  for (PolyLoop& chain : pieces) {
    if (chain.vertices.empty()) continue;
    SimplifyLoop(chain);
    if (chain.vertices.size() < 2) continue;
    if (&chain != &pieces[kept]) pieces[kept] = std::move(chain);
    ++kept;
  }
  pieces.resize(kept);
}
