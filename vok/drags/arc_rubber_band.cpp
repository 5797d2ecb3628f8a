/*
 * Implements the LISP function drag, which rubber-bands an arc tied to two fixed points while the
 * cursor moves and answers a picked point, a keyword string or nil. drag reads the mode, prompt,
 * both points and an optional keyword, reads one event for the starting cursor, widens PICKBOX to
 * APERTURE and restores it afterwards. TrackArc then loops over grread events. Every shape is
 * drawn twice with colour -1, so drawing at the old cursor erases before drawing at the new one.
 * Mode 0 draws the arc through p1, the cursor and p2; any other mode draws an arc on the chord
 * p1-p2 with radii to its centre, turning as chordClockwise says.
 */
#include <cmath>

#include "platform/host/geometry_calls.h"
#include "platform/host/input/graphics_read.h"
#include "platform/host/output.h"
#include "platform/host/views/temporary_graphics.h"
#include "vok/drags/lisp_functions.h"
#include "vok/geometry/rubber_band_arcs.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/system_variables.h"

namespace {

// The chord direction of modes 1 and 2, kept from the last drag in those modes.
bool chordClockwise = false;

void DrawLine(const Point3& a, const Point3& b) {
  const double from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z};
  acedGrDraw(from, to, -1, 0);
}

// Joins consecutive points; with fewer than two points nothing is drawn.
void DrawChords(const std::vector<Point3>& points) {
  for (std::size_t i = 1; i < points.size(); ++i) DrawLine(points[i - 1], points[i]);
}

// The arc through p1, the cursor and p2; the straight line p1-p2 when they are in line.
void DragArcThroughPointsProc(const Point3& c, const Point3& p1, const Point3& p2) {
  // The centre lies where the perpendicular bisectors of p1-c and c-p2 cross. Each bisector is
  // passed as a segment from a chord midpoint 10000 units along the perpendicular; with teflag 0
  // acdbInters treats both as infinite lines, so the length only fixes the direction.
  const Point3 m1 = Midpoint(p1, c), m2 = Midpoint(c, p2);
  const Point3 e1 = PlanePolar(m1, PlaneAngle(p1, c) + HalfPi, 10000);
  const Point3 e2 = PlanePolar(m2, PlaneAngle(c, p2) + HalfPi, 10000);
  const double a1[3] = {m1.x, m1.y, m1.z}, a2[3] = {e1.x, e1.y, e1.z};
  const double b1[3] = {m2.x, m2.y, m2.z}, b2[3] = {e2.x, e2.y, e2.z};
  double o[3];
  // Parallel bisectors, meaning the three points are in line, give no intersection, so the band
  // falls back to the straight chord.
  if (acdbInters(a1, a2, b1, b2, 0, o) != RTNORM) {
    DrawLine(p1, p2);
    return;
  }
  const Point3 centre{o[0], o[1], o[2]};
  const double r = PlaneDistance(centre, p1);
  // Picks the part of the circle that contains the cursor's angle, so the drawn arc passes through
  // c.
  const ArcSpan span = SpanOnCursorSide(PlaneAngle(centre, p1), PlaneAngle(centre, p2), PlaneAngle(centre, c));
  // The sweep is split into n equal chords, each of sweep / n.
  const int n = ArcChordCount(span.sweep);
  DrawChords(ChordPoints(centre, r, span.start, span.sweep / n, n));
}

Point3 DragArcOnChordProc(const Point3& c, const Point3& p1, const Point3& p2) {
  // chordClockwise chooses which way the arc turns from p1 to p2.
  const ChordArc arc = ArcOnChord(c, p1, p2, chordClockwise);
  const std::vector<Point3> points = ChordPoints(arc.centre, arc.radius, arc.start, arc.step, arc.chords);
  DrawLine(arc.centre, p1);
  DrawChords(points);
  // The radii at both ends close the sector, so the centre shows while dragging.
  DrawLine(points.back(), arc.centre);
  return arc.centre;
}

struct RubberBand {
  short mode;
  Point3 p1, p2;
  // Draws the arc for the cursor (drawing it again removes it); answers its centre.
  Point3 Draw(const Point3& c) const {
    // Mode 0 answers the cursor itself, any other mode the chord arc's centre; TrackArc returns
    // the value matching the mode.
    if (mode != 0) return DragArcOnChordProc(c, p1, p2);
    DragArcThroughPointsProc(c, p1, p2);
    return c;
  }
};

// A non-point result gives the origin; a 2D point gets z 0.
Point3 PointOf(const ResBuf& value) {
  if (value.type != RT3DPOINT && value.type != RTPOINT) return {};
  return {value.value.point[0], value.value.point[1], value.type == RT3DPOINT ? value.value.point[2] : 0};
}

int ReturnPoint(const Point3& p) {
  const double v[3] = {p.x, p.y, p.z};
  return acedRetPoint(v);
}

// Reads events until the arc is picked or the drag ends; answers through the result calls.
void TrackArc(const RubberBand& band, Point3 c, bool lastWasPoint, HostStringView key, ACHAR keyCharacter) {
  // Each exit path below draws once more at c, which removes this first drawing.
  band.Draw(c);
  for (;;) {
    int type = 0;
    ResBuf value;
    // A failed read erases the band and answers nil.
    if (acedGrRead(1, &type, &value) != RTNORM) {
      band.Draw(c);
      acedRetNil();
      return;
    }
    const bool isPoint = value.type == RT3DPOINT;
    const bool wasPoint = lastWasPoint;
    lastWasPoint = isPoint;
    const int code = value.type == RTSHORT ? value.value.integer : -1;
    // Type 5 is a cursor sample. It is skipped when the previous event was also a point at the
    // same x and y, so the band is not redrawn without a move.
    if (type == 5 && isPoint) {
      Point3 p = PointOf(value);
      if (!wasPoint || p.x != c.x || p.y != c.y) {
        band.Draw(c);
        // z is forced to 0 so the band stays in the plane of p1 and p2.
        p.z = 0;
        band.Draw(p);
        c = p;
      }
    } else if (type == 3 && isPoint) {
      const Point3 picked = PointOf(value);
      // In mode 0 a pick within 0.01 of the line p1-p2 would give no arc; a message is printed and
      // the loop keeps reading.
      if (band.mode == 0 && std::fabs(PointLineDistance(picked, band.p1, band.p2)) < 0.01) {
        acutPrintf(HostFromUtf8("\n***不能取在一条直线上的三点弧!"));
        continue;
      }
      // This last draw erases the band and yields the centre for modes other than 0.
      const Point3 centre = band.Draw(c);
      ReturnPoint(band.mode == 0 ? picked : centre);
      return;
    } else if (((type == 6 || type == 11) && code == 0) || (type == 2 && code == 13)) {
      band.Draw(c);
      acedRetNil();
      return;
    } else if (type == 2 && code == 2) {
      // Key code 2 toggles SNAPMODE between 0 and 1.
      short snap = 0;
      ReadShortVar("SNAPMODE", snap);
      SetShortVar("SNAPMODE", snap == 0 ? 1 : 0);
    } else if (type == 2 && code == 4) {
      // Key code 4 turns COORDS 0 into 2 and any other value into 0.
      short coords = 0;
      ReadShortVar("COORDS", coords);
      SetShortVar("COORDS", coords != 0 ? 0 : 2);
    } else if (type == 2 && keyCharacter && code >= 0 && HostUpper(HostString(1, static_cast<ACHAR>(code)))[0] == keyCharacter) {
      band.Draw(c);
      acedRetStr(key);
      return;
    }
  }
}

}  // namespace

int drag(const ResBuf* args) {
  ArgReader in(args);
  const ResBuf* first = in.Current();
  // The first argument must be the integer mode; prompt, p1 and p2 must follow.
  if (!first || first->type != RTSHORT) return acedRetNil();
  in.Skip();
  RubberBand band{first->value.integer, {}, {}};
  HostString prompt, key;
  double p1[3], p2[3];
  if (!in.String(prompt) || !in.Point(p1) || !in.Point(p2)) return acedRetNil();
  in.String(key);
  const ACHAR keyCharacter = key.empty() ? 0 : HostUpper(key.substr(0, 1))[0];
  // Both points are flattened to z 0.
  band.p1 = {p1[0], p1[1], 0};
  band.p2 = {p2[0], p2[1], 0};
  // Mode 1 sets counter-clockwise and modes 2 and above set clockwise. Mode 0 leaves the value
  // kept from the last drag.
  if (band.mode != 0) chordClockwise = band.mode != 1;
  acutPrintf(prompt);
  int type = 0;
  ResBuf value;
  // The first event only gives the starting cursor. A non-point event starts the band at the
  // origin.
  if (acedGrRead(1, &type, &value) != RTNORM) return acedRetNil();
  short pickbox = 0, aperture = 0;
  const bool hadPickbox = ReadShortVar("PICKBOX", pickbox);
  // PICKBOX takes APERTURE only when both values were read and differ. It is restored only if it
  // was read.
  if (hadPickbox && ReadShortVar("APERTURE", aperture) && aperture != pickbox) SetShortVar("PICKBOX", aperture);
  TrackArc(band, PointOf(value), value.type == RT3DPOINT, key, keyCharacter);
  if (hadPickbox) SetShortVar("PICKBOX", pickbox);
  // TrackArc has already set the LISP result, so only the status is returned.
  return RTNORM;
}
