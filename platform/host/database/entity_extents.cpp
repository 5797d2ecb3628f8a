#include <cmath>
#include <vector>

#include "platform/drawing/drawing_edits.h"
#include "platform/host/database/drawings.h"
#include "platform/host/database/entity_shapes.h"
#include "platform/host/database/extents.h"
#include "platform/host/database/symbol_tables.h"
#include "platform/host/database/transforms.h"

using namespace db;

namespace {

// Blocks may hold inserts of blocks; a drawing whose blocks insert each other
// in a ring stops here instead of recursing without end.
constexpr int kMaxNesting = 16;

void AddPoint(AcDbExtents& extents, const Point3& p) {
  const double at[3] = {p.x, p.y, p.z};
  extents.addPoint(at);
}

bool Extents(Database& db, const Object& o, AcDbExtents& extents, int depth);

bool AddBlock(Database& db, std::string_view name, AcDbExtents& extents, int depth) {
  std::vector<Object*> entities;
  if (!BlockEntities(db, name, entities)) return false;
  for (const Object* o : entities) Extents(db, *o, extents, depth + 1);
  return true;
}

double Real(const Object& o, int code, double fallback) {
  const Group* g = FindGroup(o.groups, code);
  return g ? g->AsReal().value_or(fallback) : fallback;
}

// The block's box, each of its corners placed by the insert: scaled, turned,
// moved to the insertion point and taken from the insert's own system to the world.
void AddInsert(Database& db, const Object& insert, AcDbExtents& extents, int depth) {
  AcDbExtents block;
  std::string name = GroupText(insert.groups, 2);
  if (!AddBlock(db, name, block, depth) || !block.valid) return;
  Point3 base;
  if (const Object* header = FindBlock(db, name))
    if (const Group* g = FindGroup(header->groups, 10)) base = g->AsPoint().value_or(base);
  Point3 at;
  if (const Group* g = FindGroup(insert.groups, 10)) at = g->AsPoint().value_or(at);
  const double scale[3] = {Real(insert, 41, 1), Real(insert, 42, 1), Real(insert, 43, 1)};
  double turn = Real(insert, 50, 0) * M_PI / 180;
  ResBuf own, world;
  own.type = RTENAME;
  own.value.name = NameOf(db, insert);
  world.type = RTSHORT;
  world.value.integer = 0;
  for (int corner = 0; corner < 8; ++corner) {
    double local[3];
    const double basePoint[3] = {base.x, base.y, base.z};
    for (int k = 0; k < 3; ++k)
      local[k] = ((corner >> k & 1) ? block.maxPoint[k] : block.minPoint[k]) - basePoint[k];
    double x = local[0] * scale[0], y = local[1] * scale[1];
    double placed[3] = {at.x + x * std::cos(turn) - y * std::sin(turn), at.y + x * std::sin(turn) + y * std::cos(turn),
                        at.z + local[2] * scale[2]};
    double out[3];
    if (acedTrans(placed, &own, &world, 0, out) == RTNORM) extents.addPoint(out);
  }
}

bool Extents(Database& db, const Object& o, AcDbExtents& extents, int depth) {
  if (depth > kMaxNesting) return false;
  std::string type = o.Type();
  if (type == "INSERT") {
    AcDbExtents placed;
    AddInsert(db, o, placed, depth);
    if (placed.valid) extents.addExt(placed);
    return placed.valid;
  }
  if (type != "LINE" && type != "ARC" && type != "CIRCLE" && type != "POINT" && type != "LWPOLYLINE" &&
      type != "POLYLINE")
    return false;
  bool any = false;
  for (const ShapePiece& piece : EntityShape(db, o)) {
    any = true;
    AddPoint(extents, piece.a);
    AddPoint(extents, piece.b);
    if (piece.kind != ShapePiece::Kind::Arc) continue;
    for (int k = 0; k < 4; ++k) {
      double angle = k * M_PI / 2;
      if (OnArc(piece, angle))
        AddPoint(extents, {piece.centre.x + piece.radius * std::cos(angle),
                           piece.centre.y + piece.radius * std::sin(angle), piece.centre.z});
    }
  }
  return any;
}

}  // namespace

void AcDbExtents::addPoint(const double point[3]) {
  for (int k = 0; k < 3; ++k) {
    if (!valid || point[k] < minPoint[k]) minPoint[k] = point[k];
    if (!valid || point[k] > maxPoint[k]) maxPoint[k] = point[k];
  }
  valid = true;
}

void AcDbExtents::addExt(const AcDbExtents& other) {
  if (!other.valid) return;
  addPoint(other.minPoint);
  addPoint(other.maxPoint);
}

int AcDbExtents::addBlockExt(HostStringView blockName) {
  Database* db = CurrentDatabase();
  if (!db) return RTERROR;
  return AddBlock(*db, HostToUtf8(blockName), *this, 0) ? RTNORM : RTERROR;
}

int acdbGetGeomExtents(const AdsName& entity, AcDbExtents& extents) {
  Database* db = CurrentDatabase();
  const Object* o = ObjectOfName(entity);
  if (!db || !o || o->erased) return RTERROR;
  AcDbExtents found;
  if (!Extents(*db, *o, found, 0)) return RTERROR;
  extents = found;
  return RTNORM;
}
