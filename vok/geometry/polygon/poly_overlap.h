#pragma once

#include <vector>

#include "vok/geometry/polygon/poly_records.h"
#include "vok/geometry/polygon/poly_segments.h"

// First phase of the boundary construction: chains are cut into single segments
// and every group of segments on one line or one circle is replaced by the union
// of their extents, so that afterwards two segments meet only in isolated points.

// One end of an extent along a group's carrier: its point, its key (the main-axis
// coordinate on a line, the angle about the centre on a circle) and the set mark
// used while uniting (0 united, 1 being added).
struct IntervalEnd {
  Point3 point;
  double key = 0;
  int mark = 0;
};

// Each loop of three or more vertices keeps its first segment; the others are
// appended to the set as two-vertex loops in order.
void SplitIntoSegments(LoopSet& set);
// Replaces the ends (consecutive pairs, start first) by the union of the
// intervals; ends closer than 1e-4 merge, shorter intervals vanish.
void UniteIntervals(std::vector<IntervalEnd>& ends);
// Rewrites a set of segments so that no two overlap along a stretch; every arc
// leaving it runs counter-clockwise.
void RemoveOverlaps(SegmentSet& set);
// The same on a set of segment loops (as SplitIntoSegments leaves them).
void RemoveOverlaps(LoopSet& set);
