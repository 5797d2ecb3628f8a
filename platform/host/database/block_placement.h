#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drawing/database.h"

// How a block reference places the entities of its block in the world: an
// INSERT by its insertion point, scale factors, rotation and own system, an
// ACAD_TABLE by its insertion point and direction; a DIMENSION draws its block
// where the block is defined.
namespace db {

// Blocks may reference blocks; references are followed this deep and no deeper,
// so a hostile nesting cannot exhaust the stack.
inline constexpr int kMaxBlockNesting = 16;

// INSERT, DIMENSION and ACAD_TABLE draw the entities of a block (group 2).
bool IsBlockReference(const Object& o);

// The blocks whose entities are being followed, outermost first. A block reached
// again on its own path (block A holding a reference of A, or A -> B -> A) is
// drawn as empty there, so every walk through references ends.
class BlockPath {
 public:
  // Takes the block onto the path; false when it is on it already, or the path is
  // kMaxBlockNesting deep.
  bool Enter(std::string_view block);
  void Leave() { blocks_.pop_back(); }
  std::size_t Depth() const { return blocks_.size(); }
  // Refusals of Enter so far: a walk through a block that met none drew the
  // block whole, as it is drawn from any path that leaves room for its levels.
  int Refusals() const { return refusals_; }
  // The deepest the path has reached; a walk that takes a block's measure from
  // earlier counts the levels that measure went down as reached.
  std::size_t Deepest() const { return deepest_; }
  void Reach(std::size_t depth) { deepest_ = std::max(deepest_, depth); }
  // Measures anew from the present depth.
  void Restart() { deepest_ = blocks_.size(); }

 private:
  std::vector<std::string> blocks_;
  int refusals_ = 0;
  std::size_t deepest_ = 0;
};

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

// A point (or with displacement a direction) of the entity's own coordinate system
// in the world.
Point3 FromOwnSystem(Database& db, const Object& entity, const Point3& p, bool displacement = false);
// The map of the entity's own coordinate system into the world.
Placement OwnSystem(Database& db, const Object& entity);

}  // namespace db
