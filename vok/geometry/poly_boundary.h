#pragma once

#include <functional>

#include "vok/geometry/poly_records.h"

// Crossing search and cutting of the boundary construction. The input is a set of
// single-segment loops without overlaps (SplitIntoSegments and RemoveOverlaps)
// whose boxes are computed.

// Every crossing between two loops i < j of the set, with both loop indices.
// Only pairs that can cross are tested (PairGrid), which gives the same crossings
// as testing every pair.
CrossingArray FindSetCrossings(const LoopSet& set);

// Cuts each loop of the input at its crossings into pieces that carry the loop's
// operand mark, in input order.
void SplitAtCrossings(LoopSet& pieces, const LoopSet& input, const CrossingArray& crossings);

// Answers false, leaving the result empty, when the poll (if any), made once the
// pieces are cut, reports a user break. The input set is consumed.
bool BuildBoundaries(LoopSet& input, LoopSet& result, const std::function<bool()>& userBreak);

// The whole construction as vr_bpoly runs it: segments, overlap removal, boxes,
// crossings, pieces and chaining. The poll is made before the overlap removal,
// before the crossing search and, when asked, once more before chaining; a break
// answers false with an empty result. The curves are consumed.
bool BoundaryLoops(LoopSet& curves, LoopSet& result, const std::function<bool()>& userBreak,
                   bool pollBeforeChaining);
