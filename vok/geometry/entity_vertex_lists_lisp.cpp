// vr_poly and vr_drpl: drawing entities as vertex lists and vertex lists as
// polylines or temporary vectors.
#include <array>
#include <vector>

#include "common/result_buffers.h"
#include "platform/host/database/entities.h"
#include "platform/host/lisp_bridge/lisp_bridge.h"
#include "platform/host/views/sysvars.h"
#include "platform/host/views/temporary_graphics.h"
#include "vok/geometry/lisp_functions.h"
#include "vok/geometry/point_args.h"
#include "vok/geometry/polygon/poly_offset.h"
#include "vok/geometry/polygon/vertex_list_lisp.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/coordinate_systems.h"

namespace {

HostString TextOf(const ResBuf* item) {
  return item && item->value.string ? HostString(item->value.string) : HostString();
}

double RealOf(const ResBuf* item) { return item ? item->value.real : 0; }
int IntOf(const ResBuf* item) { return item ? item->value.integer : 0; }

Point3 PointOf(const ResBuf* item) {
  return item ? Point3{item->value.point[0], item->value.point[1], item->value.point[2]} : Point3{};
}

// A vertex list being gathered: each point with the bulge and width of the
// segment that starts at it.
struct Gathered {
  std::vector<Point3> points;
  std::vector<double> bulges;
  std::vector<double> widths;
};

void Add(Gathered& g, const Point3& p, double bulge, double width) {
  g.points.push_back(p);
  g.bulges.push_back(bulge);
  g.widths.push_back(width);
}

// A closed polyline repeats its first point, so every segment has a bulge and a
// width; an open one drops the last vertex's.
void Finish(Gathered& g, bool closed) {
  if (g.points.empty()) return;
  if (closed) {
    g.points.push_back(g.points.front());
  } else {
    g.bulges.pop_back();
    g.widths.pop_back();
  }
}

bool GatherPolyline(const AdsName& header, const ResBuf* data, Gathered& g) {
  const int flags = IntOf(FindItem(data, 70));
  if (flags & (16 | 64)) return false;  // polygon and polyface meshes
  AdsName at = header, next;
  while (acdbEntNext(&at, next) == RTNORM) {
    OwnedChain vertex(acdbEntGet(next));
    const ResBuf* vertexFlags = FindItem(vertex.chain, 70);
    if (!vertexFlags) break;  // the sequence end
    at = next;
    if ((flags & 4) && (vertexFlags->value.integer & 16)) continue;  // spline frame
    Add(g, PointOf(FindItem(vertex.chain, 10)), RealOf(FindItem(vertex.chain, 42)),
        RealOf(FindItem(vertex.chain, 40)));
  }
  Finish(g, flags & 1);
  return true;
}

// Each vertex takes the bulge and width groups that follow it up to the next vertex.
void GatherLightweight(const ResBuf* data, Gathered& g) {
  const double elevation = RealOf(FindItem(data, 38));
  for (const ResBuf* r = data; r; r = r->next) {
    if (r->type != 10) continue;
    double bulge = 0, width = 0;
    for (const ResBuf* s = r->next; s && s->type != 10; s = s->next) {
      if (s->type == 42) bulge = s->value.real;
      if (s->type == 40) width = s->value.real;
    }
    Add(g, {r->value.point[0], r->value.point[1], elevation}, bulge, width);
  }
  Finish(g, IntOf(FindItem(data, 70)) & 1);
}

// Only polylines gather widths.
bool EntityToVertexList(const AdsName& entity, Gathered& g) {
  OwnedChain data(acdbEntGet(entity));
  const HostString type = TextOf(FindItem(data.chain, 0));
  if (type == HostFromUtf8("POLYLINE")) return GatherPolyline(entity, data.chain, g);
  if (type == HostFromUtf8("LWPOLYLINE")) {
    GatherLightweight(data.chain, g);
    return true;
  }
  const Point3 p = PointOf(FindItem(data.chain, 10));
  if (type == HostFromUtf8("LINE")) {
    g.points = {p, PointOf(FindItem(data.chain, 11))};
    g.bulges = {0.0};
  } else if (type == HostFromUtf8("ARC")) {
    const ArcBulge arc = ArcToBulge(p, RealOf(FindItem(data.chain, 40)), RealOf(FindItem(data.chain, 50)),
                                    RealOf(FindItem(data.chain, 51)));
    g.points = {arc.first, arc.second};
    g.bulges = {arc.bulge};
  } else if (type == HostFromUtf8("CIRCLE")) {
    const double r = RealOf(FindItem(data.chain, 40));
    const Point3 right{p.x + r, p.y, p.z};
    g.points = {right, {p.x - r, p.y, p.z}, right};
    g.bulges = {1.0, 1.0};
  } else {
    return false;
  }
  return true;
}

// The frame new entities are written in: the world, or the object system of the
// UCS plane when the UCS is not the world.
struct DrawingFrame {
  bool world = true;
  double normal[3] = {0, 0, 1};
};

DrawingFrame PrepareFrame() {
  DrawingFrame frame;
  ResBuf worldUcs;
  frame.world = acedGetVar(HostFromUtf8("WORLDUCS"), &worldUcs) != RTNORM || worldUcs.type != RTSHORT ||
                worldUcs.value.integer == 1;
  if (!frame.world) UcsNormal(frame.normal);
  return frame;
}

Point3 ToTarget(const DrawingFrame& frame, const Point3& p) {
  if (frame.world) return p;
  const double in[3] = {p.x, p.y, p.z};
  double out[3];
  TransPoint(in, SystemArgument(CoordinateSystem::Ucs), PlaneSystem(frame.normal), out);
  return {out[0], out[1], out[2]};
}

int Make(std::initializer_list<RbItem> groups) {
  OwnedChain list(acutBuildList(groups));
  return acdbEntMake(list.chain);
}

std::array<double, 3> Coordinates(const Point3& p) { return {p.x, p.y, p.z}; }

// One old-style polyline, open, its vertices the points and bulges of the items.
// The host makes it only at its sequence end, so a refusal leaves nothing behind.
bool MakePolyline(const DrawingFrame& frame, const std::vector<VertexItem>& items, double width, double thickness) {
  const double z = ToTarget(frame, items.front().point).z;
  const std::array<double, 3> normal = {frame.normal[0], frame.normal[1], frame.normal[2]};
  if (Make({{0, HostFromUtf8("POLYLINE")}, {10, std::array<double, 3>{0, 0, z}}, {39, thickness}, {40, width},
            {41, width}, {70, 0}, {210, normal}}) != RTNORM)
    return false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind != VertexItem::Kind::Point) continue;
    const bool hasBulge = i + 1 < items.size() && items[i + 1].kind == VertexItem::Kind::Number;
    const double bulge = hasBulge ? items[i + 1].number : 0.0;
    if (Make({{0, HostFromUtf8("VERTEX")}, {10, Coordinates(ToTarget(frame, items[i].point))}, {39, thickness},
              {40, width}, {41, width}, {42, bulge}, {70, 0}}) != RTNORM)
      return false;
  }
  return Make({{0, HostFromUtf8("SEQEND")}}) == RTNORM;
}

}  // namespace

int vr_poly(const ResBuf* args) {
  ArgReader in(args);
  AdsName entity;
  if (!in.Name(entity)) return acedRetNil();
  std::int32_t flag = 0;
  in.Long(flag);
  Gathered g;
  if (!EntityToVertexList(entity, g) || g.points.empty()) return acedRetNil();
  ChainBuilder list;
  const bool withWidths = flag == 1;
  if (withWidths) list.OpenList();
  for (std::size_t i = 0; i < g.points.size(); ++i) {
    AddPoint(list, g.points[i]);
    if (i < g.bulges.size()) list.AddReal(g.bulges[i]);
  }
  if (!withWidths) return acedRetList(list.Head());
  list.CloseList();
  if (!g.widths.empty()) {
    list.OpenList();
    for (double w : g.widths) list.AddReal(w);
    list.CloseList();
  }
  ResBuf* chain = list.Release();
  ReturnListOfLists(chain);
  acutRelRb(chain);
  return RTNORM;
}

int vr_drpl(const ResBuf* args) {
  const DrawingFrame frame = PrepareFrame();
  PolyLoop loop;
  std::vector<VertexItem> items;
  ArgReader in(args);
  if (ListToLoop(in, false, loop, &items) != RTNORM) return RTERROR;
  short mode = 1;
  in.Int(mode);
  if (mode == 0) {
    short colour = -1, highlight = 1;
    if (in.Int(colour)) in.Int(highlight);
    MeshLoop(loop);
    for (std::size_t k = 0; k + 1 < loop.vertices.size(); ++k) {
      const Point3& a = loop.vertices[k].point;
      const Point3& b = loop.vertices[k + 1].point;
      const double from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z};
      acedGrDraw(from, to, colour, highlight);
    }
    return acedRetT();
  }
  double width = 0, thickness = 0;
  if (mode == 1 && in.Real(width)) in.Real(thickness);
  // The vertices take the list's points and bulges as given; only a circle's one
  // point and radius are drawn as its two half arcs.
  const bool circle = items.size() == 2 && items[1].kind == VertexItem::Kind::Number && items[1].number != 0;
  if (circle) items = WriteVertexItems(loop);
  return RetBool(MakePolyline(frame, items, width, thickness));
}
