#pragma once

#include <string_view>

#include "platform/drawing/database.h"
#include "platform/host/database/block_placement.h"
#include "platform/host/database/extents.h"

// The box of what the host draws of an entity, as picks, crossing selections and
// extents see it.
namespace db {

// Adds the entity's box in world coordinates: its pieces (a text by its box), the
// points of a type without pieces, or a reference's block as the reference places
// it. False when it adds nothing.
bool AddEntityExtents(Database& db, const Object& entity, AcDbExtents& extents, BlockPath& path);
// Adds the box of the block's entities in the block's own coordinates; a block on
// the path adds nothing. False for a missing block.
bool AddBlockExtents(Database& db, std::string_view block, AcDbExtents& extents, BlockPath& path);
// One of the eight corners of a box: bits 0, 1 and 2 of the number take x, y and z
// at their maximum.
Point3 Corner(const AcDbExtents& box, int corner);

}  // namespace db
