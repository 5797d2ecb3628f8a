/*
 * Implements the selection drags dragm, dragm1, drags and dragr, and also xformss. Each drag hands
 * a set to acedDragGen with a sample callback that turns the cursor into a matrix around
 * Drag.basePoint. dragm moves the set. dragm1 moves it with a fixed rotation until the cursor
 * leaves a box. drags and dragr scale or rotate it and answer a factor or angle instead of a
 * point. dragm, drags and dragr switch COORDS for the drag, restore it and erase the rubber line
 * afterwards. When the exchange check is on, a non-empty exch_data entry makes the callback return
 * RTERROR, and the drag answers that text. xformss moves a set by p2-p1 without dragging.
 */
#include <cmath>

#include "platform/host/database/entities.h"
#include "platform/host/database/selection.h"
#include "platform/host/database/transforms.h"
#include "platform/host/input/drag.h"
#include "platform/host/input/point_input.h"
#include "platform/host/views/temporary_graphics.h"
#include "vok/drags/drag_point_filter.h"
#include "vok/drags/drag_state.h"
#include "vok/drags/lisp_functions.h"
#include "vok/geometry/drag_matrices.h"
#include "vok/geometry/plane_geometry.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/config_entry.h"
#include "vok/spine/coordinate_systems.h"
#include "vok/spine/editor/editor_input_state.h"
#include "vok/spine/module_values.h"
#include "vok/spine/system_variables.h"

namespace {

using Exchange = DragState::Exchange;

// The matrix of the last scale sample, kept for a sample on the base.
double lastScale[4][4];

// If the conversion fails, the UCS values are used unchanged.
void ToWorld(const double ucs[3], double world[3]) {
  if (!UcsToWorld(ucs, world))
    for (int i = 0; i < 3; ++i) world[i] = ucs[i];
}

// Base point and cursor in world coordinates: "move from the base" and "move to" matrices.
void MoveFrom(const double worldBase[3], Matrix4 m) { TranslationMatrix(-worldBase[0], -worldBase[1], -worldBase[2], m); }
void MoveTo(const double world[3], Matrix4 m) { TranslationMatrix(world[0], world[1], world[2], m); }

// The exchange entry: at most 8 characters, empty when missing.
HostString ExchangeText() {
  HostString text;
  // A failed read leaves an empty text, which counts as no request.
  if (!ReadProductConfig(HostFromUtf8("exch_data"), 9, text)) text.clear();
  return text;
}

// Only the On state asks; Off and BoxLeft never do.
bool ExchangeRequested() { return Drag.exchangeCheck == Exchange::On && !ExchangeText().empty(); }

// Filters a copy of the cursor point, so the host's point stays as given.
void Filtered(const double point[3], double out[3]) {
  double in[3] = {point[0], point[1], point[2]};
  DragPointFilter(in, out);
}

// Returning RTERROR ends the drag; dragm answers the exchange text when the status is RTREJ.
int MoveDragProc(const double point[3], double matrix[4][4]) {
  if (ExchangeRequested()) return RTERROR;
  double f[3], fW[3], bW[3];
  Filtered(point, f);
  ToWorld(f, fW);
  ToWorld(Drag.basePoint, bW);
  double to[4][4], from[4][4];
  MoveTo(fW, to);
  MoveFrom(bW, from);
  // to × from is a translation by cursor minus base: base (1,1,0) and cursor (4,5,0) move the set
  // by (3,4,0).
  MatrixMultiply(to, from, matrix);
  return RTNORM;
}

// Half the side of the box around the centre: two pixels and one drawing unit.
double BoxHalfSide() {
  double size = 0, screen[3];
  if (!ReadNumberVar("VIEWSIZE", size) || !ReadPointVar("SCREENSIZE", screen) || screen[1] == 0) return 1;
  // With VIEWSIZE 100 and a screen 500 pixels high: 100 / 500 * 2 + 1 = 1.4 units. If either
  // variable is missing, 1 is used.
  return size / screen[1] * 2 + 1;
}

// This callback uses the raw cursor point; no filter and no rubber line are applied.
int MoveRotateDragProc(const double point[3], double matrix[4][4]) {
  if (ExchangeRequested()) return RTERROR;
  const double h = BoxHalfSide();
  double pW[3], bW[3], to[4][4], turn[4][4], from[4][4];
  ToWorld(point, pW);
  ToWorld(Drag.basePoint, bW);
  MoveTo(pW, to);
  RotationMatrix(std::cos(Drag.fixedRotation), std::sin(Drag.fixedRotation), turn);
  MoveFrom(bW, from);
  // The set is turned about the base by the fixed angle, then its base is moved to the cursor.
  MatrixProduct(to, turn, from, matrix);
  const double* c = Drag.boxCentre;
  // The test uses strict bounds on UCS x and y around Drag.boxCentre.
  const bool inside = c[0] - h < point[0] && point[0] < c[0] + h && c[1] - h < point[1] && point[1] < c[1] + h;
  // dragm1 sets leftClick, so the first sample passes even outside the box; clearing it makes
  // every later sample checked.
  if (inside || InputState.leftClick) {
    InputState.leftClick = false;
    return RTNORM;
  }
  // On leaving the box, the state becomes BoxLeft and the exit point goes into boxCentre. dragm1
  // answers that point as (1 point).
  Drag.exchangeCheck = Exchange::BoxLeft;
  for (int i = 0; i < 3; ++i) Drag.boxCentre[i] = point[i];
  return RTERROR;
}

int ScaleDragProc(const double point[3], double matrix[4][4]) {
  double f[3], fW[3], bW[3];
  Filtered(point, f);
  ToWorld(f, fW);
  ToWorld(Drag.basePoint, bW);
  // The factor is the world distance divided by 1000: a cursor 500 units from the base scales by
  // 0.5.
  const double s = PlaneDistance({fW[0], fW[1], fW[2]}, {bW[0], bW[1], bW[2]}) * 0.001;
  // On the base the scale would be 0 and the matrix singular: the set stays as last shown.
  if (s != 0) {
    double to[4][4], scale[4][4], from[4][4];
    MoveTo(bW, to);
    ScaleMatrix(s, scale);
    MoveFrom(bW, from);
    MatrixProduct(to, scale, from, lastScale);
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) matrix[r][c] = lastScale[r][c];
  return RTNORM;
}

int RotateDragProc(const double point[3], double matrix[4][4]) {
  double f[3], bW[3];
  Filtered(point, f);
  ToWorld(Drag.basePoint, bW);
  // The direction from the UCS base to the filtered point becomes cos and sin. A cursor on the
  // base gives the identity turn.
  const double dx = f[0] - Drag.basePoint[0], dy = f[1] - Drag.basePoint[1];
  const double length = std::hypot(dx, dy);
  double to[4][4], turn[4][4], from[4][4];
  MoveTo(bW, to);
  RotationMatrix(length == 0 ? 1 : dx / length, length == 0 ? 0 : dy / length, turn);
  MoveFrom(bW, from);
  MatrixProduct(to, turn, from, matrix);
  return RTNORM;
}

// The ACADVER 17.2 host shows a dragged set only after an entity of the drawing
// was modified: hand it the first entity that takes an unchanged modification.
void TouchEntitiesBeforeDrag() {
  if (!HostIs172) return;
  AdsName entity;
  // Walks the drawing from its first entity. Each entmod gets only the -1 group, so nothing is
  // changed.
  for (int found = acdbEntNext(nullptr, entity); found == RTNORM; found = acdbEntNext(&entity, entity)) {
    ResBuf item;
    item.type = -1;
    item.value.name = entity;
    if (acdbEntMod(&item) == RTNORM) return;
  }
}

// The leading arguments every drag takes: an optional prompt, the set and the base.
struct DragArguments {
  HostString prompt;
  AdsName set;
  double base[3] = {0, 0, 0};
};

bool ReadDragArguments(ArgReader& in, DragArguments& a) {
  in.String(a.prompt);
  // The prompt may be absent. The set and base are required, or the drag answers nil.
  return in.Name(a.set, RTPICKS) && in.Point(a.base);
}

void StartAt(const double base[3]) {
  // rubberLineEnd starts at the base. The filter's first erase therefore draws a zero-length line
  // there, and EndRubberLine removes it.
  for (int i = 0; i < 3; ++i) Drag.basePoint[i] = Drag.rubberLineEnd[i] = base[i];
}

int AnswerInputText() {
  HostString text;
  if (acedGetInput(text) != RTNORM) return acedRetNil();
  return acedRetStr(text);
}

// Removes the last rubber line (and the zero-length one at the base) and gives
// COORDS back.
void EndRubberLine(short coords, bool hadCoords) {
  if (Drag.rubberLineOn) {
    acedGrDraw(Drag.basePoint, Drag.basePoint, -1, 0);
    acedGrDraw(Drag.basePoint, Drag.rubberLineEnd, -1, 0);
  }
  if (hadCoords) SetShortVar("COORDS", coords);
}

// drags and dragr: the cursor's distance or direction from the base.
int MeasureDrag(const ResBuf* args, DragSampleFunction sample, bool scale) {
  // drags and dragr always filter and show the rubber line.
  Drag.filterOn = Drag.rubberLineOn = true;
  ArgReader in(args);
  DragArguments a;
  if (!ReadDragArguments(in, a)) return acedRetNil();
  StartAt(a.base);
  SetPointVar2d("LASTPOINT", a.base);
  short coords = 0;
  const bool hadCoords = ReadShortVar("COORDS", coords);
  // COORDS 0 makes the filter write distance<angle text during the drag.
  SetShortVar("COORDS", 0);
  InputState.enterFlag = false;
  // Identity, so a first sample on the base shows the set unscaled.
  MatrixIdentity(lastScale);
  TouchEntitiesBeforeDrag();
  double final[3];
  const int status = acedDragGen(a.set, a.prompt, kDragCursorNormal, sample, final);
  if (status == RTSTR || status == RTKWORD) {
    AnswerInputText();
  } else if (status == RTNORM) {
    double f[3];
    // The final point goes through the same filter as the samples, so the answer matches what was
    // shown.
    DragPointFilter(final, f);
    const Point3 base{a.base[0], a.base[1], a.base[2]}, to{f[0], f[1], f[2]};
    // The scale is distance / 1000, so 2000 units gives 2.0. The rotation is the UCS angle from
    // the base to the point.
    acedRetReal(scale ? PlaneDistance(to, base) / 1000 : acutAngle(a.base, f));
  } else {
    acedRetNil();
  }
  EndRubberLine(coords, hadCoords);
  // The LISP result was set above; only the status is returned.
  return RTNORM;
}

}  // namespace

int dragm(const ResBuf* args) {
  Drag.filterOn = Drag.rubberLineOn = true;
  Drag.exchangeCheck = Exchange::Off;
  ArgReader in(args);
  DragArguments a;
  if (!ReadDragArguments(in, a)) return acedRetNil();
  // A nil third argument turns filter and rubber line off. An integer turns the exchange check on,
  // and 1 also turns both off.
  if (in.Type(RTNIL)) {
    Drag.filterOn = Drag.rubberLineOn = false;
  } else if (in.Current() && in.Current()->type == RTSHORT) {
    Drag.exchangeCheck = Exchange::On;
    if (in.Current()->value.integer == 1) Drag.filterOn = Drag.rubberLineOn = false;
  }
  StartAt(a.base);
  SetPointVar2d("LASTPOINT", a.base);
  short coords = 0;
  const bool hadCoords = ReadShortVar("COORDS", coords);
  // COORDS is 0 when the filter writes coordinate text, 1 otherwise.
  SetShortVar("COORDS", Drag.rubberLineOn ? 0 : 1);
  InputState.enterFlag = false;
  TouchEntitiesBeforeDrag();
  double final[3];
  const int status = acedDragGen(a.set, a.prompt, kDragCursorNormal, MoveDragProc, final);
  if (status == RTNORM) {
    double f[3];
    DragPointFilter(final, f);
    acedRetPoint(f);
  } else if (status == RTSTR || status == RTKWORD) {
    AnswerInputText();
  } else if (status == RTREJ && ExchangeRequested()) {
    acedRetStr(ExchangeText());
  } else {
    acedRetNil();
  }
  EndRubberLine(coords, hadCoords);
  return RTNORM;
}

int dragm1(const ResBuf* args) {
  Drag.exchangeCheck = Exchange::Off;
  ArgReader in(args);
  DragArguments a;
  double centre[3], angle = 0;
  if (!ReadDragArguments(in, a) || !in.Point(centre) || !in.Real(angle)) return acedRetNil();
  // An optional integer 1 turns the exchange check on.
  if (short one = 0; in.Int(one) && one == 1) Drag.exchangeCheck = Exchange::On;
  Drag.fixedRotation = angle;
  StartAt(a.base);
  for (int i = 0; i < 3; ++i) Drag.boxCentre[i] = centre[i];
  // This lets the first sample pass the box test.
  InputState.leftClick = true;
  TouchEntitiesBeforeDrag();
  double final[3];
  const int status = acedDragGen(a.set, a.prompt, kDragCursorNormal, MoveRotateDragProc, final);
  // The final point is answered as given; no filter runs for dragm1.
  if (status == RTNORM) return acedRetPoint(final);
  if (status == RTSTR || status == RTKWORD) return AnswerInputText();
  if (status == RTREJ && ExchangeRequested()) return acedRetStr(ExchangeText());
  // The cursor left the box: the answer is (1 (x y)).
  if (status == RTREJ && Drag.exchangeCheck == Exchange::BoxLeft) {
    const double left[3] = {Drag.boxCentre[0], Drag.boxCentre[1], 0};
    ChainBuilder answer;
    answer.AddInt(1);
    answer.AddPoint(left, RTPOINT);
    return acedRetList(answer.Head());
  }
  return acedRetNil();
}

int drags(const ResBuf* args) { return MeasureDrag(args, ScaleDragProc, true); }

int dragr(const ResBuf* args) { return MeasureDrag(args, RotateDragProc, false); }

int xformss(const ResBuf* args) {
  ArgReader in(args);
  AdsName set;
  double p1[3], p2[3];
  if (!in.Name(set, RTPICKS) || !in.Point(p1) || !in.Point(p2)) return acedRetNil();
  double move[4][4];
  // p1 (0,0,0) and p2 (5,2,0) move the set by (5,2,0). The call always answers nil.
  TranslationMatrix(p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2], move);
  acedXformSS(set, move);
  return acedRetNil();
}
