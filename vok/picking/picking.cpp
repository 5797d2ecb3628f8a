// The pick box, layer patterns and the selection of the entities of given layers
// near a point (pickss).
#include "vok/picking/picking.h"

#include "common/result_buffers.h"
#include "platform/host/database/selection.h"
#include "vok/picking/lisp_functions.h"
#include "vok/picking/pick_memory.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/coordinate_systems.h"
#include "vok/spine/entity_cursor.h"
#include "vok/spine/layer_codes.h"
#include "vok/spine/system_variables.h"

// Stays at the origin until some other code sets it; pickss never writes it.
double PreselectedPickPoint[3] = {0.0, 0.0, 0.0};

namespace {

// pickss's own set, apart from the cursor's slots: freed and refilled by every
// pickss without a slot.
AdsName ownSet;

// A default AdsName means "no set held"; ownSet starts this way and FreeSet leaves targets this
// way.
bool IsNull(const AdsName& name) { return name == AdsName{}; }

// Resetting after the free means a second FreeSet on the same target frees nothing.
void FreeSet(AdsName& set) {
  if (!IsNull(set)) acedSSFree(set);
  set = AdsName{};
}

}  // namespace

double UnitsPerPixel() {
  double screen[3];
  PointVar("SCREENSIZE", screen);
  // E.g. VIEWSIZE 500 over a 1000-pixel screen height gives 0.5; a zero height gives 0, not a
  // division.
  return screen[1] > 0 ? RealVar("VIEWSIZE") / screen[1] : 0;
}

void PickBoxAround(double half, const double centre[3], double lower[3], double upper[3]) {
  const double diagonal[3] = {half, half, 0};
  double v[3] = {half, half, 0};
  // Only the x and y of the transformed vector are used; the corners keep the centre's z.
  TransVector(diagonal, CoordinateSystem::Display, CoordinateSystem::Ucs, v);
  lower[0] = centre[0] - v[0];
  lower[1] = centre[1] - v[1];
  upper[0] = centre[0] + v[0];
  upper[1] = centre[1] + v[1];
  lower[2] = upper[2] = centre[2];
}

HostString LayerPattern(const HostString* layerTemplate) {
  return layerTemplate ? ExpandLayerCodes(*layerTemplate, nullptr, 0) : HostFromUtf8("*");
}

int SelectAround(double half, const double centre[3], const ResBuf* filter, AdsName& set) {
  double lower[3], upper[3];
  PickBoxAround(half, centre, lower, upper);
  return acedSSGet(HostFromUtf8("C"), lower, upper, filter, set);
}

int pickss(const ResBuf* args) {
  ArgReader in(args);
  double point[3];
  if (!in.Point(point)) return acedRetNil();
  double half = 0;
  // A missing or zero half size leaves half at 0, so the default below is used.
  if (IsNumberItem(in.Current()) && NumberOf(in.Current()) != 0) in.Real(half);
  HostString layerTemplate;
  bool hasTemplate = in.String(layerTemplate);
  // Slots are 16-bit integers only, taken unsigned so a negative one is too large.
  const ResBuf* slotItem = in.Current();
  int slot = in.Type(RTSHORT) ? static_cast<unsigned short>(slotItem->value.integer) : 0;
  bool asItStands = in.Type(RTT);

  // Recorded before any check, so even an out-of-range slot or an empty pick moves the last pick
  // point.
  for (int i = 0; i < 3; ++i) LastPickPoint[i] = point[i];
  if (slot >= EntityCursor::kSlots) return acedRetNil();
  if (half == 0) {
    double viewSize = RealVar("VIEWSIZE");
    // E.g. VIEWSIZE 400 gives a half size of 2; from 10000 up it is fixed at 50.
    half = viewSize < 10000 ? viewSize / 200 : 50;
  }
  // With T the template is the pattern verbatim; otherwise it is expanded, or "*" when there is
  // none.
  HostString pattern = hasTemplate && asItStands ? layerTemplate : LayerPattern(hasTemplate ? &layerTemplate : nullptr);

  const short pickStyle = ShortVar("PICKSTYLE");
  SetShortVar("PICKSTYLE", 0);  // groups are not selected as a whole
  EntityCursor& cursor = TheEntityCursor();
  AdsName& target = slot == 0 ? ownSet : cursor.slots[slot];
  // The old set is freed first, so a failed selection leaves the target empty rather than stale.
  FreeSet(target);
  ResBuf* filter = acutBuildList({{8, pattern}});
  AdsName set;
  int status = SelectAround(half, point, filter, set);
  acutRelRb(filter);
  SetShortVar("PICKSTYLE", pickStyle);
  if (status != RTNORM) return acedRetNil();
  if (slot == 0) ownSet = set;
  else StoreSlot(slot, set);
  return acedRetName(set, RTPICKS);
}
