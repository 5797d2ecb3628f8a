#pragma once

#include "vok/geometry/polygon/poly_pieces.h"
#include "vok/geometry/polygon/poly_records.h"
#include "vok/geometry/polygon/poly_segments.h"

// Last phase of the boundary construction: pieces of curves between crossings are
// joined end to end into loops by the sharpest left turn, then each loop is
// simplified.

// Turns the pieces into loops: each enclosed region counter-clockwise, the outer
// outline of each connected group of curves clockwise. A chain closes when it
// first comes back to its start; where that leaves a later chain crossing itself
// at a point it goes through twice, the chain is split there.
void ChainPieces(LoopSet& pieces);
// The same for the pieces of a segment set, all carrying the operand mark; the
// loops are appended to `loops`.
void ChainPieces(const PieceSet& pieces, const SegmentSet& segments, LoopSet& loops);
