/*
 * Flattens polygon chains into one array of segments and turns segments back into two-vertex
 * loops. CutIntoSegments puts each chain's first segment first, in chain order, then the remaining
 * segments chain by chain, and empties the chains; SegmentLoops pairs each segment's first vertex
 * with the straight end vertex from EndVertex.
 */
#include "vok/geometry/polygon/poly_segments.h"

PolyVertex EndVertex(const Segment& segment) { return {false, segment.to, {}, 0}; }

SegmentSet CutIntoSegments(LoopSet& chains) {
  std::size_t count = 0;
  // A loop of one vertex or none adds no segment.
  for (const PolyLoop& loop : chains) count += loop.vertices.empty() ? 0 : loop.vertices.size() - 1;
  SegmentSet segments;
  segments.reserve(count);
  for (const PolyLoop& loop : chains) {
    if (loop.vertices.size() >= 2) segments.push_back({loop.vertices[0], loop.vertices[1].point});
  }
  for (const PolyLoop& loop : chains) {
    const auto& v = loop.vertices;
    for (std::size_t k = 2; k < v.size(); ++k) segments.push_back({v[k - 1], v[k].point});
  }
  // Swapping with an empty set releases the chains' storage, which clear would keep.
  LoopSet().swap(chains);
  return segments;
}

LoopSet SegmentLoops(const SegmentSet& segments) {
  LoopSet loops(segments.size());
  for (std::size_t k = 0; k < segments.size(); ++k) {
    loops[k].vertices = {segments[k].from, EndVertex(segments[k])};
  }
  return loops;
}
