#include "platform/host/database/entity_hits.h"

#include <algorithm>
#include <string>

#include "platform/drawing/drawing_edits.h"
#include "platform/host/database/entity_extents.h"
#include "platform/host/database/entity_shapes.h"

namespace db {
namespace {

bool Meets(Database& db, const Object& o, const Placement& placement, const DisplayBox& box, BlockPath& path,
           Hit* hit);

// Whether the block's box, placed as given, meets the display box.
bool BlockBoxMeets(Database& db, std::string_view block, const Placement& placement, const DisplayBox& box,
                   BlockPath& path) {
  AcDbExtents local;
  if (!AddBlockExtents(db, block, local, path, Reach::Pick) || !local.valid) return false;
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  for (int corner = 0; corner < 8; ++corner) {
    const Point3 shown = box.view.Apply(placement.Apply(Corner(local, corner)));
    lo[0] = std::min(lo[0], shown.x);
    lo[1] = std::min(lo[1], shown.y);
    hi[0] = std::max(hi[0], shown.x);
    hi[1] = std::max(hi[1], shown.y);
  }
  return lo[0] <= box.hi[0] && hi[0] >= box.lo[0] && lo[1] <= box.hi[1] && hi[1] >= box.lo[1];
}

// The attributes first, as they are drawn over the block; then the block's
// entities, the last drawn first.
bool ReferenceMeets(Database& db, const Object& reference, const Placement& placement, const DisplayBox& box,
                    BlockPath& path, Hit* hit) {
  for (const Object* attribute : ReferenceAttributes(db, reference))
    if (Meets(db, *attribute, placement, box, path, hit)) return true;
  const std::string block = GroupText(reference.groups, 2);
  const Placement inner = placement.After(ReferencePlacement(db, reference));
  std::vector<Object*> entities;
  if (!BlockBoxMeets(db, block, inner, box, path) || !BlockEntities(db, block, entities) || !path.Enter(block))
    return false;
  bool met = false;
  for (auto it = entities.rbegin(); it != entities.rend() && !met; ++it) met = Meets(db, **it, inner, box, path, hit);
  path.Leave();
  if (met && hit) hit->containers.push_back(&reference);
  return met;
}

bool Meets(Database& db, const Object& o, const Placement& placement, const DisplayBox& box, BlockPath& path,
           Hit* hit) {
  if (IsBlockReference(o)) return ReferenceMeets(db, o, placement, box, path, hit);
  if (!ShapeMeetsDisplayBox(db, o, box, placement)) return false;
  if (hit) hit->entity = &o;
  return true;
}

}  // namespace

bool EntityMeetsDisplayBox(Database& db, const Object& object, const DisplayBox& box, const Placement& placement,
                           Hit* hit) {
  BlockPath path;
  return Meets(db, object, placement, box, path, hit);
}

}  // namespace db
