// Point input with temporary object-snap modes (getspt, and what getinters takes
// from it), the user's running snaps applied to a point (osnap1), and the
// keyboard modifiers and last click (vk_down, mspick).
#include "vok/picking/snap_input.h"

#include "platform/host/database/object_snap.h"
#include "platform/host/desktop/message_filters.h"
#include "platform/host/input/point_input.h"
#include "vok/picking/lisp_functions.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/editor/editor_input_state.h"
#include "vok/spine/editor/feature_switches.h"
#include "vok/spine/object_snap_modes.h"
#include "vok/spine/system_variables.h"

namespace {

// Modes getspt adds to the user's: apparent intersection, intersection, centre,
// midpoint and end point.
constexpr short kPointModes = 2087;

}  // namespace

InputSnapModes::InputSnapModes(short modes) : helpers_(FeatureSwitches.snapHelpers) {
  if (helpers_) {
    saved_ = ShortVar("OSMODE");
    SetShortVar("OSMODE", modes);
  } else {
    restored_ = ChangeOsmode(-1, 0);
  }
}

InputSnapModes::~InputSnapModes() {
  if (helpers_) SetShortVar("OSMODE", saved_);
  else if (restored_ != -1) ChangeOsmode(-3, 0);
}

int AnswerKeyword() {
  HostString typed;
  return acedGetInput(typed) == RTNORM ? acedRetStr(typed) : acedRetNil();
}

int getspt(const ResBuf* args) {
  ArgReader in(args);
  double base[3];
  bool hasBase = in.Point(base);
  bool corner = in.Type(RTT);
  HostString prompt;
  if (!in.String(prompt)) return acedRetNil();
  short user = SavedOsmode != -1 ? SavedOsmode : ShortVar("OSMODE");
  InputSnapModes modes((user & OsmodeSuspended) ? kPointModes : static_cast<short>(kPointModes | user));
  double point[3];
  // A corner needs its base: without one the input asks for a plain point.
  int status = corner && hasBase ? acedGetCorner(base, prompt, point)
                                 : acedGetPoint(hasBase ? base : nullptr, prompt, point);
  if (status == RTKWORD) return AnswerKeyword();
  return status == RTNORM ? acedRetPoint(point) : acedRetNil();
}

int osnap1(const ResBuf* args) {
  ArgReader in(args);
  double point[3];
  if (!in.Point(point)) return acedRetNil();
  short mode = ShortVar("OSMODE");
  if (mode & OsmodeSuspended) return acedRetNil();
  static const char* const kWords[] = {"endp", "mid", "cen", "nod", "qua", "int", "ins", "per", "tan", "nea", "qui"};
  std::string list;
  for (int bit = 0; bit < 11; ++bit)
    if (mode & (1 << bit)) list += (list.empty() ? "" : ",") + std::string(kWords[bit]);
  double snapped[3];
  if (list.empty() || acedOsnap(point, HostFromUtf8(list), snapped) != RTNORM) return acedRetNil();
  return acedRetPoint(snapped);
}

int vk_down(const ResBuf*) {
  auto held = [](int key) { return (win::GetKeyState(key) & 0x80) != 0; };
  return acedRetInt((held(win::VK_SHIFT) ? 1 : 0) + (held(win::VK_CONTROL) ? 2 : 0) + (held(win::VK_MENU) ? 4 : 0));
}

int mspick(const ResBuf*) {
  int status = InputState.leftClick ? acedRetInt(1) : InputState.rightClick ? acedRetInt(2) : acedRetNil();
  InputState.leftClick = InputState.rightClick = false;
  InputState.typedKeys[0] = 0;  // the keys read as empty; their count stays
  return status;
}
