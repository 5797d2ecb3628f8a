#pragma once

#include <vector>

#include "vok/geometry/plane_geometry.h"

// The arcs of the arc rubber band, host-free. Sweeps are in radians, drawn as
// trunc(sweep / 0.2 + 1) chords of equal angle.

struct ArcSpan {
  double start = 0;
  double sweep = 0;  // counterclockwise from start
};

// The counterclockwise span between the angles a1 and a2 (about the centre) that
// holds the cursor's angle aC: so the arc from p1 to p2 on the cursor's side.
ArcSpan SpanOnCursorSide(double a1, double a2, double aC);

int ArcChordCount(double sweep);

// The arc of the chord p1-p2 whose radius is the cursor's mean distance from p1
// and p2, its centre on the chord's perpendicular on the cursor's side (the second
// candidate on a tie). step is the signed angle of one chord from the angle of p1:
// positive counterclockwise, negative clockwise.
struct ChordArc {
  Point3 centre;
  double radius = 0;
  double start = 0;
  double step = 0;
  int chords = 0;
};
ChordArc ArcOnChord(const Point3& cursor, const Point3& p1, const Point3& p2, bool clockwise);

// The chords' points from the angle start on: chords + 1 points at radius r about
// centre, the angle growing by step each time.
std::vector<Point3> ChordPoints(const Point3& centre, double radius, double start, double step, int chords);
