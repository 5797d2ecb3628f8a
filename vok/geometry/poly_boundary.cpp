/*
 * Turns a set of single-segment loops into boundary chains. FindSetCrossings tests the pairs a
 * PairGrid proposes and tags each crossing with both loop indices. SplitAtCrossings groups the
 * crossings per loop and cuts each loop at them, and ChainPieces joins the resulting pieces.
 * BoundaryLoops runs these stages in order, polling for a user break between them.
 */
#include "vok/geometry/poly_boundary.h"

#include <algorithm>
#include <cmath>

#include "vok/geometry/poly_chaining.h"
#include "vok/geometry/poly_crossings.h"
#include "vok/geometry/poly_overlap.h"
#include "vok/geometry/poly_pair_grid.h"

namespace {

// A crossing as seen from one loop: its segment, its parameter there, its point.
struct LoopCrossing {
  std::size_t segment;
  double parameter;
  Point3 point;
};

}  // namespace

CrossingArray FindSetCrossings(const LoopSet& set) {
  std::vector<PairGrid::Item> items(set.size());
  for (std::size_t l = 0; l < set.size(); ++l) {
    const auto& v = set[l].vertices;
    // Only a two-vertex straight loop is given its end points; any other loop is known to the grid
    // by its box alone.
    const bool straight = v.size() == 2 && !v[0].arc;
    items[l] = straight ? PairGrid::StraightItem(set[l].box, v[0].point, v[1].point) : PairGrid::Item{set[l].box};
  }
  CrossingArray crossings;
  const PairGrid grid(items);
  grid.ForEachPair([&](std::size_t i, std::size_t j) {
    // Only the records appended for this pair get i and j.
    const std::size_t before = crossings.size();
    AddLoopCrossings(crossings, set[i], set[j]);
    for (std::size_t k = before; k < crossings.size(); ++k) {
      crossings[k].firstLoop = static_cast<std::uint32_t>(i);
      crossings[k].secondLoop = static_cast<std::uint32_t>(j);
    }
  });
  return crossings;
}

void SplitAtCrossings(LoopSet& pieces, const LoopSet& input, const CrossingArray& crossings) {
  // The crossings of each loop, gathered by counting.
  std::vector<std::size_t> start(input.size() + 1, 0);
  for (const CrossingRecord& c : crossings) {
    // Counts go one slot ahead so that the running sum below makes start[k] the first slot of loop
    // k; counts 2, 0, 1 give starts 0, 2, 2, 3.
    ++start[c.firstLoop + 1];
    ++start[c.secondLoop + 1];
  }
  for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<LoopCrossing> onLoop(start.back());
  {
    std::vector<std::size_t> fill(start.begin(), start.end() - 1);
    for (const CrossingRecord& c : crossings) {
      // Each crossing is stored twice, once per loop, with that loop's segment and parameter.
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
      // A crossing on the segment's start vertex would otherwise repeat that point.
      if (!PointsEqual(run->point, v[d].point)) piece.vertices.push_back(v[d]);
      copied = d + 1;
      const Point3* previous = nullptr;
      for (auto c = run; c != runEnd; ++c) {
        if (previous && PointsEqual(c->point, *previous)) continue;
        PolyVertex at = v[d];
        at.point = c->point;
        piece.vertices.push_back(at);
        // Each crossing ends the current piece and starts the next one at the same point.
        if (piece.vertices.size() >= 2) finish(at);
        previous = &c->point;
      }
      // A last crossing on the next vertex leaves a piece holding only that point; clearing it
      // stops the copy of that vertex from doubling it.
      if (previous && d + 1 < v.size() && PointsEqual(*previous, v[d + 1].point)) piece.vertices.clear();
      run = runEnd;
    }
    for (; copied < v.size(); ++copied) piece.vertices.push_back(v[copied]);
    // The rest after the last crossing becomes a piece only if it has a side.
    if (piece.vertices.size() >= 2) {
      piece.operand = loop.operand;
      pieces.push_back(std::move(piece));
    }
  }
}

bool BuildBoundaries(LoopSet& input, LoopSet& result, const std::function<bool()>& userBreak) {
  result.clear();
  // Every loop is marked operand; the pieces inherit the mark, and ChainPieces adds a reversed
  // copy of each marked piece.
  for (PolyLoop& loop : input) loop.operand = true;
  LoopSet pieces;
  {
    // The crossings live only in this block and are freed before chaining.
    const CrossingArray crossings = FindSetCrossings(input);
    SplitAtCrossings(pieces, input, crossings);
  }
  // Swapping with an empty set releases the input's storage, not just its elements.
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
  // An empty function makes BuildBoundaries skip the poll before chaining.
  return BuildBoundaries(curves, result, pollBeforeChaining ? userBreak : std::function<bool()>());
}
