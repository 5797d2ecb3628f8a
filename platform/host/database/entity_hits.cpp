/*
 * Tests whether a box on the screen meets an entity and, for a block reference, its attributes and
 * the entities of its block, blocks within blocks included. Meets is the one recursive step: a
 * reference goes to ReferenceMeets, which tries its attributes, then checks the block's placed box
 * with BlockBoxMeets before entering the block, while any other entity is tested by its shape and
 * handed to visit. The Walk shared by one call carries the block path, which Enter and Leave keep
 * paired, and the stack of references being followed, which each Hit copies. The walk ends as soon
 * as visit returns true.
 */
#include "platform/host/database/entity_hits.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/drawing/drawing_edits.h"
#include "platform/host/database/entity_extents.h"
#include "platform/host/database/entity_shapes.h"
#include "platform/host/database/symbol_tables.h"

namespace db {
namespace {

// State shared by every step of one walk; db, box and visit are references, so the caller's
// objects must outlive it.
struct Walk {
  Database& db;
  const DisplayBox& box;
  const std::function<bool(const Hit&)>& visit;
  BlockPath path;
  std::vector<const Object*> holders;  // the references being followed, outermost first
};

// Declared ahead because ReferenceMeets and Meets call each other.
bool Meets(Walk& walk, const Object& o, const Placement& placement, std::optional<LayerShow> holder);

// Whether the block's box, placed as given, meets the display box.
bool BlockBoxMeets(Walk& walk, std::string_view block, const Placement& placement, LayerShow holder) {
  AcDbExtents local;
  if (!AddBlockExtents(walk.db, block, local, walk.path, Reach::Pick, holder) || !local.valid) return false;
  // Bounds start far out so the first projected corner sets both; the eight corners of the block's
  // box are taken through the placement and the view, and only x and y are compared.
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  for (int corner = 0; corner < 8; ++corner) {
    const Point3 shown = walk.box.view.Apply(placement.Apply(Corner(local, corner)));
    lo[0] = std::min(lo[0], shown.x);
    lo[1] = std::min(lo[1], shown.y);
    hi[0] = std::max(hi[0], shown.x);
    hi[1] = std::max(hi[1], shown.y);
  }
  // Edges that only touch count as meeting, since every comparison is inclusive.
  return lo[0] <= walk.box.hi[0] && hi[0] >= walk.box.lo[0] && lo[1] <= walk.box.hi[1] && hi[1] >= walk.box.lo[1];
}

// The attributes first, as they are drawn over the block; then the block's
// entities, the last drawn first. Both take the reference's state on layer 0.
bool ReferenceMeets(Walk& walk, const Object& reference, const Placement& placement, LayerShow state) {
  for (const Object* attribute : ReferenceAttributes(walk.db, reference))
    if (Meets(walk, *attribute, placement, state)) return true;
  const std::string block = GroupText(reference.groups, 2);
  const Placement inner = placement.After(ReferencePlacement(walk.db, reference));
  std::vector<Object*> entities;
  // The cheap box test comes first, so a block whose box misses the screen box is never listed or
  // entered; when Enter refuses, nothing was entered and no Leave is owed.
  if (!BlockBoxMeets(walk, block, inner, state) || !BlockEntities(walk.db, block, entities) || !walk.path.Enter(block))
    return false;
  // Pushed only while the block's entities are tested, so holders names exactly the references
  // entered above the entity being tested.
  walk.holders.push_back(&reference);
  bool stopped = false;
  for (auto it = entities.rbegin(); it != entities.rend() && !stopped; ++it) stopped = Meets(walk, **it, inner, state);
  walk.holders.pop_back();
  walk.path.Leave();
  return stopped;
}

// Whether the walk stopped at the object.
bool Meets(Walk& walk, const Object& o, const Placement& placement, std::optional<LayerShow> holder) {
  const LayerShow state = DrawnState(walk.db, o, holder);
  // A reference on a frozen layer hides everything it holds; any other state is passed down to its
  // contents.
  if (IsBlockReference(o)) return state != LayerShow::Frozen && ReferenceMeets(walk, o, placement, state);
  if (!Drawn(state, Reach::Pick) || !ShapeMeetsDisplayBox(walk.db, o, walk.box, placement)) return false;
  // holders runs outermost first, so it is copied in reverse to give the innermost reference
  // first.
  return walk.visit(Hit{&o, {walk.holders.rbegin(), walk.holders.rend()}, placement});
}

}  // namespace

void ForEachHit(Database& db, const Object& object, const DisplayBox& box,
                const std::function<bool(const Hit&)>& visit) {
  Walk walk{db, box, visit, {}, {}};
  Meets(walk, object, {}, std::nullopt);
}

bool EntityMeetsDisplayBox(Database& db, const Object& object, const DisplayBox& box, const Placement& placement,
                           Hit* hit) {
  // Returning true stops the walk at the first entity met, which is copied out when hit is given.
  const std::function<bool(const Hit&)> first = [&](const Hit& met) {
    if (hit) *hit = met;
    return true;
  };
  Walk walk{db, box, first, {}, {}};
  return Meets(walk, object, placement, std::nullopt);
}

}  // namespace db
