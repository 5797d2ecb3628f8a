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

// A piece that may go on a chain, with its tangent where it would join it.
struct Candidate {
  std::size_t piece;
  Tangent tangent;
};

// The extreme-turn rule against the chain's tangent at the end where it goes on.
// Continuing at the chain's end the greatest turn wins (sharpest left); at its
// start, the smallest. Answers the index into `candidates`; -1 stands for `own`,
// the first segment of the chain's own first piece, which competes first when
// the chain is back at its start.
std::ptrdiff_t PickCandidate(const Tangent& reference, const std::vector<Candidate>& candidates, bool atEnd,
                             const Tangent* own) {
  const double sign = atEnd ? 1 : -1;
  std::ptrdiff_t best = 0;
  double bestTurn = 0;
  double bestCurvature = 0;
  const std::ptrdiff_t first = own ? -1 : 0;
  for (std::ptrdiff_t n = first; n < static_cast<std::ptrdiff_t>(candidates.size()); ++n) {
    const Tangent& t = n < 0 ? *own : candidates[static_cast<std::size_t>(n)].tangent;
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

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

}  // namespace

void ChainPieces(LoopSet& pieces) {
  const std::size_t given = pieces.size();
  pieces.reserve(2 * given);
  for (std::size_t p = 0; p < given; ++p) {
    if (!pieces[p].operand) continue;
    pieces[p].operand = false;
    PolyLoop reversed = pieces[p];
    ReverseLoop(reversed);
    pieces.push_back(std::move(reversed));
  }
  // A chain grows as a list of pieces; its vertices are joined only once it is
  // complete. Joined, the chain runs over each piece but the last vertex of every
  // piece followed by another (appending drops the chain's last vertex, putting
  // a piece in front drops the piece's last), so what the turn rule needs of the
  // chain comes from its first and last pieces: their end points and their
  // tangents there, indexed with the pieces' ends. Pieces behind the chain being
  // grown are never changed before they are taken, so what is indexed stays true.
  const std::size_t count = pieces.size();
  std::vector<Point3> points(2 * count);     // the first point of each piece, then the last
  std::vector<Tangent> tangents(2 * count);  // leaving the first point, arriving at the last
  std::vector<char> open(count, 0);          // not yet grown or taken into a chain
  for (std::size_t p = 0; p < count; ++p) {
    const PolyLoop& piece = pieces[p];
    const auto& v = piece.vertices;
    if (v.size() < 2) continue;
    points[p] = v.front().point;
    points[count + p] = v.back().point;
    tangents[p] = TangentAtEnd(v[0], v[1], SegmentEnd::Start);
    tangents[count + p] = TangentAtEnd(SecondLast(piece), v.back(), SegmentEnd::End);
    open[p] = 1;
  }
  const PointCells<Tangent> ends(points, tangents);
  std::vector<Point3>().swap(points);
  std::vector<Tangent>().swap(tangents);
  std::vector<std::size_t> next(count, kNone);  // the piece that follows in its chain
  std::vector<std::size_t> head(count, kNone);  // of the chain grown from piece e: its first piece
  std::vector<Candidate> candidates;
  for (std::size_t e = 0; e < count; ++e) {
    if (!open[e]) continue;
    open[e] = 0;
    std::size_t firstPiece = e;
    std::size_t lastPiece = e;
    // The open pieces behind e that start (or end) where the chain ends (starts).
    const auto gather = [&](std::size_t of, bool starting) {
      const auto& at = ends.At(of);
      candidates.clear();
      ends.ForNear(of, [&](const auto& near) {
        if ((near.point < count) != starting) return;
        const std::size_t p = starting ? near.point : near.point - count;
        if (p > e && open[p] && PointsEqualXY({near.x, near.y, 0}, {at.x, at.y, 0})) {
          candidates.push_back({p, near.value});
        }
      });
      std::sort(candidates.begin(), candidates.end(),
                [](const Candidate& a, const Candidate& b) { return a.piece < b.piece; });
    };
    for (;;) {
      const auto& start = ends.At(firstPiece);
      const auto& end = ends.At(count + lastPiece);
      // Back at its start, the chain is closed unless the region on its left goes
      // on through that point: its own first piece then is not the sharpest turn.
      // (Stopping at the first return would cut a region that touches itself
      // there, and the rest of it would be chained across other regions.)
      const bool back = PointsEqualXY({start.x, start.y, 0}, {end.x, end.y, 0});
      bool atEnd = true;
      gather(count + lastPiece, true);
      if (back && candidates.empty()) break;
      if (candidates.empty()) {
        atEnd = false;
        gather(firstPiece, false);
      }
      if (candidates.empty()) break;
      std::ptrdiff_t pick = 0;
      if (candidates.size() > 1 || back) {
        // The chain's first segment: that of its first piece, unless the piece is
        // a single segment followed by another, whose first vertex then ends it.
        Tangent own = start.value;
        const auto& v = pieces[firstPiece].vertices;
        if (v.size() == 2 && next[firstPiece] != kNone) {
          own = TangentAtEnd(v[0], pieces[next[firstPiece]].vertices[0], SegmentEnd::Start);
        }
        pick = PickCandidate(atEnd ? end.value : own, candidates, atEnd, back ? &own : nullptr);
      }
      if (pick < 0) break;
      const std::size_t chosen = candidates[static_cast<std::size_t>(pick)].piece;
      if (atEnd) {
        next[lastPiece] = chosen;
        lastPiece = chosen;
      } else {
        next[chosen] = firstPiece;
        firstPiece = chosen;
      }
      open[chosen] = 0;
    }
    head[e] = firstPiece;
  }
  std::size_t kept = 0;
  for (std::size_t e = 0; e < count; ++e) {
    PolyLoop& chain = pieces[e];
    if (head[e] != kNone && next[head[e]] != kNone) {
      std::vector<PolyVertex> joined;
      for (std::size_t p = head[e]; p != kNone; p = next[p]) {
        auto& v = pieces[p].vertices;
        if (!joined.empty()) joined.pop_back();
        joined.insert(joined.end(), v.begin(), v.end());
        if (p != e) std::vector<PolyVertex>().swap(v);
      }
      chain.vertices = std::move(joined);
    }
    if (chain.vertices.empty()) continue;
    SimplifyLoop(chain);
    if (chain.vertices.size() < 2) continue;
    if (&chain != &pieces[kept]) pieces[kept] = std::move(chain);
    ++kept;
  }
  pieces.resize(kept);
}
