/*
 * Implements grread1, which tracks the cursor by dragging a temporary POINT entity in a one-entity
 * set and answers in the style of grread. A pick gives (3 point), a move gives (5 point), typed
 * text or a keyword gives (2 text), and anything else gives nil. The sample callback filters the
 * point when a base was given, records it, and ends the drag with RTERROR on the first move after
 * arming, so a call returns after one cursor movement. The point is erased after each call and
 * brought back by the next through entdel, whose name Drag.trackPoint keeps. Typed keys collected
 * in InputState are turned into text.
 */
#include <array>
#include <string>

#include "platform/host/database/entities.h"
#include "platform/host/database/selection.h"
#include "platform/host/input/drag.h"
#include "platform/host/input/point_input.h"
#include "vok/drags/drag_point_filter.h"
#include "vok/drags/drag_state.h"
#include "vok/drags/lisp_functions.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/editor/editor_input_state.h"
#include "vok/spine/system_variables.h"

namespace {

// An all-zero name means no point has been made.
bool HasTrackPoint() { return Drag.trackPoint != AdsName{}; }

// The character a collected key code stands for in typed text; 0 for a key
// without one (navigation keys, the input-method key 0xE5).
char TypedCharacter(unsigned char key) {
  // Digits and letters map to themselves. Keypad codes 0x60 to 0x69 give digits, so 0x63 gives
  // '3'.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return static_cast<char>(key);
  if (key >= 0x60 && key <= 0x69) return static_cast<char>('0' + key - 0x60);
  switch (key) {
    case 0x6A: return '*';
    case 0x6B: return '+';
    case 0x6C: return ',';
    case 0x6D: case 0xBD: return '-';
    case 0x6E: case 0xBE: return '.';
    case 0x6F: return '/';
    case 0xDE: return '\'';
    default: return 0;
  }
}

HostString TypedText() {
  std::string text;
  for (unsigned char key : InputState.typedKeys) {
    // A zero code ends the collected keys; keys without a character are dropped.
    if (key == 0) break;
    if (char c = TypedCharacter(key)) text += c;
  }
  return HostFromUtf8(text);
}

// The temporary point in a new set: the one the last call erased, brought back,
// or a new one. false when no set could be made.
bool TrackPointSet(AdsName& set) {
  // entdel on the erased point brings it back. If it cannot join the set, it is erased again and a
  // new point is made.
  if (HasTrackPoint() && acdbEntDel(Drag.trackPoint) == RTNORM) {
    if (acedSSAdd(&Drag.trackPoint, nullptr, set) == RTNORM) return true;
    acdbEntDel(Drag.trackPoint);
  }
  // The new point is built at the origin.
  ResBuf* point = acutBuildList({{0, HostFromUtf8("POINT")}, {10, std::array<double, 3>{0, 0, 0}}});
  const bool made = acdbEntMake(point) == RTNORM;
  acutRelRb(point);
  // The new point's name is taken from entlast.
  if (!made || acdbEntLast(Drag.trackPoint) != RTNORM) {
    Drag.trackPoint = AdsName{};
    return false;
  }
  if (acedSSAdd(&Drag.trackPoint, nullptr, set) == RTNORM) return true;
  acdbEntDel(Drag.trackPoint);  // kept erased, to be brought back by the next call
  return false;
}

int TrackPointDragProc(const double point[3], double[4][4]) {
  double p[3] = {point[0], point[1], point[2]};
  // Filtering happens in place and only when grread1 got a base.
  if (Drag.filterOn) DragPointFilter(p, p);
  // While keys are being typed, nothing is recorded and the drag goes on.
  if (InputState.typedKeyCount != 0) return RTNORM;
  Drag.cursorPoint[0] = p[0];
  Drag.cursorPoint[1] = p[1];
  // The first sample only arms. A later sample at a point other than lastMotion stores it, disarms
  // and ends the drag; a repeat of lastMotion keeps dragging.
  if (Drag.armed && (p[0] != Drag.lastMotion[0] || p[1] != Drag.lastMotion[1])) {
    Drag.lastMotion[0] = p[0];
    Drag.lastMotion[1] = p[1];
    Drag.armed = false;
    return RTERROR;
  }
  Drag.armed = true;
  return RTNORM;
}

int AnswerPoint(short type) {
  const double p[3] = {Drag.cursorPoint[0], Drag.cursorPoint[1], 0};
  ChainBuilder answer;
  answer.AddInt(type);
  answer.AddPoint(p, RTPOINT);
  return acedRetList(answer.Head());
}

int AnswerText(HostStringView text) {
  ChainBuilder answer;
  answer.AddInt(2);
  answer.AddString(text);
  return acedRetList(answer.Head());
}

}  // namespace

int grread1(const ResBuf* args) {
  // Without arguments grread1 answers nil.
  if (!args) return acedRetNil();
  double base[3] = {0, 0, 0};
  // The base is optional; only a given base turns the filter on.
  const bool hasBase = ArgReader(args).Point(base);
  AdsName set;
  if (!TrackPointSet(set)) return acedRetNil();
  Drag.rubberLineOn = false;
  Drag.filterOn = hasBase;
  InputState.enterFlag = InputState.leftClick = InputState.rightClick = false;
  Drag.armed = false;
  for (int i = 0; i < 3; ++i) Drag.basePoint[i] = base[i];
  if (hasBase) SetPointVar2d("LASTPOINT", base);
  ResBuf zero;
  zero.type = RTSHORT;
  zero.value.integer = 0;
  // polar_colr starts at 0; polar tracking sets it to 1.
  acedPutSym(HostFromUtf8("polar_colr"), &zero);
  double picked[3];
  const int status = acedDragGen(set, HostString(), kDragCursorNormal, TrackPointDragProc, picked);
  // The set is freed and the point erased after every drag; the next call brings the point back.
  acedSSFree(set);
  acdbEntDel(Drag.trackPoint);
  const bool typed = InputState.typedKeys[0] != 0;
  switch (status) {
    case RTNORM: return AnswerPoint(3);
    case RTNONE:
      // An empty Enter gives (2 text) only after a right click with typed keys. Zeroing the first
      // key empties the buffer.
      if (!InputState.rightClick || !typed) return acedRetNil();
      {
        const HostString text = TypedText();
        InputState.typedKeys[0] = 0;
        return AnswerText(text);
      }
    case RTKWORD: {
      HostString text;
      acedGetInput(text);
      return AnswerText(text);
    }
    case RTREJ:
      // RTREJ while still armed did not come from a cursor move, so the answer is nil.
      if (Drag.armed) return acedRetNil();
      // Enter, a left click, or a right click with typed keys answers 3; a plain move answers 5.
      return AnswerPoint(InputState.enterFlag || InputState.leftClick || (InputState.rightClick && typed) ? 3 : 5);
    default: return acedRetNil();
  }
}
