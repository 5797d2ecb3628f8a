#include "platform/host/database/entity_extents.h"

#include <any>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/drawing/drawing_edits.h"
#include "platform/host/database/drawings.h"
#include "platform/host/database/entity_shapes.h"

namespace db {
namespace {

// A block's box in its own coordinates and how it was measured.
struct BlockBox {
  AcDbExtents box;
  std::size_t levels = 0;  // block levels the walk went down, the block's own included
  bool whole = false;      // no block was cut off below it (see BlockPath::Refusals)
};

// The boxes measured since the definitions last changed, by reach and upper-cased name.
struct BlockBoxes {
  std::uint64_t revision = 0;
  std::unordered_map<std::string, BlockBox> byName[2];
};

std::unordered_map<std::string, BlockBox>& Boxes(Database& db, Reach reach) {
  auto* boxes = std::any_cast<BlockBoxes>(&db.hostDerived);
  if (!boxes || boxes->revision != db.definitionsRevision) {
    db.hostDerived = BlockBoxes{db.definitionsRevision, {}};
    boxes = std::any_cast<BlockBoxes>(&db.hostDerived);
  }
  return boxes->byName[reach == Reach::Pick ? 1 : 0];
}

void AddPoint(AcDbExtents& extents, const Point3& p) {
  const double at[3] = {p.x, p.y, p.z};
  extents.addPoint(at);
}

// The block's box, each of its corners placed by the reference, and the boxes of
// the reference's attributes.
bool AddReference(Database& db, const Object& reference, AcDbExtents& extents, BlockPath& path, Reach reach) {
  AcDbExtents block;
  bool added = false;
  if (AddBlockExtents(db, GroupText(reference.groups, 2), block, path, reach) && block.valid) {
    const Placement placement = ReferencePlacement(db, reference);
    for (int corner = 0; corner < 8; ++corner) AddPoint(extents, placement.Apply(Corner(block, corner)));
    added = true;
  }
  for (const Object* attribute : ReferenceAttributes(db, reference))
    added = AddEntityExtents(db, *attribute, extents, path, reach) || added;
  return added;
}

// The box of the block's entities, measured once for each state of the
// definitions. A box measured with a block cut off below it holds only for the
// path it was measured on; it is kept for the walks that start at the block.
void AddMeasuredBlock(Database& db, std::string_view block, AcDbExtents& extents, BlockPath& path, Reach reach) {
  std::unordered_map<std::string, BlockBox>& boxes = Boxes(db, reach);
  const std::string key = UpperAscii(block);
  const std::size_t depth = path.Depth();
  const auto found = boxes.find(key);
  const bool fits = found != boxes.end() &&
                    (depth == 0 || (found->second.whole &&
                                    depth + found->second.levels <= static_cast<std::size_t>(kMaxBlockNesting)));
  if (fits) {
    extents.addExt(found->second.box);
    path.Reach(depth + found->second.levels);
    return;
  }
  std::vector<Object*> entities;
  if (!BlockEntities(db, block, entities) || !path.Enter(block)) return;
  const int refusals = path.Refusals();
  const std::size_t reached = path.Deepest();
  path.Restart();
  BlockBox measured;
  for (const Object* o : entities) AddEntityExtents(db, *o, measured.box, path, reach);
  path.Leave();
  measured.levels = path.Deepest() - depth;
  measured.whole = path.Refusals() == refusals;
  path.Reach(reached);
  extents.addExt(measured.box);
  if (depth == 0 || measured.whole) boxes[key] = measured;
}

}  // namespace

Point3 Corner(const AcDbExtents& box, int corner) {
  return {corner & 1 ? box.maxPoint[0] : box.minPoint[0], corner & 2 ? box.maxPoint[1] : box.minPoint[1],
          corner & 4 ? box.maxPoint[2] : box.minPoint[2]};
}

bool AddBlockExtents(Database& db, std::string_view block, AcDbExtents& extents, BlockPath& path, Reach reach) {
  std::vector<Object*> entities;
  if (SameNameNoCase(block, kModelSpaceName)) {
    // Model space is no block on the path: its references start their blocks' walks.
    BlockEntities(db, block, entities);
    for (const Object* o : entities) AddEntityExtents(db, *o, extents, path, reach);
    return true;
  }
  if (!FindBlockRange(db, block)) return false;
  AddMeasuredBlock(db, block, extents, path, reach);
  return true;
}

bool AddEntityExtents(Database& db, const Object& entity, AcDbExtents& extents, BlockPath& path, Reach reach) {
  if (IsBlockReference(entity)) return AddReference(db, entity, extents, path, reach);
  const std::vector<ShapePiece> pieces = EntityShape(db, entity);
  for (const ShapePiece& piece : pieces)
    for (const Point3& p : BoundingPoints(piece)) AddPoint(extents, p);
  return !pieces.empty();
}

}  // namespace db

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
  db::Database* db = db::CurrentDatabase();
  db::BlockPath path;
  if (!db) return RTERROR;
  return db::AddBlockExtents(*db, HostToUtf8(blockName), *this, path) ? RTNORM : RTERROR;
}

int acdbGetGeomExtents(const AdsName& entity, AcDbExtents& extents) {
  db::Database* db = db::CurrentDatabase();
  const db::Object* o = db::ObjectOfName(entity);
  if (!db || !o || o->erased) return RTERROR;
  AcDbExtents found;
  db::BlockPath path;
  if (!db::AddEntityExtents(*db, *o, found, path) || !found.valid) return RTERROR;
  extents = found;
  return RTNORM;
}
