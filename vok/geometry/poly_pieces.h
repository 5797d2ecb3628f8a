#pragma once

#include <cstdint>
#include <vector>

#include "vok/geometry/poly_records.h"
#include "vok/geometry/poly_segments.h"

// The pieces into which the boundary construction cuts its segments at their
// crossings. Cut from a single segment, every piece has two vertices, both
// derived from the segment, so a piece keeps only its two points.

// A piece of a segment. Its first vertex is the segment's first vertex moved to
// `first`; its last vertex is the segment's end vertex when `toEnd` is set, else
// the segment's first vertex moved to `last` (a cut keeps the segment's arc data
// on both sides).
struct Piece {
  Point3 first;
  Point3 last;
  std::uint32_t segment = 0;
  bool toEnd = false;
};

using PieceSet = std::vector<Piece>;

PolyVertex FirstVertex(const Piece& piece, const SegmentSet& segments);
PolyVertex LastVertex(const Piece& piece, const SegmentSet& segments);

// Cuts each segment at its crossings into pieces, in segment order. The
// crossings are freed as soon as they are sorted onto their segments.
PieceSet SplitAtCrossings(const SegmentSet& segments, CrossingArray crossings);
