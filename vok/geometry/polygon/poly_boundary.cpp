/*
 * Finds crossings among loops or segments, tagging each with the indices of its two members, then
 * cuts segments at those crossings and chains the pieces into boundary loops. BoundaryLoops runs
 * the whole pipeline in order: segments, overlap removal, crossing search, cutting, chaining. It
 * polls for a user break between steps.
 */
#include "vok/geometry/polygon/poly_boundary.h"

#include "vok/geometry/polygon/poly_chain_pieces.h"
#include "vok/geometry/polygon/poly_crossings.h"
#include "vok/geometry/polygon/poly_overlap.h"
#include "vok/geometry/polygon/poly_pair_grid.h"
#include "vok/geometry/polygon/poly_pieces.h"

namespace {

// The crossings of every pair the grid passes, with both loop indices.
template <typename CrossPair>
CrossingArray CrossPairs(const std::vector<PairGrid::Item>& items, CrossPair&& cross) {
  CrossingArray crossings;
  const PairGrid grid(items);
  grid.ForEachPair([&](std::size_t i, std::size_t j) {
    const std::size_t before = crossings.size();
    // cross only appends, so only the records after `before` belong to this pair and get its
    // indices; earlier records keep theirs.
    cross(i, j, crossings);
    for (std::size_t k = before; k < crossings.size(); ++k) {
      crossings[k].firstLoop = static_cast<std::uint32_t>(i);
      crossings[k].secondLoop = static_cast<std::uint32_t>(j);
    }
  });
  return crossings;
}

}  // namespace

CrossingArray FindSetCrossings(const LoopSet& set) {
  std::vector<PairGrid::Item> items(set.size());
  for (std::size_t l = 0; l < set.size(); ++l) {
    const auto& v = set[l].vertices;
    // A loop of two vertices with no arc on the first is one straight line, handed to the grid
    // with its end points as well as its box.
    const bool straight = v.size() == 2 && !v[0].arc;
    items[l] = straight ? PairGrid::StraightItem(set[l].box, v[0].point, v[1].point) : PairGrid::Item{set[l].box};
  }
  return CrossPairs(items, [&](std::size_t i, std::size_t j, CrossingArray& crossings) {
    AddLoopCrossings(crossings, set[i], set[j]);
  });
}

CrossingArray FindSetCrossings(const SegmentSet& set) {
  std::vector<PairGrid::Item> items(set.size());
  for (std::size_t l = 0; l < set.size(); ++l) {
    const Segment& s = set[l];
    const Box box = SegmentBox(s.from, EndVertex(s));
    // A segment's arc data sits on its first vertex, so only a segment without it is given as
    // straight.
    items[l] = s.from.arc ? PairGrid::Item{box} : PairGrid::StraightItem(box, s.from.point, s.to);
  }
  return CrossPairs(items, [&](std::size_t i, std::size_t j, CrossingArray& crossings) {
    // As AddLoopCrossings does for two one-segment loops.
    if (!BoxesOverlap(items[i].box, items[j].box)) return;
    CrossingRecord found[2];
    // found holds at most two records; count says how many were filled.
    const int count = CrossSegmentPair(set[i].from, set[i].to, set[j].from, set[j].to, found);
    crossings.insert(crossings.end(), found, found + count);
  });
}

bool BuildBoundaries(SegmentSet& segments, LoopSet& result, const std::function<bool()>& userBreak) {
  result.clear();
  // Every segment carries the operand mark: each piece is used both ways.
  const PieceSet pieces = SplitAtCrossings(segments, FindSetCrossings(segments));
  if (userBreak && userBreak()) return false;
  ChainPieces(pieces, segments, result);
  // The pieces name segments by index, so the segments are freed only after chaining has read
  // them.
  SegmentSet().swap(segments);
  return true;
}

bool BoundaryLoops(LoopSet& curves, LoopSet& result, const std::function<bool()>& userBreak,
                   bool pollBeforeChaining) {
  result.clear();
  const auto broken = [&] { return userBreak && userBreak(); };
  if (broken()) return false;
  SegmentSet segments = CutIntoSegments(curves);
  RemoveOverlaps(segments);
  if (broken()) return false;
  // Without pollBeforeChaining an empty function goes in, so BuildBoundaries makes no poll of its
  // own.
  return BuildBoundaries(segments, result, pollBeforeChaining ? userBreak : std::function<bool()>());
}
