#include <cmath>
#include <vector>

#include "platform/drawing/drawing_edits.h"
#include "platform/host/database/block_placement.h"
#include "platform/host/database/drawings.h"
#include "platform/host/database/entity_shapes.h"
#include "platform/host/database/extents.h"

using namespace db;

namespace {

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

// The block's box, each of its corners placed by the insert.
void AddInsert(Database& db, const Object& insert, AcDbExtents& extents, int depth) {
  AcDbExtents block;
  if (!AddBlock(db, GroupText(insert.groups, 2), block, depth) || !block.valid) return;
  const Placement placement = ReferencePlacement(db, insert);
  for (int corner = 0; corner < 8; ++corner) {
    const Point3 local{corner & 1 ? block.maxPoint[0] : block.minPoint[0],
                       corner & 2 ? block.maxPoint[1] : block.minPoint[1],
                       corner & 4 ? block.maxPoint[2] : block.minPoint[2]};
    AddPoint(extents, placement.Apply(local));
  }
}

bool Extents(Database& db, const Object& o, AcDbExtents& extents, int depth) {
  if (depth > kMaxBlockNesting) return false;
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
