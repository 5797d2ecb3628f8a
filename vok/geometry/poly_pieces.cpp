#include "vok/geometry/poly_pieces.h"

#include <algorithm>

namespace {

PolyVertex MovedTo(const PolyVertex& vertex, const Point3& point) {
  PolyVertex moved = vertex;
  moved.point = point;
  return moved;
}

// A crossing as seen from one segment: its parameter there and its point.
struct Cut {
  double parameter;
  Point3 point;
};

}  // namespace

PolyVertex FirstVertex(const Piece& piece, const SegmentSet& segments) {
  return MovedTo(segments[piece.segment].from, piece.first);
}

PolyVertex LastVertex(const Piece& piece, const SegmentSet& segments) {
  const Segment& segment = segments[piece.segment];
  return piece.toEnd ? EndVertex(segment) : MovedTo(segment.from, piece.last);
}

PieceSet SplitAtCrossings(const SegmentSet& segments, CrossingArray crossings) {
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
    for (const CrossingRecord& c : crossings) {
      cuts[fill[c.firstLoop]++] = {c.t, c.point};
      cuts[fill[c.secondLoop]++] = {c.u, c.point};
    }
  }
  CrossingArray().swap(crossings);
  // Each cut starts at most one piece.
  PieceSet pieces;
  pieces.reserve(segments.size() + cuts.size());
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const Segment& segment = segments[k];
    const auto segmentIndex = static_cast<std::uint32_t>(k);
    const auto first = cuts.begin() + static_cast<std::ptrdiff_t>(start[k]);
    const auto last = cuts.begin() + static_cast<std::ptrdiff_t>(start[k + 1]);
    if (first == last) {
      pieces.push_back({segment.from.point, segment.to, segmentIndex, true});
      continue;
    }
    // Equal parameters may come in any order; the point decides so that the
    // outcome does not depend on the order in which pairs were tested.
    std::sort(first, last, [](const Cut& a, const Cut& b) {
      if (a.parameter != b.parameter) return a.parameter < b.parameter;
      return a.point.x != b.point.x ? a.point.x < b.point.x : a.point.y < b.point.y;
    });
    // The piece begun and not yet finished starts at the segment's start, unless
    // the first cut lies there, and then at each cut used; a cut on the last one
    // used is passed over.
    bool begun = !PointsEqual(first->point, segment.from.point);
    Point3 begin = segment.from.point;
    for (auto c = first; c != last; ++c) {
      if (c != first && PointsEqual(c->point, begin)) continue;
      if (begun) pieces.push_back({begin, c->point, segmentIndex, false});
      begun = true;
      begin = c->point;
    }
    // A last cut on the segment's end leaves nothing behind it.
    if (!PointsEqual(begin, segment.to)) pieces.push_back({begin, segment.to, segmentIndex, true});
  }
  return pieces;
}
