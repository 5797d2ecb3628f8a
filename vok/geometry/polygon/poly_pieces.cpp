#include "vok/geometry/polygon/poly_pieces.h"

#include <algorithm>

namespace {

PolyVertex MovedTo(const PolyVertex& vertex, const Point3& point) {
  PolyVertex moved = vertex;
  moved.point = point;
  return moved;
}

// A crossing as seen from one segment: its parameter there and the crossing.
struct Cut {
  double parameter;
  std::uint32_t crossing;
};

}  // namespace

const Point3& FirstPoint(const PieceSet& set, const SegmentSet& segments, std::size_t piece) {
  const Piece& p = set.pieces[piece];
  return p.first == kSegmentEnd ? segments[p.segment].from.point : set.crossings[p.first];
}

const Point3& LastPoint(const PieceSet& set, const SegmentSet& segments, std::size_t piece) {
  const Piece& p = set.pieces[piece];
  return p.last == kSegmentEnd ? segments[p.segment].to : set.crossings[p.last];
}

PolyVertex FirstVertex(const PieceSet& set, const SegmentSet& segments, std::size_t piece) {
  return MovedTo(segments[set.pieces[piece].segment].from, FirstPoint(set, segments, piece));
}

PolyVertex LastVertex(const PieceSet& set, const SegmentSet& segments, std::size_t piece) {
  const Piece& p = set.pieces[piece];
  const Segment& segment = segments[p.segment];
  return p.last == kSegmentEnd ? EndVertex(segment) : MovedTo(segment.from, set.crossings[p.last]);
}

PieceSet SplitAtCrossings(const SegmentSet& segments, CrossingArray crossings) {
  PieceSet set;
  // The cuts of each segment, gathered by counting.
  std::vector<std::size_t> start(segments.size() + 1, 0);
  for (const CrossingRecord& c : crossings) {
    ++start[c.firstLoop + 1];
    ++start[c.secondLoop + 1];
  }
  for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<Cut> cuts(start.back());
  {
    std::vector<std::size_t> fill(start.begin(), start.end() - 1);
    set.crossings.resize(crossings.size());
    for (std::size_t k = 0; k < crossings.size(); ++k) {
      const CrossingRecord& c = crossings[k];
      const auto crossing = static_cast<std::uint32_t>(k);
      cuts[fill[c.firstLoop]++] = {c.t, crossing};
      cuts[fill[c.secondLoop]++] = {c.u, crossing};
      set.crossings[k] = c.point;
    }
  }
  CrossingArray().swap(crossings);
  const auto pointOf = [&](const Cut& cut) -> const Point3& { return set.crossings[cut.crossing]; };
  // Each cut starts at most one piece.
  auto& pieces = set.pieces;
  pieces.reserve(segments.size() + cuts.size());
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const Segment& segment = segments[k];
    const auto segmentIndex = static_cast<std::uint32_t>(k);
    const auto first = cuts.begin() + static_cast<std::ptrdiff_t>(start[k]);
    const auto last = cuts.begin() + static_cast<std::ptrdiff_t>(start[k + 1]);
    if (first == last) {
      pieces.push_back({segmentIndex, kSegmentEnd, kSegmentEnd});
      continue;
    }
    // Equal parameters may come in any order; the point decides so that the
    // outcome does not depend on the order in which pairs were tested.
    std::sort(first, last, [&](const Cut& a, const Cut& b) {
      if (a.parameter != b.parameter) return a.parameter < b.parameter;
      const Point3& p = pointOf(a);
      const Point3& q = pointOf(b);
      return p.x != q.x ? p.x < q.x : p.y < q.y;
    });
    // The piece begun and not yet finished starts at the segment's start, unless
    // the first cut lies there, and then at each cut used; a cut on the last one
    // used is passed over.
    bool begun = !PointsEqual(pointOf(*first), segment.from.point);
    std::uint32_t begin = kSegmentEnd;
    for (auto c = first; c != last; ++c) {
      if (c != first && PointsEqual(pointOf(*c), set.crossings[begin])) continue;
      if (begun) pieces.push_back({segmentIndex, begin, c->crossing});
      begun = true;
      begin = c->crossing;
    }
    // A last cut on the segment's end leaves nothing behind it.
    if (!PointsEqual(set.crossings[begin], segment.to)) pieces.push_back({segmentIndex, begin, kSegmentEnd});
  }
  return set;
}
