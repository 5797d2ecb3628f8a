/*
 * Filters each cursor point of a drag according to Drag's switches and system variables. With
 * ORTHOMODE on, the point is forced onto an orthogonal direction from the base. Otherwise AUTOSNAP
 * bit 8 turns on polar tracking, which may move the input point in place. After that, COORDS 0
 * shows distance<angle text, and the rubber line is moved by drawing the previous one again and
 * then the new one. Drag.rubberLineEnd always ends as the filtered point, so the next call knows
 * which line to remove.
 */
#include "vok/drags/drag_point_filter.h"

#include "platform/host/lisp_bridge/lisp_bridge.h"
#include "platform/host/views/temporary_graphics.h"
#include "platform/host/views/unit_text.h"
#include "vok/drags/drag_state.h"
#include "vok/geometry/ortho_polar.h"
#include "vok/spine/editor/editor_input_state.h"
#include "vok/spine/system_variables.h"

namespace {

Point3 P(const double p[3]) { return {p[0], p[1], p[2]}; }

void Put(const Point3& p, double out[3]) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

bool IsSet(const char* name, short value) {
  short v;
  return ReadShortVar(name, v) && v == value;
}

// Distance and angle are measured in the plane from the base. If either conversion fails, no text
// is written. Box -2 of acedGrText is the coordinate status area.
void WriteCoordinates(const double p[3]) {
  const Point3 base = P(Drag.basePoint), to = P(p);
  HostString distance, angle;
  if (acdbRToS(PlaneDistance(base, to), -1, -1, distance) != RTNORM ||
      acdbAngToS(PlaneAngle(base, to), -1, -1, angle) != RTNORM)
    return;
  acedGrText(-2, distance + HostFromUtf8("< ") + angle, 0);
}

void DrawRubberLine(const double to[3]) { acedGrDraw(Drag.basePoint, to, -1, 0); }

// Whether VIEWSIZE and VIEWCTR are as at the last check; the memo takes them when not.
bool ViewUnchanged() {
  double size = 0, centre[3];
  if (!ReadNumberVar("VIEWSIZE", size) || !ReadPointVar("VIEWCTR", centre)) return false;
  // Only x and y of VIEWCTR are compared and kept.
  if (size == Drag.viewSize && centre[0] == Drag.viewCentre[0] && centre[1] == Drag.viewCentre[1])
    return true;
  Drag.viewSize = size;
  Drag.viewCentre[0] = centre[0];
  Drag.viewCentre[1] = centre[1];
  return false;
}

// Moves the point onto a polar tracking direction near it, setting polar_colr to 1.
void PolarSnap(double p[3]) {
  const Point3 base = P(Drag.basePoint);
  double d = PlaneDistance(base, P(p));
  // The snapping tolerance depends on the distance from the base.
  const double tolerance = PolarTolerance(d);
  short mode = 0;
  std::vector<double> additional;
  // POLARMODE bit 4 adds the POLARADDANG angles to the table.
  if (ReadShortVar("POLARMODE", mode) && (mode & 4))
    additional = ParsePolarAngles(HostToUtf8(TextVar("POLARADDANG")));
  double increment = 0;
  ReadNumberVar("POLARANG", increment);
  auto direction = PolarDirection(PolarAngleTable(additional, increment, tolerance), PlaneAngle(base, P(p)), tolerance);
  // With no tracking direction within tolerance, the point and polar_colr are left as they were.
  if (!direction) return;
  // With snap on and snap type 1, the distance is snapped to POLARDIST, or to SNAPUNIT's x when
  // POLARDIST is 0.
  if (IsSet("SNAPMODE", 1) && IsSet("SNAPTYPE", 1)) {
    double step = 0;
    ReadNumberVar("POLARDIST", step);
    double unit[3];
    if (step == 0 && ReadPointVar("SNAPUNIT", unit)) step = unit[0];
    d = SnapDistance(d, step);
  }
  Put(PlanePolar(base, *direction, d), p);
  ResBuf one;
  one.type = RTSHORT;
  one.value.integer = 1;
  acedPutSym(HostFromUtf8("polar_colr"), &one);
}

}  // namespace

void DragPointFilter(double in[3], double out[3]) {
  if (Drag.filterOn && IsSet("ORTHOMODE", 1)) {
    double snapAngle = 0;
    ReadNumberVar("SNAPANG", snapAngle);
    // An Enter or a right click changes how OrthoPoint places the point.
    const bool fullLength = InputState.enterFlag || InputState.rightClick;
    Put(OrthoPoint(P(Drag.basePoint), P(in), snapAngle, fullLength), out);
  } else {
    short autosnap = 0;
    if (Drag.filterOn && ReadShortVar("AUTOSNAP", autosnap) && (autosnap & 8)) PolarSnap(in);
    // The copy is only needed when the two buffers differ.
    if (out != in)
      for (int i = 0; i < 3; ++i) out[i] = in[i];
  }
  if (Drag.filterOn && IsSet("COORDS", 0)) WriteCoordinates(out);
  if (Drag.rubberLineOn) {
    // After a change of view the previous line is not drawn again; only the new one is drawn.
    if (ViewUnchanged()) DrawRubberLine(Drag.rubberLineEnd);
    DrawRubberLine(out);
  }
  for (int i = 0; i < 3; ++i) Drag.rubberLineEnd[i] = out[i];
}
