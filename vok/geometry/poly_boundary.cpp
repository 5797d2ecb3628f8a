#include "vok/geometry/poly_boundary.h"

#include <algorithm>
#include <cmath>

#include "vok/geometry/poly_chaining.h"
#include "vok/geometry/poly_crossings.h"
#include "vok/geometry/poly_overlap.h"

namespace {

// A uniform grid over the loops' boxes (widened by the overlap slack). A pair is
// tested only in the cell holding the lower-left corner of the overlap of its two
// widened boxes, so each pair is tested once.
class BoxGrid {
 public:
  explicit BoxGrid(const LoopSet& set) : set_(set) {
    if (set.empty()) return;
    double minX = set[0].box.minX, minY = set[0].box.minY, maxX = set[0].box.maxX, maxY = set[0].box.maxY;
    double extent = 0;
    for (const PolyLoop& loop : set) {
      minX = std::min(minX, loop.box.minX);
      minY = std::min(minY, loop.box.minY);
      maxX = std::max(maxX, loop.box.maxX);
      maxY = std::max(maxY, loop.box.maxY);
      extent += std::max(loop.box.maxX - loop.box.minX, loop.box.maxY - loop.box.minY);
    }
    originX_ = minX - EngineTolerance;
    originY_ = minY - EngineTolerance;
    const double width = maxX - minX + 2 * EngineTolerance;
    const double height = maxY - minY + 2 * EngineTolerance;
    // Cells about the size of an average box, but no more cells than a few per loop.
    const double n = static_cast<double>(set.size());
    cell_ = std::max({extent / n, std::sqrt(width * height / (4 * n)), (width + height) * 1e-9});
    while ((width / cell_ + 1) * (height / cell_ + 1) > 4 * n + 16) cell_ *= 2;
    columns_ = static_cast<std::size_t>(width / cell_) + 1;
    rows_ = static_cast<std::size_t>(height / cell_) + 1;
    start_.assign(columns_ * rows_ + 1, 0);
    for (const PolyLoop& loop : set) ForCells(loop.box, [&](std::size_t c) { ++start_[c + 1]; });
    for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    std::vector<std::size_t> fill(start_.begin(), start_.end() - 1);
    members_.resize(start_.back());
    for (std::size_t l = 0; l < set.size(); ++l) ForCells(set[l].box, [&](std::size_t c) { members_[fill[c]++] = l; });
  }

  template <typename F>
  void ForEachPair(F&& visit) const {
    for (std::size_t c = 0; c + 1 < start_.size(); ++c) {
      for (std::size_t a = start_[c]; a < start_[c + 1]; ++a) {
        for (std::size_t b = a + 1; b < start_[c + 1]; ++b) {
          const std::size_t i = members_[a];
          const std::size_t j = members_[b];
          const Box& p = set_[i].box;
          const Box& q = set_[j].box;
          const double cornerX = std::max(p.minX, q.minX) - EngineTolerance;
          const double cornerY = std::max(p.minY, q.minY) - EngineTolerance;
          if (CellOf(cornerX, cornerY) != c) continue;
          visit(i, j);
        }
      }
    }
  }

 private:
  std::size_t Column(double x) const {
    return std::min(columns_ - 1, static_cast<std::size_t>(std::max(0.0, (x - originX_) / cell_)));
  }
  std::size_t Row(double y) const {
    return std::min(rows_ - 1, static_cast<std::size_t>(std::max(0.0, (y - originY_) / cell_)));
  }
  std::size_t CellOf(double x, double y) const { return Row(y) * columns_ + Column(x); }
  template <typename F>
  void ForCells(const Box& box, F&& f) const {
    const std::size_t c0 = Column(box.minX - EngineTolerance), c1 = Column(box.maxX + EngineTolerance);
    const std::size_t r0 = Row(box.minY - EngineTolerance), r1 = Row(box.maxY + EngineTolerance);
    for (std::size_t r = r0; r <= r1; ++r) {
      for (std::size_t c = c0; c <= c1; ++c) f(r * columns_ + c);
    }
  }

  const LoopSet& set_;
  double originX_ = 0, originY_ = 0, cell_ = 1;
  std::size_t columns_ = 0, rows_ = 0;
  std::vector<std::size_t> start_;
  std::vector<std::size_t> members_;
};

// A crossing as seen from one loop: its segment, its parameter there, its point.
struct LoopCrossing {
  std::size_t segment;
  double parameter;
  Point3 point;
};

}  // namespace

CrossingArray FindSetCrossings(const LoopSet& set) {
  CrossingArray crossings;
  const BoxGrid grid(set);
  grid.ForEachPair([&](std::size_t i, std::size_t j) {
    if (j < i) std::swap(i, j);
    const std::size_t before = crossings.size();
    AddLoopCrossings(crossings, set[i], set[j]);
    for (std::size_t k = before; k < crossings.size(); ++k) {
      crossings[k].firstLoop = i;
      crossings[k].secondLoop = j;
    }
  });
  return crossings;
}

void SplitAtCrossings(LoopSet& pieces, const LoopSet& input, const CrossingArray& crossings) {
  // The crossings of each loop, gathered by counting.
  std::vector<std::size_t> start(input.size() + 1, 0);
  for (const CrossingRecord& c : crossings) {
    ++start[c.firstLoop + 1];
    ++start[c.secondLoop + 1];
  }
  for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<LoopCrossing> onLoop(start.back());
  {
    std::vector<std::size_t> fill(start.begin(), start.end() - 1);
    for (const CrossingRecord& c : crossings) {
      onLoop[fill[c.firstLoop]++] = {c.firstSegment, c.t, c.point};
      onLoop[fill[c.secondLoop]++] = {c.secondSegment, c.u, c.point};
    }
  }
  for (std::size_t k = 0; k < input.size(); ++k) {
    const PolyLoop& loop = input[k];
    const auto& v = loop.vertices;
    const auto first = onLoop.begin() + static_cast<std::ptrdiff_t>(start[k]);
    const auto last = onLoop.begin() + static_cast<std::ptrdiff_t>(start[k + 1]);
    // Equal parameters may come in any order; the point decides so that the
    // outcome does not depend on the order in which pairs were tested.
    std::sort(first, last, [](const LoopCrossing& a, const LoopCrossing& b) {
      if (a.segment != b.segment) return a.segment < b.segment;
      if (a.parameter != b.parameter) return a.parameter < b.parameter;
      return a.point.x != b.point.x ? a.point.x < b.point.x : a.point.y < b.point.y;
    });
    PolyLoop piece;
    const auto finish = [&](const PolyVertex& next) {
      piece.operand = loop.operand;
      pieces.push_back(std::move(piece));
      piece = PolyLoop{};
      piece.vertices.push_back(next);
    };
    std::size_t copied = 0;
    for (auto run = first; run != last;) {
      const std::size_t d = run->segment;
      auto runEnd = run;
      while (runEnd != last && runEnd->segment == d) ++runEnd;
      for (; copied < d; ++copied) piece.vertices.push_back(v[copied]);
      if (!PointsEqual(run->point, v[d].point)) piece.vertices.push_back(v[d]);
      copied = d + 1;
      const Point3* previous = nullptr;
      for (auto c = run; c != runEnd; ++c) {
        if (previous && PointsEqual(c->point, *previous)) continue;
        PolyVertex at = v[d];
        at.point = c->point;
        piece.vertices.push_back(at);
        if (piece.vertices.size() >= 2) finish(at);
        previous = &c->point;
      }
      if (previous && d + 1 < v.size() && PointsEqual(*previous, v[d + 1].point)) piece.vertices.clear();
      run = runEnd;
    }
    for (; copied < v.size(); ++copied) piece.vertices.push_back(v[copied]);
    if (piece.vertices.size() >= 2) {
      piece.operand = loop.operand;
      pieces.push_back(std::move(piece));
    }
  }
}

bool BuildBoundaries(LoopSet& input, LoopSet& result, const std::function<bool()>& userBreak) {
  result.clear();
  for (PolyLoop& loop : input) loop.operand = true;
  LoopSet pieces;
  {
    const CrossingArray crossings = FindSetCrossings(input);
    SplitAtCrossings(pieces, input, crossings);
  }
  LoopSet().swap(input);
  if (userBreak && userBreak()) return false;
  ChainPieces(pieces);
  result = std::move(pieces);
  return true;
}

bool BoundaryLoops(LoopSet& curves, LoopSet& result, const std::function<bool()>& userBreak,
                   bool pollBeforeChaining) {
  result.clear();
  const auto broken = [&] { return userBreak && userBreak(); };
  if (broken()) return false;
  SplitIntoSegments(curves);
  RemoveOverlaps(curves);
  if (broken()) return false;
  ComputeSetBoxes(curves);
  return BuildBoundaries(curves, result, pollBeforeChaining ? userBreak : std::function<bool()>());
}
