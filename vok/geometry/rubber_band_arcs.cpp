/*
 * Computes the arcs the arc rubber band draws: which side of a chord an arc lies on, its centre
 * and radius from the cursor, and the points of its chords. ArcOnChord fixes centre, start angle,
 * step and chord count, and ChordPoints turns these into points.
 */
#include "vok/geometry/rubber_band_arcs.h"

#include <cmath>

ArcSpan SpanOnCursorSide(double a1, double a2, double aC) {
  const double w = std::fabs(a1 - a2);
  // For a1 = 0 and a2 = π/2, a cursor at π/4 gives {0, π/2}, and one at π gives {π/2, 3π/2}.
  if (a1 < a2) return a1 < aC && aC < a2 ? ArcSpan{a1, w} : ArcSpan{a2, TwoPi - w};
  if (a1 > a2) return a2 < aC && aC < a1 ? ArcSpan{a2, w} : ArcSpan{a1, TwoPi - w};
  // Equal angles give an empty sweep.
  return {a1, 0};
}

// A sweep of π gives 15.7 + 1, truncated to 16 chords; a sweep of 0 still gives 1.
int ArcChordCount(double sweep) { return static_cast<int>(std::trunc(sweep / 0.2 + 1)); }

ChordArc ArcOnChord(const Point3& cursor, const Point3& p1, const Point3& p2, bool clockwise) {
  ChordArc arc;
  arc.radius = (PlaneDistance(cursor, p1) + PlaneDistance(cursor, p2)) / 2;
  const Point3 m = Midpoint(p1, p2);
  const double half = PlaneDistance(p1, m);
  // The mean distance is at least half the chord; only rounding makes the square negative.
  const double h = std::sqrt(std::fmax(arc.radius * arc.radius - half * half, 0.0));
  const double across = PlaneAngle(p1, p2) + HalfPi;
  const Point3 first = PlanePolar(m, across, h), second = PlanePolar(m, across, -h);
  // The candidate nearer the cursor wins; on a tie the second one does.
  arc.centre = PlaneDistance(first, cursor) < PlaneDistance(second, cursor) ? first : second;
  const double s = PlaneAngle(arc.centre, p1), e = PlaneAngle(arc.centre, p2);
  double w = clockwise ? s - e : e - s;
  // A negative sweep is wrapped by one turn, so the arc runs from p1 to p2 in the asked direction.
  if (w < 0) w += TwoPi;
  arc.start = s;
  arc.chords = ArcChordCount(w);
  arc.step = (clockwise ? -w : w) / arc.chords;
  return arc;
}

std::vector<Point3> ChordPoints(const Point3& centre, double radius, double start, double step, int chords) {
  std::vector<Point3> points;
  points.reserve(static_cast<std::size_t>(chords) + 1);
  for (int i = 0; i <= chords; ++i) points.push_back(PlanePolar(centre, start + i * step, radius));
  return points;
}
