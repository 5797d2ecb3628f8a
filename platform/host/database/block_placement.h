#pragma once

#include "platform/drawing/database.h"

// How a block reference places the entities of its block in the world: an
// INSERT by its insertion point, scale factors, rotation and own system; a
// DIMENSION draws its block where the block is defined.
namespace db {

// Blocks may reference blocks; a drawing whose blocks reference each other in a
// ring is followed this deep and no deeper.
inline constexpr int kMaxBlockNesting = 16;

struct Placement {
  Point3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};  // where the block's unit axes go
  Point3 origin;                              // where the block's origin goes

  Point3 Apply(const Point3& p) const;
  // A displacement of the block in the world.
  Point3 Turn(const Point3& p) const;
  // A point of inner's block placed by inner and then by this placement.
  Placement After(const Placement& inner) const;
};

Placement ReferencePlacement(Database& db, const Object& reference);

}  // namespace db
