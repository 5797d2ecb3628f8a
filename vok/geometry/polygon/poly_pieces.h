#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "vok/geometry/polygon/poly_records.h"
#include "vok/geometry/polygon/poly_segments.h"

// The pieces into which the boundary construction cuts its segments at their
// crossings. Cut from a single segment, every piece has two vertices, both
// derived from the segment, and each of its ends is the segment's own or a
// crossing point, so a piece is three indices: a few hundred thousand of them
// are common.

// Marks a piece end that is the segment's own: its start at the piece's start,
// its end at the piece's end.
inline constexpr std::uint32_t kSegmentEnd = std::numeric_limits<std::uint32_t>::max();

// A piece of a segment, from `first` to `last` (crossings of the set, or the
// segment's own ends). Its first vertex is the segment's first vertex moved to
// its first point; its last vertex is the segment's end vertex at the segment's
// end, else the segment's first vertex moved to the crossing (a cut keeps the
// segment's arc data on both sides).
struct Piece {
  std::uint32_t segment = 0;
  std::uint32_t first = kSegmentEnd;
  std::uint32_t last = kSegmentEnd;
};

struct PieceSet {
  std::vector<Piece> pieces;
  std::vector<Point3> crossings;  // the point of each crossing of the set
};

const Point3& FirstPoint(const PieceSet& set, const SegmentSet& segments, std::size_t piece);
const Point3& LastPoint(const PieceSet& set, const SegmentSet& segments, std::size_t piece);
PolyVertex FirstVertex(const PieceSet& set, const SegmentSet& segments, std::size_t piece);
PolyVertex LastVertex(const PieceSet& set, const SegmentSet& segments, std::size_t piece);

// Cuts each segment at its crossings into pieces, in segment order. The
// crossings are freed as soon as they are sorted onto their segments.
PieceSet SplitAtCrossings(const SegmentSet& segments, CrossingArray crossings);
