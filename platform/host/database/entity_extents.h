#pragma once

#include <string_view>

#include "platform/drawing/database.h"
#include "platform/host/database/block_placement.h"
#include "platform/host/database/extents.h"

// The box of what the host draws of an entity, as extents and picks see it.
namespace db {

// Whom a box serves: extents, or picks, which look into a block only where its
// box meets them. Both measure each entity by the shape it is drawn with
// (entity_shapes.h) and keep their block boxes apart.
enum class Reach { Extents, Pick };

// Adds the entity's box in world coordinates; a block reference's takes in its
// attributes. False when it adds nothing.
bool AddEntityExtents(Database& db, const Object& entity, AcDbExtents& extents, BlockPath& path,
                      Reach reach = Reach::Extents);
// Adds the box of the block's entities in the block's own coordinates; a block on
// the path adds nothing. A block's box is measured once for each state of the
// drawing's definitions. "*Model_Space" adds the drawing's model-space entities,
// measured at each call. False for a missing block.
bool AddBlockExtents(Database& db, std::string_view block, AcDbExtents& extents, BlockPath& path,
                     Reach reach = Reach::Extents);
// One of the eight corners of a box: bits 0, 1 and 2 of the number take x, y and z
// at their maximum.
Point3 Corner(const AcDbExtents& box, int corner);

}  // namespace db
