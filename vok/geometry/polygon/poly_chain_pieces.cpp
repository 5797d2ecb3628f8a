#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "vok/geometry/polygon/poly_chain_pieces.h"
#include "vok/geometry/polygon/poly_loop_joins.h"
#include "vok/geometry/polygon/poly_point_cells.h"

namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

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

// The pieces of a loop set as given.
struct LoopPieces {
  const LoopSet& loops;

  std::size_t Count() const { return loops.size(); }
  std::size_t Size(std::size_t p) const { return loops[p].vertices.size(); }
  PolyVertex Vertex(std::size_t p, std::size_t k) const { return loops[p].vertices[k]; }
  const Point3& End(std::size_t p, bool last) const {
    return last ? loops[p].vertices.back().point : loops[p].vertices.front().point;
  }
  bool Marked(std::size_t p) const { return loops[p].operand; }
  Box BoxOf(std::size_t p) const { return loops[p].box; }
};

// The pieces cut from a segment set: two vertices each, every one marked.
struct SegmentPieces {
  const PieceSet& set;
  const SegmentSet& segments;

  std::size_t Count() const { return set.pieces.size(); }
  std::size_t Size(std::size_t) const { return 2; }
  PolyVertex Vertex(std::size_t p, std::size_t k) const {
    return k == 0 ? FirstVertex(set, segments, p) : LastVertex(set, segments, p);
  }
  const Point3& End(std::size_t p, bool last) const {
    return last ? LastPoint(set, segments, p) : FirstPoint(set, segments, p);
  }
  bool Marked(std::size_t) const { return true; }
  Box BoxOf(std::size_t) const { return {}; }
};

// The pieces as the chaining takes them: the given ones in order, then, for each
// given piece that carries the operand mark, the piece travelled the other way,
// in the same order. The reversed pieces are read off the given ones rather than
// copied, and the ends are those of the given pieces: end 2p is the first point
// of given piece p, end 2p + 1 its last.
template <typename Source>
class DirectedPieces {
 public:
  explicit DirectedPieces(const Source& given) : given_(given), reverseOf_(given.Count(), kNone) {
    for (std::size_t p = 0; p < given.Count(); ++p) {
      if (!given.Marked(p)) continue;
      reverseOf_[p] = static_cast<std::uint32_t>(given.Count() + givenOf_.size());
      givenOf_.push_back(static_cast<std::uint32_t>(p));
    }
  }

  std::size_t Count() const { return given_.Count() + givenOf_.size(); }
  std::size_t Size(std::size_t d) const { return given_.Size(GivenOf(d)); }
  PolyVertex Vertex(std::size_t d, std::size_t k) const {
    const std::size_t p = GivenOf(d);
    if (!Reversed(d)) return given_.Vertex(p, k);
    return ReversedVertex([&](std::size_t i) { return given_.Vertex(p, i); }, given_.Size(p), k);
  }
  const Point3& FirstPoint(std::size_t d) const { return given_.End(GivenOf(d), Reversed(d)); }
  const Point3& LastPoint(std::size_t d) const { return given_.End(GivenOf(d), !Reversed(d)); }
  Tangent StartTangent(std::size_t d) const { return TangentAtEnd(Vertex(d, 0), Vertex(d, 1), SegmentEnd::Start); }
  Tangent EndTangent(std::size_t d) const {
    const std::size_t size = Size(d);
    return TangentAtEnd(Vertex(d, size - 2), Vertex(d, size - 1), SegmentEnd::End);
  }
  Box BoxOf(std::size_t d) const { return given_.BoxOf(GivenOf(d)); }

  std::size_t EndCount() const { return 2 * given_.Count(); }
  Point3 EndPoint(std::size_t end) const {
    const std::size_t p = end / 2;
    return given_.Size(p) < 2 ? Point3{} : given_.End(p, end % 2 == 1);
  }
  std::size_t FirstEnd(std::size_t d) const { return 2 * GivenOf(d) + (Reversed(d) ? 1 : 0); }
  std::size_t LastEnd(std::size_t d) const { return 2 * GivenOf(d) + (Reversed(d) ? 0 : 1); }
  // The piece that starts (ends) at an end; kNone where that is the reversed
  // piece of an unmarked one.
  std::size_t StartingAt(std::size_t end) const { return end % 2 == 0 ? end / 2 : reverseOf_[end / 2]; }
  std::size_t EndingAt(std::size_t end) const { return end % 2 == 0 ? reverseOf_[end / 2] : end / 2; }

 private:
  bool Reversed(std::size_t d) const { return d >= given_.Count(); }
  std::size_t GivenOf(std::size_t d) const { return Reversed(d) ? givenOf_[d - given_.Count()] : d; }

  const Source& given_;
  std::vector<std::uint32_t> reverseOf_;  // of each given piece, its reversed piece
  std::vector<std::uint32_t> givenOf_;    // of each reversed piece, the given one
};

// How far ray t lies counter-clockwise of ray from, in [0, 2π]: a ray leaving
// along `from` lies just after it when it curves more to the left, at the end of
// the turn otherwise.
double TurnFrom(const Tangent& from, const Tangent& t) {
  const double turn = NormalizeAngle(t.angle, from.angle) - from.angle;
  return turn == 0 && t.curvature < from.curvature - CurvatureTolerance ? TwoPi : turn;
}

// The tangents leaving a junction back along the arriving piece and along the
// departing one.
struct Rays {
  Tangent in;
  Tangent out;
};

// Two passes through one point cross when the second has one ray strictly on
// each side of the first; rays shared with the first (a run out and back) decide
// nothing.
bool PassesCross(const Rays& a, const Rays& b) {
  const double sector = TurnFrom(a.out, a.in);
  const auto side = [&](const Tangent& t) {
    const double turn = TurnFrom(a.out, t);
    if (turn <= EngineTolerance || std::fabs(turn - sector) <= EngineTolerance || turn >= TwoPi - EngineTolerance)
      return 0;
    return turn < sector ? 1 : -1;
  };
  return side(b.in) * side(b.out) < 0;
}

using Run = std::vector<std::uint32_t>;

// A chain that crosses itself where it goes through one point twice is split
// there into the loop between the two passes and the rest; each part is split
// again until none crosses itself. The part holding the chain's first piece
// comes first.
template <typename Pieces>
class CrossingSplitter {
 public:
  explicit CrossingSplitter(const Pieces& pieces) : pieces_(pieces) {}

  // Appends the parts of `run` (the chain's pieces in order) to `parts`.
  void Split(Run run, std::vector<Run>& parts) {
    std::vector<Run> pending;
    pending.push_back(std::move(run));
    while (!pending.empty()) {
      Run part = std::move(pending.back());
      pending.pop_back();
      std::size_t i = 0, j = 0;
      if (!FindCrossing(part, i, j)) {
        parts.push_back(std::move(part));
        continue;
      }
      Run between(part.begin() + static_cast<std::ptrdiff_t>(i), part.begin() + static_cast<std::ptrdiff_t>(j));
      part.erase(part.begin() + static_cast<std::ptrdiff_t>(i), part.begin() + static_cast<std::ptrdiff_t>(j));
      // Taken from the back: the first part goes on the stack last.
      if (i == 0) std::swap(part, between);
      pending.push_back(std::move(between));
      pending.push_back(std::move(part));
    }
  }

 private:
  // Where a chain goes through junction k, which lies where run[k] starts.
  struct Pass {
    double x;
    double y;
    std::size_t junction;
  };

  // The rays are wanted only where two passes meet, which is rare: a chain of
  // hundreds of thousands of pieces keeps just its junctions' points.
  Rays RaysAt(const Run& run, std::size_t k) const {
    return {pieces_.EndTangent(run[k == 0 ? run.size() - 1 : k - 1]), pieces_.StartTangent(run[k])};
  }

  // The junctions i < j of two crossing passes; junction 0 counts only when the
  // chain is closed.
  bool FindCrossing(const Run& run, std::size_t& i, std::size_t& j) {
    const bool closed = PointsEqualXY(pieces_.FirstPoint(run.front()), pieces_.LastPoint(run.back()));
    passes_.clear();
    for (std::size_t k = closed ? 0 : 1; k < run.size(); ++k) {
      const Point3& at = pieces_.FirstPoint(run[k]);
      passes_.push_back({at.x, at.y, k});
    }
    if (passes_.size() < 2) return false;
    std::sort(passes_.begin(), passes_.end(), [](const Pass& a, const Pass& b) { return a.x < b.x; });
    bool found = false;
    for (std::size_t a = 0; a < passes_.size(); ++a) {
      const Pass& p = passes_[a];
      for (std::size_t b = a + 1; b < passes_.size() && passes_[b].x - p.x <= EngineTolerance; ++b) {
        const Pass& q = passes_[b];
        if (!PointsEqualXY({p.x, p.y, 0}, {q.x, q.y, 0})) continue;
        if (!PassesCross(RaysAt(run, p.junction), RaysAt(run, q.junction))) continue;
        const std::size_t lo = std::min(p.junction, q.junction);
        const std::size_t hi = std::max(p.junction, q.junction);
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

  const Pieces& pieces_;
  std::vector<Pass> passes_;
};

// The piece ends are indexed by point alone.
struct NoValue {};

// Grows every chain as a list of pieces. Joined, a chain runs over each piece but
// the last vertex of every piece followed by another (appending drops the chain's
// last vertex, putting a piece in front drops the piece's last), so what the turn
// rule needs of a chain comes from its first and last pieces. Answers for each
// piece the piece that follows it in its chain (`next`) and, for the piece each
// chain was grown from, the chain's first piece (`head`).
template <typename Pieces>
void LinkChains(const Pieces& pieces, std::vector<std::uint32_t>& next, std::vector<std::uint32_t>& head) {
  // The index first: what it needs only while it is built is freed before the
  // chains' own arrays are made.
  const PointCells<NoValue> ends(
      pieces.EndCount(), [&](std::size_t end) { return pieces.EndPoint(end); }, [](std::size_t) { return NoValue{}; });
  const std::size_t count = pieces.Count();
  next.assign(count, kNone);
  head.assign(count, kNone);
  std::vector<char> open(count, 0);  // not yet grown or taken into a chain
  for (std::size_t d = 0; d < count; ++d) open[d] = pieces.Size(d) >= 2;
  std::vector<Candidate> candidates;
  for (std::size_t e = 0; e < count; ++e) {
    if (!open[e]) continue;
    open[e] = 0;
    std::size_t firstPiece = e;
    std::size_t lastPiece = e;
    // The open pieces behind e that start (or end) where the chain ends (starts),
    // in order; their tangents are wanted only when there is a choice.
    const auto gather = [&](std::size_t end, bool starting) {
      const auto& at = ends.At(end);
      candidates.clear();
      ends.ForNear(end, [&](const auto& near) {
        const std::size_t p = starting ? pieces.StartingAt(near.point) : pieces.EndingAt(near.point);
        if (p != kNone && p > e && open[p] && PointsEqualXY({near.x, near.y, 0}, {at.x, at.y, 0})) {
          candidates.push_back({p, {}});
        }
      });
      std::sort(candidates.begin(), candidates.end(),
                [](const Candidate& a, const Candidate& b) { return a.piece < b.piece; });
      if (candidates.size() < 2) return;
      for (Candidate& c : candidates) c.tangent = starting ? pieces.StartTangent(c.piece) : pieces.EndTangent(c.piece);
    };
    for (;;) {
      if (PointsEqualXY(pieces.FirstPoint(firstPiece), pieces.LastPoint(lastPiece))) break;  // closed
      bool atEnd = true;
      gather(pieces.LastEnd(lastPiece), true);
      if (candidates.empty()) {
        atEnd = false;
        gather(pieces.FirstEnd(firstPiece), false);
      }
      if (candidates.empty()) break;
      std::size_t pick = 0;
      if (candidates.size() > 1) {
        // At the start the chain's first segment: that of its first piece, unless
        // the piece is a single segment followed by another, whose first vertex
        // then ends it.
        Tangent reference;
        if (atEnd) {
          reference = pieces.EndTangent(lastPiece);
        } else if (pieces.Size(firstPiece) == 2 && next[firstPiece] != kNone) {
          reference = TangentAtEnd(pieces.Vertex(firstPiece, 0), pieces.Vertex(next[firstPiece], 0), SegmentEnd::Start);
        } else {
          reference = pieces.StartTangent(firstPiece);
        }
        pick = PickCandidate(reference, candidates, atEnd);
      }
      const std::size_t chosen = candidates[pick].piece;
      if (atEnd) {
        next[lastPiece] = static_cast<std::uint32_t>(chosen);
        lastPiece = chosen;
      } else {
        next[chosen] = static_cast<std::uint32_t>(firstPiece);
        firstPiece = chosen;
      }
      open[chosen] = 0;
    }
    head[e] = static_cast<std::uint32_t>(firstPiece);
  }
}

// Each chain's record is that of the piece it was grown from; parts split off a
// chain follow it. A loop is simplified as its vertices are read off its pieces,
// in one reused array, and kept in an array of its own size.
template <typename Source>
void ChainGiven(const Source& given, LoopSet& loops) {
  const DirectedPieces<Source> pieces(given);
  std::vector<std::uint32_t> next;
  std::vector<std::uint32_t> head;
  LinkChains(pieces, next, head);
  loops.reserve(loops.size() + static_cast<std::size_t>(std::count_if(
                                   head.begin(), head.end(), [](std::uint32_t h) { return h != kNone; })));
  std::vector<PolyVertex> chain;
  const auto keep = [&](std::size_t e, const Run& part) {
    std::size_t kept = 0;
    for (std::size_t k = 0; k < part.size(); ++k) {
      const std::size_t size = pieces.Size(part[k]);
      const std::size_t used = k + 1 < part.size() ? size - 1 : size;
      for (std::size_t v = 0; v < used; ++v) KeepSimplified(chain, kept, pieces.Vertex(part[k], v));
    }
    FinishSimplified(chain, kept);
    if (chain.size() < 2) return;
    PolyLoop& loop = loops.emplace_back();
    loop.vertices.assign(chain.begin(), chain.end());
    loop.box = pieces.BoxOf(e);
  };
  CrossingSplitter splitter(pieces);
  Run run;
  std::vector<Run> parts;
  for (std::size_t e = 0; e < head.size(); ++e) {
    if (head[e] == kNone) continue;
    run.clear();
    for (std::uint32_t p = head[e]; p != kNone; p = next[p]) run.push_back(p);
    if (run.size() == 1) {
      keep(e, run);
      continue;
    }
    parts.clear();
    splitter.Split(std::move(run), parts);
    for (const Run& part : parts) keep(e, part);
  }
}

}  // namespace

void ChainPieces(LoopSet& pieces) {
  LoopSet loops;
  ChainGiven(LoopPieces{pieces}, loops);
  pieces = std::move(loops);
}

void ChainPieces(const PieceSet& pieces, const SegmentSet& segments, LoopSet& loops) {
  ChainGiven(SegmentPieces{pieces, segments}, loops);
}
