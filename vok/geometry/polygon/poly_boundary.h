#pragma once

#include <functional>

#include "vok/geometry/polygon/poly_records.h"
#include "vok/geometry/polygon/poly_segments.h"

// Crossing search and cutting of the boundary construction. The input is a set of
// single segments without overlaps (SplitIntoSegments and RemoveOverlaps).

// Every crossing between two loops i < j of the set, with both loop indices; the
// loops' boxes are computed. Only pairs that can cross are tested (PairGrid),
// which gives the same crossings as testing every pair.
CrossingArray FindSetCrossings(const LoopSet& set);
// The same for a segment set, in the same order as for the set of its segments
// as loops.
CrossingArray FindSetCrossings(const SegmentSet& set);

// Answers false, leaving the result empty, when the poll (if any), made once the
// pieces are cut, reports a user break. The segments are consumed.
bool BuildBoundaries(SegmentSet& segments, LoopSet& result, const std::function<bool()>& userBreak);

// The whole construction as vr_bpoly runs it: segments, overlap removal, boxes,
// crossings, pieces and chaining. The poll is made before the overlap removal,
// before the crossing search and, when asked, once more before chaining; a break
// answers false with an empty result. The curves are consumed.
bool BoundaryLoops(LoopSet& curves, LoopSet& result, const std::function<bool()>& userBreak,
                   bool pollBeforeChaining);
