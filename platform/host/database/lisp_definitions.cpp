// The drawing database's read-only view variables and its host-... functions for tests.
#include "platform/host/database/lisp_definitions.h"

#include "platform/host/host_control.h"
#include "platform/host/paths.h"
#include "platform/host/scripting/host_functions.h"
#include "platform/host/views/sysvars.h"

namespace {

// Walks i links down the argument list and returns nullptr when the list ends first, so a call
// with too few arguments yields nullptr rather than a stray item.
const ResBuf* Item(const ResBuf* args, int i) {
  while (args && i-- > 0) args = args->next;
  return args;
}

// Accepts either a 2D or a 3D point item; a missing item or any other type gives nullptr.
const ResBuf* Point(const ResBuf* args, int i) {
  const ResBuf* item = Item(args, i);
  return item && (item->type == RTPOINT || item->type == RT3DPOINT) ? item : nullptr;
}

void DefineDrawingTestFunctions() {
  // (host-save-drawing path): writes the current drawing as a DXF file.
  DefineHostFunction(HostFromUtf8("host-save-drawing"), [](const ResBuf* args) -> ResBuf* {
    // A missing or non-string argument, or a failed save, returns nullptr, which the LISP side
    // sees as nil; success returns T.
    if (!args || args->type != RTSTR || !args->value.string) return nullptr;
    if (!HostSaveDrawing(HostNativePath(args->value.string))) return nullptr;
    return acutNewRb(RTT);
  });
  // (host-set-ucs origin xAxis yAxis), world coordinates.
  DefineHostFunction(HostFromUtf8("host-set-ucs"), [](const ResBuf* args) -> ResBuf* {
    const ResBuf* o = Point(args, 0);
    const ResBuf* x = Point(args, 1);
    const ResBuf* y = Point(args, 2);
    // All three points are required; if any is missing or is not a point, the UCS is left
    // unchanged and nil is returned.
    if (!o || !x || !y) return nullptr;
    HostSetUcs(o->value.point, x->value.point, y->value.point);
    return acutNewRb(RTT);
  });
}

}  // namespace

void DefineDrawingDatabase() {
  // One ResBuf is reused for every variable, so each step sets the type before the value it goes
  // with.
  ResBuf value;
  value.type = RTSHORT;
  value.value.integer = 1;
  HostDefineVar(HostFromUtf8("WORLDUCS"), value, true, true);
  value.type = RTREAL;
  value.value.real = 0;
  HostDefineVar(HostFromUtf8("VIEWTWIST"), value, true, true);
  value.type = RT3DPOINT;
  value.value.point[0] = value.value.point[1] = value.value.point[2] = 0;
  HostDefineVar(HostFromUtf8("TARGET"), value, true, true);
  // VIEWDIR keeps the zero x and y left from TARGET, giving (0 0 1); reordering these lines would
  // change that value.
  value.value.point[2] = 1;
  HostDefineVar(HostFromUtf8("VIEWDIR"), value, true, true);
  DefineDrawingTestFunctions();
  DefineRegionLispFunctions();
  DefinePickFirstFunction();
  DefineInputLispFunctions();
}
