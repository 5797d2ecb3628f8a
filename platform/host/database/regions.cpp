// Regions of the stand-in: made from closed polylines, kept in a REGION entity as
// the plane ("1" group) and one "3" group per boundary vertex, in place of the
// host's solid-modeller data.
#include "platform/host/database/regions.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/host/database/drawings.h"
#include "platform/host/database/entities.h"
#include "platform/host/database/lisp_definitions.h"
#include "platform/host/database/transforms.h"
#include "platform/host/scripting/host_functions.h"

using namespace db;

namespace {

// Outlines with an absolute area below this threshold count as degenerate, both when a region is
// made and when its properties are measured.
constexpr double kDegenerateArea = 1e-12;

// Expects the tag "plane" followed by nine numbers: origin, x axis and y axis. A wrong tag or a
// short list fails.
bool ReadPlane(const std::string& text, PlaneSystem& plane) {
  std::istringstream in(text);
  std::string tag;
  in >> tag;
  for (double* v : {plane.origin, plane.xAxis, plane.yAxis})
    for (int i = 0; i < 3; ++i) in >> v[i];
  return tag == "plane" && !in.fail();
}

std::string PlaneText(const PlaneSystem& plane) {
  std::string text = "plane";
  char number[40];
  for (const double* v : {plane.origin, plane.xAxis, plane.yAxis})
    for (int i = 0; i < 3; ++i) {
      // The %.17g format writes enough digits for ReadPlane to read back the same doubles.
      std::snprintf(number, sizeof number, " %.17g", v[i]);
      text += number;
    }
  return text;
}

// A region needs a readable plane. Each "3" group must hold "x y bulge", and any malformed one
// rejects the whole entity. Regions are always closed, and their normal is not read.
bool OpenRegion(const Object& object, OpenedEntity& entity) {
  if (!ReadPlane(GroupText(object.groups, 1), entity.plane)) return false;
  for (const Group& g : object.groups) {
    if (g.code != 3) continue;
    std::istringstream in(std::string(g.AsText().value_or("")));
    CurveVertex v;
    in >> v.x >> v.y >> v.bulge;
    if (in.fail()) return false;
    entity.vertices.push_back(v);
  }
  entity.entityClass = EntityClass::Region;
  entity.closed = true;
  return true;
}

// Without a readable 210 group, the normal keeps the value it already had.
void ReadNormal(const GroupList& groups, OpenedEntity& entity) {
  if (const Group* n = FindGroup(groups, 210))
    if (const auto p = n->AsPoint()) {
      entity.normal[0] = p->x;
      entity.normal[1] = p->y;
      entity.normal[2] = p->z;
    }
}

// Vertices of a lightweight polyline: each 10 group with the first 42 after it.
void OpenLightweight(const Object& object, OpenedEntity& entity) {
  for (const Group& g : object.groups) {
    if (g.code == 10)
      if (const auto p = g.AsPoint()) entity.vertices.push_back({p->x, p->y, 0});
    // A 42 group sets the bulge of the most recent vertex, and one that comes before any 10 group
    // is ignored. The 38 group gives the elevation.
    if (g.code == 42 && !entity.vertices.empty())
      if (const auto b = g.AsReal()) entity.vertices.back().bulge = *b;
  }
  if (const Group* e = FindGroup(object.groups, 38))
    if (const auto z = e->AsReal()) entity.elevation = *z;
}

void OpenPolyline(Database& db, const Object& header, OpenedEntity& entity) {
  // The heavy polyline's elevation is the z of its header's 10 group.
  if (const Group* start = FindGroup(header.groups, 10))
    if (const auto p = start->AsPoint()) entity.elevation = p->z;
  // Reads the entities that follow the header while they belong to it, and stops at the first one
  // that is not a VERTEX. A vertex without a readable point is skipped.
  for (const Object* v = NextEntity(db, &header); v && v->owner == header.handle; v = NextEntity(db, v)) {
    if (v->Type() != "VERTEX") break;
    const Group* point = FindGroup(v->groups, 10);
    const auto p = point ? point->AsPoint() : std::nullopt;
    if (!p) continue;
    CurveVertex vertex{p->x, p->y, 0};
    if (const Group* b = FindGroup(v->groups, 42))
      if (const auto bulge = b->AsReal()) vertex.bulge = *bulge;
    entity.vertices.push_back(vertex);
  }
}

// A 3D-point "from" makes acedTrans read local as entity coordinates about the curve's normal.
// disp 1 moves a direction without the origin shift, which is why the axes use it and the origin
// does not.
void ToWorld(const OpenedEntity& curve, const double local[3], int disp, double world[3]) {
  ResBuf from, to;
  from.type = RT3DPOINT;
  for (int i = 0; i < 3; ++i) from.value.point[i] = curve.normal[i];
  to.type = RTSHORT;
  to.value.integer = 0;
  acedTrans(local, &from, &to, disp, world);
}

// Area, first moments and perimeter of a closed outline of lines and arcs.
struct Moments {
  double area = 0, mx = 0, my = 0, perimeter = 0;
};

Moments OutlineMoments(const std::vector<CurveVertex>& loop) {
  // Shoelace sums over every edge, with the last edge closing back to the first vertex. The unit
  // square (0,0),(1,0),(1,1),(0,1) gives area 1 and moments 0.5 and 0.5, so the centroid is (0.5,
  // 0.5). Counter-clockwise loops give a positive area.
  Moments m;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const CurveVertex& a = loop[i];
    const CurveVertex& b = loop[(i + 1) % loop.size()];
    double cross = a.x * b.y - b.x * a.y;
    m.area += cross / 2;
    m.mx += (a.x + b.x) * cross / 6;
    m.my += (a.y + b.y) * cross / 6;
    double dx = b.x - a.x, dy = b.y - a.y, chord = std::hypot(dx, dy);
    if (a.bulge == 0 || chord == 0) {
      m.perimeter += chord;
      continue;
    }
    // The circular segment between the chord and the arc, on the chord's right for a
    // positive bulge (which travels counter-clockwise about the arc's centre).
    double k = std::fabs(a.bulge), theta = 4 * std::atan(k);
    double r = chord * (1 + k * k) / (4 * k);
    double side = a.bulge > 0 ? 1 : -1;
    double nx = side * dy / chord, ny = -side * dx / chord;
    double sagitta = k * chord / 2;
    // The centre sits r - sagitta from the chord midpoint, on the side opposite the bulge.
    double cx = (a.x + b.x) / 2 + nx * (sagitta - r), cy = (a.y + b.y) / 2 + ny * (sagitta - r);
    double segment = r * r / 2 * (theta - std::sin(theta));
    double half = theta / 2;
    // d is the distance from the circle's centre to the centroid of the circular segment. The
    // perimeter takes the arc length rθ in place of the chord.
    double d = 4 * r * std::pow(std::sin(half), 3) / (3 * (theta - std::sin(theta)));
    m.area += side * segment;
    m.mx += side * segment * (cx + nx * d);
    m.my += side * segment * (cy + ny * d);
    m.perimeter += r * theta;
  }
  return m;
}

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

int acdbOpenAcDbEntity(OpenedEntity& entity, const AcDbObjectId& id) {
  Database* db = CurrentDatabase();
  const Object* object = ObjectOfName(id.entity);
  if (!db || !object) return eInvalidInput;
  if (object->erased) return eWasErased;
  // The output is reset, so fields a path does not set keep their defaults. Any other entity type
  // returns eOk with that empty result.
  entity = OpenedEntity{};
  std::string type = object->Type();
  int flags = GroupInt(object->groups, 70);
  if (type == "REGION") return OpenRegion(*object, entity) ? eOk : eDegenerateGeometry;
  if (type == "LWPOLYLINE") {
    entity.entityClass = EntityClass::Polyline;
    OpenLightweight(*object, entity);
  } else if (type == "POLYLINE") {
    // Flags 16 and 64 mark mesh polylines and 8 marks a 3D polyline. Bit 1 of flag 70 means
    // closed.
    entity.entityClass = (flags & (16 | 64)) ? EntityClass::Other
                         : (flags & 8)       ? EntityClass::Polyline3d
                                             : EntityClass::Polyline2d;
    OpenPolyline(*db, *object, entity);
  } else {
    return eOk;
  }
  entity.closed = (flags & 1) != 0;
  ReadNormal(object->groups, entity);
  return eOk;
}

int createFromCurves(const std::vector<const OpenedEntity*>& curves, std::vector<HostRegion>& regions) {
  std::vector<HostRegion> made;
  for (const OpenedEntity* curve : curves) {
    std::vector<CurveVertex> loop = curve->vertices;
    // A repeated closing vertex equal to the first is dropped, so a closed loop drawn back to its
    // start is not counted twice.
    if (loop.size() > 1 && loop.back().x == loop.front().x && loop.back().y == loop.front().y) loop.pop_back();
    // Only closed polylines of class Polyline with at least two distinct vertices are accepted.
    if (!curve->closed || curve->entityClass != EntityClass::Polyline || loop.size() < 2) return eInvalidInput;
    // The plane's x axis runs along the first segment.
    double ux = loop[1].x - loop[0].x, uy = loop[1].y - loop[0].y, length = std::hypot(ux, uy);
    if (length == 0) return eDegenerateGeometry;
    ux /= length;
    uy /= length;
    HostRegion region;
    const double origin[3] = {loop[0].x, loop[0].y, curve->elevation};
    const double x[3] = {ux, uy, 0}, y[3] = {-uy, ux, 0};
    ToWorld(*curve, origin, 0, region.plane.origin);
    ToWorld(*curve, x, 1, region.plane.xAxis);
    ToWorld(*curve, y, 1, region.plane.yAxis);
    // Each vertex is rotated into the plane's axes about the first vertex. With the first segment
    // from (0,0) to (0,2), u = (0,1), and vertex (2,2) becomes (2, -2).
    for (const CurveVertex& v : loop) {
      double dx = v.x - loop[0].x, dy = v.y - loop[0].y;
      region.boundary.push_back({dx * ux + dy * uy, -dx * uy + dy * ux, v.bulge});
    }
    if (std::fabs(OutlineMoments(region.boundary).area) < kDegenerateArea) return eDegenerateGeometry;
    made.push_back(std::move(region));
  }
  // Regions are appended only after every curve succeeds, so any failure leaves the output as it
  // was.
  regions.insert(regions.end(), made.begin(), made.end());
  return eOk;
}

int getAreaProp(const HostRegion& region, const PlaneSystem& system, AreaProperties& properties) {
  // The centroid is found in the region's plane, then carried to world coordinates and projected
  // onto the given system's axes. The area is reported as an absolute value.
  Moments m = OutlineMoments(region.boundary);
  if (std::fabs(m.area) < kDegenerateArea) return eDegenerateGeometry;
  double cx = m.mx / m.area, cy = m.my / m.area;
  double world[3], offset[3];
  for (int i = 0; i < 3; ++i) {
    world[i] = region.plane.origin[i] + cx * region.plane.xAxis[i] + cy * region.plane.yAxis[i];
    offset[i] = world[i] - system.origin[i];
  }
  properties.area = std::fabs(m.area);
  properties.perimeter = m.perimeter;
  properties.centroid[0] = Dot(offset, system.xAxis);
  properties.centroid[1] = Dot(offset, system.yAxis);
  return eOk;
}

int HostMakeRegion(const AdsName& curve, AdsName& made) {
  AcDbObjectId id;
  OpenedEntity entity;
  std::vector<HostRegion> regions;
  if (acdbGetObjectId(id, curve) != eOk || acdbOpenAcDbEntity(entity, id) != eOk) return RTERROR;
  // A 2D heavy polyline is treated as a plain polyline so that createFromCurves will accept it.
  // Meshes and 3D polylines are still rejected.
  if (entity.entityClass == EntityClass::Polyline2d) entity.entityClass = EntityClass::Polyline;
  if (createFromCurves({&entity}, regions) != eOk) return RTERROR;
  ChainBuilder list;
  SetString(list.Add(0), HostFromUtf8("REGION"));
  // The new REGION copies the source curve's layer (group 8). It then stores the plane as a "1"
  // group and one "3" group per boundary vertex, which is the layout OpenRegion reads back.
  ResBuf* source = acdbEntGet(curve);
  for (const ResBuf* r = source; r; r = r->next)
    if (r->type == 8) SetString(list.Add(8), r->value.string);
  acutRelRb(source);
  SetString(list.Add(1), HostFromUtf8(PlaneText(regions.front().plane)));
  for (const CurveVertex& v : regions.front().boundary) {
    char text[80];
    std::snprintf(text, sizeof text, "%.17g %.17g %.17g", v.x, v.y, v.bulge);
    SetString(list.Add(3), HostFromUtf8(text));
  }
  if (acdbEntMake(list.Head()) != RTNORM) return RTERROR;
  // The name of the region comes from the most recently made entity.
  return acdbEntLast(made);
}

void DefineRegionLispFunctions() {
  // (host-make-region ename): the REGION command on a closed polyline.
  DefineHostFunction(HostFromUtf8("host-make-region"), [](const ResBuf* args) -> ResBuf* {
    AdsName region;
    // A missing or non-name argument, or a failed conversion, returns nil to LISP.
    if (!args || args->type != RTENAME || HostMakeRegion(args->value.name, region) != RTNORM) return nullptr;
    ResBuf* answer = acutNewRb(RTENAME);
    answer->value.name = region;
    return answer;
  });
}
