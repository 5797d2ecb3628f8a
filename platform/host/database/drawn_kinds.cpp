/*
 * Turns an entity of the kinds AddDrawnKind handles into ShapePieces in world coordinates,
 * choosing by its type name. Points and values are read straight from the entity's groups. SOLID,
 * TRACE and HATCH are first built in the entity's own system and then moved into world by Placed
 * with OwnSystem. A REGION is placed by the plane its opened entity reports. Unmatched kinds leave
 * pieces as they were.
 */
#include "platform/host/database/drawn_kinds.h"

#include <cmath>

#include "platform/host/database/block_placement.h"
#include "platform/host/database/drawings.h"
#include "platform/host/database/entity_shapes.h"
#include "platform/host/database/hatch_shapes.h"
#include "platform/host/database/regions.h"
#include "platform/host/database/spline_points.h"

namespace db {
namespace {

// Collects every group of the code in order, skipping any that is not a point; Reals does the same
// for reals.
std::vector<Point3> Points(const Object& o, int code) {
  std::vector<Point3> points;
  for (const Group& g : o.groups)
    if (g.code == code)
      if (const auto p = g.AsPoint()) points.push_back(*p);
  return points;
}

std::vector<double> Reals(const Object& o, int code) {
  std::vector<double> reals;
  for (const Group& g : o.groups)
    if (g.code == code)
      if (const auto r = g.AsReal()) reals.push_back(*r);
  return reals;
}

Point3 Plus(const Point3& p, const Point3& v, double k = 1) { return {p.x + k * v.x, p.y + k * v.y, p.z + k * v.z}; }

void AddLoop(const std::vector<Point3>& corners, std::vector<ShapePiece>& pieces) {
  // Joins each corner to the next and the last back to the first, closing the loop; an empty list
  // adds nothing.
  for (std::size_t i = 0; i < corners.size(); ++i)
    pieces.push_back(SegmentPiece(corners[i], corners[(i + 1) % corners.size()]));
}

// The minor half axis lies a quarter turn from the major one about the normal.
ShapePiece Ellipse(const Object& o) {
  const Point3 centre = GroupPoint(o.groups, 10), major = GroupPoint(o.groups, 11);
  Point3 normal = FindGroup(o.groups, 210) ? GroupPoint(o.groups, 210) : Point3{0, 0, 1};
  const double length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
  // A zero normal falls back to +z instead of being divided by zero.
  normal = length > 0 ? Point3{normal.x / length, normal.y / length, normal.z / length} : Point3{0, 0, 1};
  const double ratio = GroupReal(o.groups, 40, 1);
  // minor = ratio × (normal × major): with normal {0,0,1}, major {2,0,0} and ratio 0.5 this gives
  // {0,1,0}.
  const Point3 minor{ratio * (normal.y * major.z - normal.z * major.y), ratio * (normal.z * major.x - normal.x * major.z),
                     ratio * (normal.x * major.y - normal.y * major.x)};
  const double start = GroupReal(o.groups, 41, 0), end = GroupReal(o.groups, 42, 2 * M_PI);
  // Parameters spanning 2π, within 1e-9, mark a closed curve; the defaults 0 and 2π give the full
  // ellipse.
  return EllipsePiece(centre, major, minor, start, end, std::fabs(end - start) >= 2 * M_PI - 1e-9);
}

void AddSpline(const Object& o, std::vector<ShapePiece>& pieces) {
  SplineData spline;
  spline.degree = GroupInt(o.groups, 71);
  spline.knots = Reals(o, 40);
  spline.controls = Points(o, 10);
  spline.weights = Reals(o, 41);
  const std::vector<Point3> points = SplinePoints(spline);
  // When the knots, controls and weights yield no points, the fit points in group 11 are chorded
  // instead.
  AddChords(points.empty() ? Points(o, 11) : points, pieces);
}

// Corners 1, 2, 4 and 3, in the entity's own system; a missing fourth is the third.
void AddSolid(Database& db, const Object& o, std::vector<ShapePiece>& pieces) {
  const Point3 third = GroupPoint(o.groups, 12);
  const Point3 fourth = FindGroup(o.groups, 13) ? GroupPoint(o.groups, 13) : third;
  std::vector<ShapePiece> outline;
  AddLoop({GroupPoint(o.groups, 10), GroupPoint(o.groups, 11), fourth, third}, outline);
  // The outline is built in the entity's own system and then moved into world.
  for (const ShapePiece& piece : Placed(outline, OwnSystem(db, o))) pieces.push_back(piece);
}

// Flags 1, 2, 4 and 8 of group 70 hide the edges that start at corners 1 to 4.
void AddFace(const Object& o, std::vector<ShapePiece>& pieces) {
  const Point3 corners[4] = {GroupPoint(o.groups, 10), GroupPoint(o.groups, 11), GroupPoint(o.groups, 12),
                             FindGroup(o.groups, 13) ? GroupPoint(o.groups, 13) : GroupPoint(o.groups, 12)};
  const int hidden = GroupInt(o.groups, 70);
  for (int i = 0; i < 4; ++i)
    if (!(hidden & (1 << i))) pieces.push_back(SegmentPiece(corners[i], corners[(i + 1) % 4]));
}

void AddFrame(const Object& o, std::vector<ShapePiece>& pieces) {
  const Point3 origin = GroupPoint(o.groups, 10), u = GroupPoint(o.groups, 11), v = GroupPoint(o.groups, 12);
  const Point3 size = GroupPoint(o.groups, 13);
  // The corners are the origin, then origin + size.x·u, then each of those plus size.y·v; u
  // {1,0,0}, v {0,1,0} and size {4,3} give a 4 by 3 rectangle from the origin.
  const Point3 across = Plus(origin, u, size.x);
  AddLoop({origin, across, Plus(across, v, size.y), Plus(origin, v, size.y)}, pieces);
}

void AddRegion(Database& db, const Object& o, std::vector<ShapePiece>& pieces) {
  AcDbObjectId id;
  OpenedEntity region;
  // Reaches the region through the entity-open calls by its name; a failed lookup or a non-region
  // entity adds nothing.
  if (acdbGetObjectId(id, NameOf(db, o)) != eOk || acdbOpenAcDbEntity(region, id) != eOk ||
      region.entityClass != EntityClass::Region)
    return;
  Placement plane;
  const PlaneSystem& p = region.plane;
  plane.origin = {p.origin[0], p.origin[1], p.origin[2]};
  plane.x = {p.xAxis[0], p.xAxis[1], p.xAxis[2]};
  plane.y = {p.yAxis[0], p.yAxis[1], p.yAxis[2]};
  // The plane's z axis is x × y.
  plane.z = {plane.x.y * plane.y.z - plane.x.z * plane.y.y, plane.x.z * plane.y.x - plane.x.x * plane.y.z,
             plane.x.x * plane.y.y - plane.x.y * plane.y.x};
  std::vector<ShapePiece> boundary;
  const std::vector<CurveVertex>& v = region.vertices;
  // Each vertex is joined to the next by its bulge, the last back to the first, in plane
  // coordinates; Placed then moves the boundary into world.
  for (std::size_t i = 0; i < v.size(); ++i)
    boundary.push_back(BulgePiece({v[i].x, v[i].y, 0}, {v[(i + 1) % v.size()].x, v[(i + 1) % v.size()].y, 0},
                                  v[i].bulge));
  for (const ShapePiece& piece : Placed(boundary, plane)) pieces.push_back(piece);
}

}  // namespace

void AddDrawnKind(Database& db, const Object& o, std::vector<ShapePiece>& pieces) {
  const std::string type = o.Type();
  if (type == "ELLIPSE") {
    pieces.push_back(Ellipse(o));
  } else if (type == "SPLINE") {
    AddSpline(o, pieces);
  } else if (type == "HATCH") {
    for (const ShapePiece& piece : Placed(HatchShape(o), OwnSystem(db, o))) pieces.push_back(piece);
  } else if (type == "SOLID" || type == "TRACE") {
    AddSolid(db, o, pieces);
  } else if (type == "3DFACE") {
    AddFace(o, pieces);
  } else if (type == "IMAGE" || type == "WIPEOUT") {
    AddFrame(o, pieces);
  } else if (type == "LEADER") {
    AddChords(Points(o, 10), pieces);
  } else if (type == "REGION") {
    AddRegion(db, o, pieces);
  }
}

}  // namespace db
