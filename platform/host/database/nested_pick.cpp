#include "platform/host/database/nested_pick.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/drawing/drawing_edits.h"
#include "platform/host/database/block_placement.h"
#include "platform/host/database/drawings.h"
#include "platform/host/database/entity_extents.h"
#include "platform/host/database/entity_shapes.h"

using namespace db;

namespace {

struct PickBox {
  double lo[2], hi[2];
};

// The entity found and the references that hold it, innermost first.
struct Found {
  const Object* entity = nullptr;
  std::vector<const Object*> containers;
};

bool PickIn(Database& db, const Object& o, const Placement& placement, const PickBox& box, BlockPath& path,
            Found& found);

// Whether the block's box, placed as given, meets the pick box on the screen.
bool BlockMeetsBox(Database& db, std::string_view block, const Placement& placement, const PickBox& box,
                   BlockPath& path) {
  AcDbExtents local;
  if (!AddBlockExtents(db, block, local, path, Reach::Pick) || !local.valid) return false;
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  for (int corner = 0; corner < 8; ++corner) {
    const Point3 shown = WorldToDisplay(placement.Apply(Corner(local, corner)));
    lo[0] = std::min(lo[0], shown.x);
    lo[1] = std::min(lo[1], shown.y);
    hi[0] = std::max(hi[0], shown.x);
    hi[1] = std::max(hi[1], shown.y);
  }
  return lo[0] <= box.hi[0] && hi[0] >= box.lo[0] && lo[1] <= box.hi[1] && hi[1] >= box.lo[1];
}

// The entities of a block, the last drawn first. Only a block whose box meets the
// pick box is looked into, so a pick costs what lies under it.
bool PickInBlock(Database& db, const Object& reference, const Placement& placement, const PickBox& box, BlockPath& path,
                 Found& found) {
  const std::string block = GroupText(reference.groups, 2);
  const Placement inner = placement.After(ReferencePlacement(db, reference));
  std::vector<Object*> entities;
  if (!BlockMeetsBox(db, block, inner, box, path) || !BlockEntities(db, block, entities) || !path.Enter(block))
    return false;
  bool picked = false;
  for (auto it = entities.rbegin(); it != entities.rend() && !picked; ++it)
    picked = PickIn(db, **it, inner, box, path, found);
  path.Leave();
  if (picked) found.containers.push_back(&reference);
  return picked;
}

bool PickIn(Database& db, const Object& o, const Placement& placement, const PickBox& box, BlockPath& path,
            Found& found) {
  if (IsBlockReference(o)) return PickInBlock(db, o, placement, box, path, found);
  if (!EntityMeetsDisplayBox(db, o, box.lo, box.hi, placement)) return false;
  found.entity = &o;
  return true;
}

// The attributes of a reference of the drawing, drawn over its block.
bool PickAttribute(Database& db, const Object& reference, const PickBox& box, Found& found) {
  for (const Object* o = NextEntity(db, &reference); o && o->owner == reference.handle; o = NextEntity(db, o))
    if (o->Type() == "ATTRIB" && EntityMeetsDisplayBox(db, *o, box.lo, box.hi)) {
      found.entity = o;
      return true;
    }
  return false;
}

bool PickInDrawing(Database& db, const PickBox& box, Found& found) {
  const std::vector<Object*>& entities = Entities(db);
  for (auto it = entities.rbegin(); it != entities.rend(); ++it) {
    const Object& o = **it;
    if (o.owner || o.erased) continue;
    if (o.Type() == "INSERT" && PickAttribute(db, o, box, found)) return true;
    BlockPath path;
    if (PickIn(db, o, Placement{}, box, path, found)) return true;
  }
  return false;
}

}  // namespace

int acedNEntSelP(const double point[3], AdsName& entity, ResBuf** containers) {
  if (containers) *containers = nullptr;
  Database* database = CurrentDatabase();
  PickBox box;
  Found found;
  if (!point || !database) return RTERROR;
  DisplayPickBox(point, box.lo, box.hi);
  if (!PickInDrawing(*database, box, found)) return RTERROR;
  entity = NameOf(*database, *found.entity);
  if (containers && !found.containers.empty()) {
    ChainBuilder chain;
    for (const Object* reference : found.containers) chain.AddName(NameOf(*database, *reference));
    *containers = chain.Release();
  }
  return RTNORM;
}
