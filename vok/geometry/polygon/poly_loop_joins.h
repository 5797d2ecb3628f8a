#pragma once

#include <cstddef>
#include <vector>

#include "vok/geometry/polygon/poly_records.h"

// How segments meet where the boundary construction joins them: the tangent
// leaving an end point, and the joins a loop is simplified by.

struct Tangent {
  double angle = 0;      // direction leaving the named end point
  double curvature = 0;  // signed, positive turning left
};

enum class SegmentEnd { Start, End };

// The segment from `from` (carrying its arc data) to `to`, travelled away from
// the named end.
Tangent TangentAtEnd(const PolyVertex& from, const PolyVertex& to, SegmentEnd end);

// How the segment u→v (u's data) and the segment v→w (v's data) join.
enum JoinClass : int {
  JoinKeep = 0,        // both stay
  JoinMerge = 1,       // one segment in the first one's direction
  JoinMergeBack = -1,  // one segment running the other way
  JoinFullCircle = 2,  // two arcs closing a full circle: both stay
};
int SegmentJoinClass(const PolyVertex& u, const PolyVertex& v, const PolyVertex& w);

// Drops repeated points, merges consecutive segments on one line or circle and
// cancels runs that go out and back, across the closing point too.
void SimplifyLoop(PolyLoop& loop);
// SimplifyLoop in two steps, for a loop whose vertices come one at a time, so
// that what cancels is never held: each vertex is taken onto the kept run
// v[0, kept) (v may hold more, to be overwritten), then the run is cut to its
// length and the join across the closing point simplified.
void KeepSimplified(std::vector<PolyVertex>& v, std::size_t& kept, PolyVertex next);
void FinishSimplified(std::vector<PolyVertex>& v, std::size_t kept);
