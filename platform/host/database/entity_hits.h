#pragma once

#include <vector>

#include "platform/drawing/database.h"
#include "platform/host/database/block_placement.h"
#include "platform/host/database/entity_shapes.h"

// The hit test of the host's picks, crossing selections and snaps: whether a box
// on the screen meets what the host draws of an entity.
namespace db {

// The entity met, and the block references that hold it, innermost first.
struct Hit {
  const Object* entity = nullptr;
  std::vector<const Object*> containers;
};

// Whether the entity, placed as given, meets the box on the screen: by its
// pieces (a kind without any is never met), and a block reference wherever one
// of its attributes or an entity of its block does, blocks within blocks
// included. A block whose box misses is not looked into, so a test costs
// what lies under the box. hit, when given, receives the entity met: an attribute
// with the references holding its reference, an entity of a block with the
// references holding it.
bool EntityMeetsDisplayBox(Database& db, const Object& object, const DisplayBox& box, const Placement& placement = {},
                           Hit* hit = nullptr);

}  // namespace db
