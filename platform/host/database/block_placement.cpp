/*
 * Works out how a block reference maps its block's entities into the world. A Placement is a
 * linear map, made of where the three unit axes go plus an origin. One is built for each
 * reference, and After composes them for nested references. BlockPath guards a walk through nested
 * blocks against cycles and excessive depth. FromOwnSystem calls acedTrans with the entity's name
 * as the source system and world code 0 as the target.
 */
#include "platform/host/database/block_placement.h"

#include <cmath>

#include "platform/host/database/drawings.h"
#include "platform/host/database/symbol_tables.h"
#include "platform/host/database/transforms.h"

namespace db {
namespace {

Point3 Scaled(const Point3& p, double k) { return {p.x * k, p.y * k, p.z * k}; }
Point3 Sum(const Point3& a, const Point3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

}  // namespace

bool IsBlockReference(const Object& o) {
  const std::string type = o.Type();
  return type == "INSERT" || type == "DIMENSION" || type == "ACAD_TABLE";
}

bool BlockPath::Enter(std::string_view block) {
  // Blocks are compared without regard to case, so "a" and "A" count as the same block on the
  // path; each refusal is counted.
  const bool refused = blocks_.size() >= static_cast<std::size_t>(kMaxBlockNesting) ||
                       std::any_of(blocks_.begin(), blocks_.end(),
                                   [&](const std::string& on) { return SameNameNoCase(on, block); });
  if (refused) {
    ++refusals_;
    return false;
  }
  blocks_.emplace_back(block);
  // Deepest keeps the maximum depth ever reached, even after Leave.
  Reach(blocks_.size());
  return true;
}

// With displacement set, acedTrans ignores the system's origin. If the call fails, out still holds
// p, so the point comes back unchanged.
Point3 FromOwnSystem(Database& db, const Object& entity, const Point3& p, bool displacement) {
  ResBuf own, world;
  own.type = RTENAME;
  own.value.name = NameOf(db, entity);
  world.type = RTSHORT;
  world.value.integer = 0;
  const double in[3] = {p.x, p.y, p.z};
  double out[3] = {p.x, p.y, p.z};
  acedTrans(in, &own, &world, displacement ? 1 : 0, out);
  return {out[0], out[1], out[2]};
}

// The axes are mapped as displacements and the origin as a point, so Apply reproduces
// FromOwnSystem for any point.
Placement OwnSystem(Database& db, const Object& entity) {
  Placement own;
  own.x = FromOwnSystem(db, entity, {1, 0, 0}, true);
  own.y = FromOwnSystem(db, entity, {0, 1, 0}, true);
  own.z = FromOwnSystem(db, entity, {0, 0, 1}, true);
  own.origin = FromOwnSystem(db, entity, {0, 0, 0});
  return own;
}

Point3 Placement::Turn(const Point3& p) const { return Sum(Scaled(x, p.x), Sum(Scaled(y, p.y), Scaled(z, p.z))); }

Point3 Placement::Apply(const Point3& p) const { return Sum(origin, Turn(p)); }

// inner is applied first. If inner's origin is (1,0,0) and this placement doubles lengths and has
// origin (5,0,0), the combined origin is 5 + 2·1 = (7,0,0).
Placement Placement::After(const Placement& inner) const {
  Placement both;
  both.x = Turn(inner.x);
  both.y = Turn(inner.y);
  both.z = Turn(inner.z);
  both.origin = Apply(inner.origin);
  return both;
}

Placement ReferencePlacement(Database& db, const Object& reference) {
  Placement placement;
  const std::string type = reference.Type();
  // A DIMENSION keeps the identity placement, so its block is drawn at the coordinates where the
  // block is defined.
  if (type == "DIMENSION") return placement;
  Point3 base;
  // When no block header is found, base keeps its default value.
  if (const Object* header = FindBlock(db, GroupText(reference.groups, 2))) base = GroupPoint(header->groups, 10);
  if (type == "ACAD_TABLE") {
    // A table is drawn at full size along its direction (11, in the world); its
    // 41 and 42 are cell margins, not scales.
    const Point3 z = FromOwnSystem(db, reference, {0, 0, 1}, true);
    const Point3 along = GroupPoint(reference.groups, 11);
    // A zero or non-finite direction length falls back to the own system's x axis.
    const double length = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
    placement.x = std::isfinite(length) && length > 0 ? Scaled(along, 1 / length)
                                                      : FromOwnSystem(db, reference, {1, 0, 0}, true);
    // y is the cross product z × x, so the three axes form a right-handed frame with x along the
    // table's direction.
    placement.y = {z.y * placement.x.z - z.z * placement.x.y, z.z * placement.x.x - z.x * placement.x.z,
                   z.x * placement.x.y - z.y * placement.x.x};
    placement.z = z;
  } else {
    const double sx = GroupReal(reference.groups, 41, 1), sy = GroupReal(reference.groups, 42, 1),
                 sz = GroupReal(reference.groups, 43, 1);
    // Group 50 is in degrees; the scaled, rotated axes are built in the reference's own system and
    // then mapped to the world.
    const double turn = GroupReal(reference.groups, 50, 0) * M_PI / 180;
    placement.x = FromOwnSystem(db, reference, {sx * std::cos(turn), sx * std::sin(turn), 0}, true);
    placement.y = FromOwnSystem(db, reference, {-sy * std::sin(turn), sy * std::cos(turn), 0}, true);
    placement.z = FromOwnSystem(db, reference, {0, 0, sz}, true);
  }
  // The block's base point lands on the insertion point.
  placement.origin =
      Sum(FromOwnSystem(db, reference, GroupPoint(reference.groups, 10)), Scaled(placement.Turn(base), -1));
  // Take base (2,0,0), x scale 3 and insertion point (10,0,0), with the own system equal to the
  // world. The origin is then 10 − 6 = 4 on x, and Apply(base) gives (10,0,0).
  return placement;
}

}  // namespace db
