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
    if (join == JoinMergeBack && u.arc) u.radius = -u.radius;
  }
}

void FinishSimplified(std::vector<PolyVertex>& v, std::size_t kept) {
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

void SimplifyLoop(PolyLoop& loop) {
  auto& v = loop.vertices;
  std::size_t kept = 0;  // v[0, kept) is the kept run; it never passes the vertex read
  for (std::size_t k = 0; k < v.size(); ++k) KeepSimplified(v, kept, v[k]);
  FinishSimplified(v, kept);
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
// start, the smallest. Answers the index into `candidates`.
std::size_t PickCandidate(const Tangent& reference, const std::vector<Candidate>& candidates, bool atEnd) {
  const double sign = atEnd ? 1 : -1;
  std::size_t best = 0;
  double bestTurn = 0;
  double bestCurvature = 0;
  for (std::size_t n = 0; n < candidates.size(); ++n) {
    const Tangent& t = candidates[n].tangent;
    double turn = NormalizeAngle(t.angle, reference.angle);
    // Leaving along the arrival line, the curvature decides which side it lies on.
    if (turn == reference.angle && sign * (reference.curvature - t.curvature) > CurvatureTolerance) turn += TwoPi;
    const bool replaces = n == 0 || (std::fabs(turn - bestTurn) <= EngineTolerance
                                         ? sign * (t.curvature - bestCurvature) > CurvatureTolerance
                                         : sign * (turn - bestTurn) > 0);
    if (replaces) {
      best = n;
      bestTurn = turn;
      bestCurvature = t.curvature;
    }
  }
  return best;
}

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Where a chain goes through one of its junctions: the tangents leaving the point
// back along the arriving piece and along the departing one.
struct Pass {
  double x;
  double y;
  Tangent in;
  Tangent out;
};

// How far ray t lies counter-clockwise of ray from, in [0, 2π]: a ray leaving
// along `from` lies just after it when it curves more to the left, at the end of
// the turn otherwise.
double TurnFrom(const Tangent& from, const Tangent& t) {
  const double turn = NormalizeAngle(t.angle, from.angle) - from.angle;
  return turn == 0 && t.curvature < from.curvature - CurvatureTolerance ? TwoPi : turn;
}

// Two passes through one point cross when the second has one ray strictly on
// each side of the first; rays shared with the first (a run out and back) decide
// nothing.
bool PassesCross(const Pass& a, const Pass& b) {
  const double sector = TurnFrom(a.out, a.in);
  const auto side = [&](const Tangent& t) {
    const double turn = TurnFrom(a.out, t);
    if (turn <= EngineTolerance || std::fabs(turn - sector) <= EngineTolerance || turn >= TwoPi - EngineTolerance)
      return 0;
    return turn < sector ? 1 : -1;
  };
  return side(b.in) * side(b.out) < 0;
}

// A chain that crosses itself where it goes through one point twice is split
// there into the loop between the two passes and the rest; each part is split
// again until none crosses itself. The part holding the chain's first piece
// comes first.
class CrossingSplitter {
 public:
  explicit CrossingSplitter(const PointCells<Tangent>& ends, std::size_t count) : ends_(ends), count_(count) {}

  // Appends the parts of `run` (the chain's pieces in order) to `parts`.
  void Split(const std::vector<std::size_t>& run, std::vector<std::vector<std::size_t>>& parts) {
    std::vector<std::vector<std::size_t>> pending{run};
    while (!pending.empty()) {
      std::vector<std::size_t> part = std::move(pending.back());
      pending.pop_back();
      std::size_t i = 0, j = 0;
      if (!FindCrossing(part, i, j)) {
        parts.push_back(std::move(part));
        continue;
      }
      std::vector<std::size_t> between(part.begin() + static_cast<std::ptrdiff_t>(i),
                                       part.begin() + static_cast<std::ptrdiff_t>(j));
      part.erase(part.begin() + static_cast<std::ptrdiff_t>(i), part.begin() + static_cast<std::ptrdiff_t>(j));
      // Taken from the back: the first part goes on the stack last.
      if (i == 0) std::swap(part, between);
      pending.push_back(std::move(between));
      pending.push_back(std::move(part));
    }
  }

 private:
  // The junctions i < j of two crossing passes: junction k lies where run[k]
  // starts; junction 0 counts only when the chain is closed.
  bool FindCrossing(const std::vector<std::size_t>& run, std::size_t& i, std::size_t& j) {
    const auto& first = ends_.At(run.front());
    const auto& last = ends_.At(count_ + run.back());
    const bool closed = PointsEqualXY({first.x, first.y, 0}, {last.x, last.y, 0});
    passes_.clear();
    junctions_.clear();
    for (std::size_t k = closed ? 0 : 1; k < run.size(); ++k) {
      const auto& out = ends_.At(run[k]);
      const auto& in = ends_.At(count_ + run[k == 0 ? run.size() - 1 : k - 1]);
      passes_.push_back({out.x, out.y, in.value, out.value});
      junctions_.push_back(k);
    }
    if (passes_.size() < 2) return false;
    order_.resize(passes_.size());
    for (std::size_t k = 0; k < order_.size(); ++k) order_[k] = k;
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return passes_[a].x < passes_[b].x; });
    bool found = false;
    for (std::size_t a = 0; a < order_.size(); ++a) {
      const Pass& p = passes_[order_[a]];
      for (std::size_t b = a + 1; b < order_.size() && passes_[order_[b]].x - p.x <= EngineTolerance; ++b) {
        const Pass& q = passes_[order_[b]];
        if (!PointsEqualXY({p.x, p.y, 0}, {q.x, q.y, 0}) || !PassesCross(p, q)) continue;
        const std::size_t lo = std::min(junctions_[order_[a]], junctions_[order_[b]]);
        const std::size_t hi = std::max(junctions_[order_[a]], junctions_[order_[b]]);
        // The first crossing along the chain, so the splits do not depend on the sort.
        if (!found || lo < i || (lo == i && hi < j)) {
          i = lo;
          j = hi;
          found = true;
        }
      }
    }
    return found;
  }

  const PointCells<Tangent>& ends_;
  std::size_t count_;
  std::vector<Pass> passes_;
  std::vector<std::size_t> junctions_;
  std::vector<std::size_t> order_;
};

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
      if (PointsEqualXY({start.x, start.y, 0}, {end.x, end.y, 0})) break;  // closed
      bool atEnd = true;
      gather(count + lastPiece, true);
      if (candidates.empty()) {
        atEnd = false;
        gather(firstPiece, false);
      }
      if (candidates.empty()) break;
      std::size_t pick = 0;
      if (candidates.size() > 1) {
        // At the start the chain's first segment: that of its first piece, unless
        // the piece is a single segment followed by another, whose first vertex
        // then ends it.
        Tangent reference = end.value;
        if (!atEnd) {
          reference = start.value;
          const auto& v = pieces[firstPiece].vertices;
          if (v.size() == 2 && next[firstPiece] != kNone) {
            reference = TangentAtEnd(v[0], pieces[next[firstPiece]].vertices[0], SegmentEnd::Start);
          }
        }
        pick = PickCandidate(reference, candidates, atEnd);
      }
      const std::size_t chosen = candidates[pick].piece;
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
  // Each chain's record is that of the piece it was grown from; parts split off
  // a chain follow it. Every piece lies in one chain, so its vertices are moved.
  LoopSet loops;
  const auto keep = [&](std::size_t e, const std::vector<std::size_t>& part) {
    PolyLoop loop;
    loop.box = pieces[e].box;
    loop.vertices = std::move(pieces[part[0]].vertices);
    for (std::size_t k = 1; k < part.size(); ++k) {
      auto& v = pieces[part[k]].vertices;
      loop.vertices.pop_back();
      loop.vertices.insert(loop.vertices.end(), v.begin(), v.end());
      std::vector<PolyVertex>().swap(v);
    }
    SimplifyLoop(loop);
    if (loop.vertices.size() >= 2) loops.push_back(std::move(loop));
  };
  CrossingSplitter splitter(ends, count);
  std::vector<std::size_t> run;
  std::vector<std::vector<std::size_t>> parts;
  for (std::size_t e = 0; e < count; ++e) {
    if (head[e] == kNone) continue;
    run.clear();
    for (std::size_t p = head[e]; p != kNone; p = next[p]) run.push_back(p);
    if (run.size() == 1) {
      keep(e, run);
      continue;
    }
    parts.clear();
    splitter.Split(run, parts);
    for (const auto& part : parts) keep(e, part);
  }
  pieces = std::move(loops);
}
