#include "platform/host/database/nested_pick.h"

#include <vector>

#include "platform/drawing/drawing_edits.h"
#include "platform/host/database/block_placement.h"
#include "platform/host/database/drawings.h"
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

bool IsReference(const Object& o) {
  const std::string type = o.Type();
  return type == "INSERT" || type == "DIMENSION";
}

bool PickIn(Database& db, const Object& o, const Placement& placement, const PickBox& box, int depth, Found& found);

// The entities of a block, the last drawn first.
bool PickInBlock(Database& db, const Object& reference, const Placement& placement, const PickBox& box, int depth,
                 Found& found) {
  std::vector<Object*> entities;
  if (depth >= kMaxBlockNesting || !BlockEntities(db, GroupText(reference.groups, 2), entities)) return false;
  const Placement inner = placement.After(ReferencePlacement(db, reference));
  for (auto it = entities.rbegin(); it != entities.rend(); ++it)
    if (PickIn(db, **it, inner, box, depth + 1, found)) {
      found.containers.push_back(&reference);
      return true;
    }
  return false;
}

bool PickIn(Database& db, const Object& o, const Placement& placement, const PickBox& box, int depth, Found& found) {
  if (IsReference(o)) return PickInBlock(db, o, placement, box, depth, found);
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
    if (PickIn(db, o, Placement{}, box, 0, found)) return true;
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
