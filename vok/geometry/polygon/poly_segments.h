#pragma once

#include <vector>

#include "vok/geometry/polygon/poly_records.h"

// The working form of the boundary construction's segment set. After the chains
// are cut, every loop is one segment, and a two-vertex PolyLoop spends some 200
// bytes on it (the loop record and a heap block of two vertices); here a segment
// takes 88, in one array, which matters at tens of thousands of segments.

// A segment: its first vertex, which carries the arc data, and its end point.
struct Segment {
  PolyVertex from;
  Point3 to;
};

using SegmentSet = std::vector<Segment>;

// The end vertex as a two-vertex loop of the set holds it once overlaps are
// removed: straight, without arc data.
PolyVertex EndVertex(const Segment& segment);

// The segments of the chains in the order SplitIntoSegments leaves them (each
// chain's first segment in place, the others behind all chains), without the
// chains of fewer than two vertices. The chains are freed.
SegmentSet CutIntoSegments(LoopSet& chains);

// Each segment as a two-vertex loop.
LoopSet SegmentLoops(const SegmentSet& segments);
