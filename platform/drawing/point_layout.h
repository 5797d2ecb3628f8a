#pragma once

#include <cstddef>

#include "platform/drawing/groups.h"

// How many coordinates the drawing format gives each point of an entity a
// program makes: a point read from a file keeps the dimension it was read
// with, while one made through the host's calls, which always carry three
// coordinates, takes the form its entity's layout defines.
namespace db {

// The dimension, 2 or 3, of the point at the position in the entity's groups
// (its type group first).
int LaidOutDimension(const GroupList& entity, std::size_t at);
// Gives every point of a made entity its laid-out dimension.
void LayOutPoints(GroupList& entity);

}  // namespace db
