#pragma once

#include "vok/geometry/poly_pieces.h"
#include "vok/geometry/poly_records.h"
#include "vok/geometry/poly_segments.h"

// Last phase of the boundary construction: pieces of curves between crossings are
// joined end to end into loops by the sharpest left turn, then each loop is
// simplified.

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

// Turns the pieces into loops: each enclosed region counter-clockwise, the outer
// outline of each connected group of curves clockwise. A chain closes when it
// first comes back to its start; where that leaves a later chain crossing itself
// at a point it goes through twice, the chain is split there.
void ChainPieces(LoopSet& pieces);
// The same for the pieces of a segment set, all carrying the operand mark; the
// loops are appended to `loops`.
void ChainPieces(const PieceSet& pieces, const SegmentSet& segments, LoopSet& loops);
