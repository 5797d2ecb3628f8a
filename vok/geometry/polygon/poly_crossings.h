#pragma once

#include "vok/geometry/polygon/poly_records.h"

// The engine's own intersection kernel and the boxes that keep it from testing
// segments that cannot meet.

// Range checks of a crossing request: with a check off the element counts as its
// whole line or whole circle.
enum RangeCheck : int { CheckNone = 0, CheckFirst = 1, CheckSecond = 2, CheckBoth = 3 };

// Overlap with the engine's slack of 1e-4 on every side.
bool BoxesOverlap(const Box& a, const Box& b);
// The box of the segment from `from` (which carries the segment's arc data) to `to`.
Box SegmentBox(const PolyVertex& from, const PolyVertex& to);
void ComputeLoopBox(PolyLoop& loop);
void ComputeSetBoxes(LoopSet& set);

// The line a·x + b·y = c against the circle x² + y² = r² about the origin; the
// points (x, y) go to out, two points ordered by the sign of r.
int CrossLineCircle(double a, double b, double c, double r, double out[2][2]);

// Each request writes up to its count of records into `out` (t on the first
// element, u on the second) and answers how many it wrote.
int CrossSegments(const Point3& a1, const Point3& a2, const Point3& b1, const Point3& b2,
                  CrossingRecord* out, int mask);
// An arc runs from `start` to `end` as seen from its centre: counter-clockwise for
// a positive radius, clockwise for a negative one.
int CrossSegmentArc(const Point3& p1, const Point3& p2, const Point3& centre, double radius,
                    double start, double end, CrossingRecord* out, int mask);
int CrossArcs(const Point3& c1, double r1, double s1, double e1, const Point3& c2, double r2,
              double s2, double e2, CrossingRecord* out, int mask);

// The crossings, inside both, of the segment from a0 (which carries its arc data)
// to a1 with the segment from b0 to b1; t on the first. Up to two go to out.
int CrossSegmentPair(const PolyVertex& a0, const Point3& a1, const PolyVertex& b0, const Point3& b1,
                     CrossingRecord out[2]);

// Every crossing of a segment of A with a segment of B, appended with the segment
// indices filled in; the caller writes the loop indices.
void AddLoopCrossings(CrossingArray& crossings, const PolyLoop& a, const PolyLoop& b);
