#include "platform/host/database/entity_shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/host/database/drawings.h"
#include "platform/host/database/regions.h"
#include "platform/host/database/text_box.h"
#include "platform/host/database/transforms.h"
#include "platform/host/views/sysvars.h"

namespace db {
namespace {

constexpr double kTwoPi = 2 * M_PI;
constexpr double kDegree = M_PI / 180;

double Normal(double angle) {
  angle = std::fmod(angle, kTwoPi);
  return angle < 0 ? angle + kTwoPi : angle;
}

double RealGroup(const Object& o, int code, double fallback = 0) {
  const Group* g = FindGroup(o.groups, code);
  if (!g) return fallback;
  if (const auto r = g->AsReal()) return *r;
  if (const auto i = g->AsInteger()) return *i;
  return fallback;
}

Point3 Transformed(const Point3& p, const ResBuf& from, short to, int disp = 0) {
  ResBuf target;
  target.type = RTSHORT;
  target.value.integer = to;
  double in[3] = {p.x, p.y, p.z}, out[3] = {p.x, p.y, p.z};
  acedTrans(in, &from, &target, disp, out);
  return {out[0], out[1], out[2]};
}

ResBuf SystemOf(Database& db, const Object& o) {
  ResBuf system;
  system.type = RTENAME;
  system.value.name = NameOf(db, o);
  return system;
}

ResBuf WorldSystem() {
  ResBuf system;
  system.type = RTSHORT;
  system.value.integer = 0;
  return system;
}

ShapePiece Segment(const Point3& a, const Point3& b) {
  ShapePiece piece;
  piece.a = a;
  piece.b = b;
  return piece;
}

ShapePiece Arc(const Point3& centre, double radius, double start, double end, bool full) {
  ShapePiece piece;
  piece.kind = ShapePiece::Kind::Arc;
  piece.centre = centre;
  piece.radius = radius;
  piece.full = full;
  piece.start = full ? 0 : Normal(start);
  piece.end = full ? kTwoPi : Normal(end);
  piece.a = {centre.x + radius * std::cos(piece.start), centre.y + radius * std::sin(piece.start), centre.z};
  piece.b = {centre.x + radius * std::cos(piece.end), centre.y + radius * std::sin(piece.end), centre.z};
  return piece;
}

ShapePiece Single(ShapePiece::Kind kind, const Point3& p) {
  ShapePiece piece;
  piece.kind = kind;
  piece.a = piece.b = p;
  return piece;
}

ShapePiece BoxPiece(const std::array<Point3, 4>& corners) {
  ShapePiece piece;
  piece.kind = ShapePiece::Kind::Box;
  piece.corners = corners;
  piece.a = piece.b = corners[0];
  return piece;
}

// Takes the points of a piece other than an arc through the map.
template <typename Map>
void MovePoints(ShapePiece& piece, const Map& map) {
  piece.a = map(piece.a);
  piece.b = map(piece.b);
  if (piece.kind == ShapePiece::Kind::Box)
    for (Point3& corner : piece.corners) corner = map(corner);
}

// A polyline segment from p to q with its bulge (the tangent of a quarter of the
// included angle, positive counter-clockwise), in the polyline's own system.
ShapePiece BulgeSegment(const Point3& p, const Point3& q, double bulge) {
  if (bulge == 0 || (p.x == q.x && p.y == q.y)) return Segment(p, q);
  double cx = (q.x - p.x) / 2, cy = (q.y - p.y) / 2, half = std::hypot(cx, cy);
  // The centre lies off the chord's middle along its left normal.
  double offset = (1 - bulge * bulge) / (2 * bulge);
  Point3 centre{p.x + cx - cy * offset, p.y + cy + cx * offset, p.z};
  double radius = half * (1 + bulge * bulge) / (2 * std::fabs(bulge));
  double from = std::atan2(p.y - centre.y, p.x - centre.x), to = std::atan2(q.y - centre.y, q.x - centre.x);
  ShapePiece arc = bulge > 0 ? Arc(centre, radius, from, to, false) : Arc(centre, radius, to, from, false);
  return arc;
}

void PolylinePieces(Database& db, const Object& o, std::vector<ShapePiece>& pieces) {
  AcDbObjectId id;
  OpenedEntity curve;
  if (acdbGetObjectId(id, NameOf(db, o)) != eOk || acdbOpenAcDbEntity(curve, id) != eOk) return;
  ResBuf system;
  system.type = RT3DPOINT;
  for (int i = 0; i < 3; ++i) system.value.point[i] = curve.normal[i];
  std::size_t n = curve.vertices.size();
  std::size_t segments = curve.closed ? n : (n ? n - 1 : 0);
  for (std::size_t i = 0; i < segments; ++i) {
    const CurveVertex& v = curve.vertices[i];
    const CurveVertex& w = curve.vertices[(i + 1) % n];
    ShapePiece piece = BulgeSegment({v.x, v.y, curve.elevation}, {w.x, w.y, curve.elevation}, v.bulge);
    if (piece.kind == ShapePiece::Kind::Arc) {
      ShapePiece world = Arc(Transformed(piece.centre, system, 0), piece.radius, piece.start, piece.end, false);
      pieces.push_back(world);
    } else {
      pieces.push_back(Segment(Transformed(piece.a, system, 0), Transformed(piece.b, system, 0)));
    }
  }
  if (n == 1) pieces.push_back(Single(ShapePiece::Kind::Node, Transformed({curve.vertices[0].x, curve.vertices[0].y, curve.elevation}, system, 0)));
}

bool Inside(const Point3& p, const double lo[2], const double hi[2]) {
  return p.x >= lo[0] && p.x <= hi[0] && p.y >= lo[1] && p.y <= hi[1];
}

// Liang-Barsky: whether the segment a-b has a part inside the box.
bool SegmentMeetsBox(const Point3& a, const Point3& b, const double lo[2], const double hi[2]) {
  double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - lo[0], hi[0] - a.x, a.y - lo[1], hi[1] - a.y};
  double t0 = 0, t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  return true;
}

// Whether a convex quadrilateral (corners in order round it) and the box share a
// point: a corner of one lies in the other, or their edges cross.
bool QuadrilateralMeetsBox(const std::array<Point3, 4>& q, const double lo[2], const double hi[2]) {
  double turning[4];
  for (int i = 0; i < 4; ++i) {
    const Point3 &p = q[i], &r = q[(i + 1) % 4];
    if (Inside(p, lo, hi) || SegmentMeetsBox(p, r, lo, hi)) return true;
    // The box's low corner against this edge: strictly on the same side of every
    // edge means inside (a flat quadrilateral has no inside).
    turning[i] = (r.x - p.x) * (lo[1] - p.y) - (r.y - p.y) * (lo[0] - p.x);
  }
  for (int i = 1; i < 4; ++i)
    if (!(turning[i] * turning[0] > 0)) return false;
  return true;
}

// Whether the arc crosses the segment a-b.
bool ArcCrossesSegment(const ShapePiece& arc, const Point3& a, const Point3& b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double fx = a.x - arc.centre.x, fy = a.y - arc.centre.y;
  double qa = dx * dx + dy * dy, qb = 2 * (fx * dx + fy * dy), qc = fx * fx + fy * fy - arc.radius * arc.radius;
  double disc = qb * qb - 4 * qa * qc;
  if (qa == 0 || disc < 0) return false;
  for (double sign : {-1.0, 1.0}) {
    double t = (-qb + sign * std::sqrt(disc)) / (2 * qa);
    if (t < 0 || t > 1) continue;
    if (OnArc(arc, std::atan2(fy + t * dy, fx + t * dx))) return true;
  }
  return false;
}

}  // namespace

bool HasShape(const Object& object) {
  static const char* const kTypes[] = {"LINE",     "ARC",  "CIRCLE", "POINT", "LWPOLYLINE",
                                       "POLYLINE", "TEXT", "ATTRIB", "MTEXT", "INSERT"};
  std::string type = object.Type();
  return std::any_of(std::begin(kTypes), std::end(kTypes), [&](const char* t) { return type == t; });
}

std::vector<ShapePiece> EntityShape(Database& db, const Object& o) {
  std::vector<ShapePiece> pieces;
  std::string type = o.Type();
  if (type == "ATTRIB" && (GroupInt(o.groups, 70) & 1)) return pieces;  // invisible: not drawn
  if (type == "LINE") {
    pieces.push_back(Segment(GroupPoint(o.groups, 10), GroupPoint(o.groups, 11)));
  } else if (type == "POINT") {
    pieces.push_back(Single(ShapePiece::Kind::Node, GroupPoint(o.groups, 10)));
  } else if (type == "ARC" || type == "CIRCLE") {
    ResBuf own = SystemOf(db, o);
    double radius = RealGroup(o, 40);
    bool full = type == "CIRCLE";
    double start = full ? 0 : RealGroup(o, 50) * kDegree, end = full ? 0 : RealGroup(o, 51) * kDegree;
    pieces.push_back(Arc(Transformed(GroupPoint(o.groups, 10), own, 0), radius, start, end, full));
  } else if (type == "TEXT" || type == "ATTRIB" || type == "INSERT") {
    ResBuf own = SystemOf(db, o);
    pieces.push_back(Single(ShapePiece::Kind::Insertion, Transformed(GroupPoint(o.groups, 10), own, 0)));
  } else if (type == "LWPOLYLINE" || type == "POLYLINE") {
    PolylinePieces(db, o, pieces);
  }
  if (IsText(o)) pieces.push_back(BoxPiece(TextBox(db, o)));
  return pieces;
}

std::vector<Point3> DefiningPoints(const Object& o) {
  std::vector<Point3> points;
  for (const Group& g : o.groups)
    if (g.code >= 10 && g.code <= 18)
      if (const auto p = g.AsPoint()) points.push_back(*p);
  return points;
}

Point3 WorldToDisplay(const Point3& world) { return Transformed(world, WorldSystem(), 2); }

Point3 UcsToDisplay(const double ucs[3]) {
  ResBuf system;
  system.type = RTSHORT;
  system.value.integer = 1;
  return Transformed({ucs[0], ucs[1], ucs[2]}, system, 2);
}

DisplayBox ScreenBox(const double lo[2], const double hi[2]) {
  DisplayBox box{{lo[0], lo[1]}, {hi[0], hi[1]}, {}};
  const ResBuf world = WorldSystem();
  box.view.origin = WorldToDisplay({0, 0, 0});
  box.view.x = Transformed({1, 0, 0}, world, 2, 1);
  box.view.y = Transformed({0, 1, 0}, world, 2, 1);
  box.view.z = Transformed({0, 0, 1}, world, 2, 1);
  return box;
}

std::vector<ShapePiece> ToDisplay(const std::vector<ShapePiece>& world, const Placement& view) {
  const double turn = std::atan2(view.x.y, view.x.x);
  std::vector<ShapePiece> shown;
  for (ShapePiece piece : world) {
    if (piece.kind == ShapePiece::Kind::Arc) {
      piece = Arc(view.Apply(piece.centre), piece.radius, piece.start + turn, piece.end + turn, piece.full);
    } else {
      MovePoints(piece, [&](const Point3& p) { return view.Apply(p); });
    }
    shown.push_back(piece);
  }
  return shown;
}

bool OnArc(const ShapePiece& arc, double angle) {
  if (arc.full) return true;
  double span = Normal(arc.end - arc.start);
  if (span == 0) span = kTwoPi;
  double at = Normal(angle - arc.start);
  return at <= span + 1e-9 || at >= kTwoPi - 1e-9;
}

bool PieceMeetsBox(const ShapePiece& piece, const double lo[2], const double hi[2]) {
  switch (piece.kind) {
    case ShapePiece::Kind::Node:
    case ShapePiece::Kind::Insertion: return Inside(piece.a, lo, hi);
    case ShapePiece::Kind::Segment: return SegmentMeetsBox(piece.a, piece.b, lo, hi);
    case ShapePiece::Kind::Box:
      return QuadrilateralMeetsBox(piece.corners, lo, hi);
    case ShapePiece::Kind::Arc: {
      if (Inside(piece.a, lo, hi)) return true;
      const Point3 corners[4] = {{lo[0], lo[1], 0}, {hi[0], lo[1], 0}, {hi[0], hi[1], 0}, {lo[0], hi[1], 0}};
      for (int i = 0; i < 4; ++i)
        if (ArcCrossesSegment(piece, corners[i], corners[(i + 1) % 4])) return true;
      return false;
    }
  }
  return false;
}

std::vector<ShapePiece> Placed(const std::vector<ShapePiece>& pieces, const Placement& placement) {
  const Point3 xAxis = placement.Turn({1, 0, 0}), yAxis = placement.Turn({0, 1, 0});
  const double turn = std::atan2(xAxis.y, xAxis.x), scale = std::hypot(xAxis.x, xAxis.y);
  const bool mirrored = xAxis.x * yAxis.y - xAxis.y * yAxis.x < 0;
  std::vector<ShapePiece> placed;
  for (ShapePiece piece : pieces) {
    if (piece.kind == ShapePiece::Kind::Arc) {
      const double start = mirrored ? turn - piece.end : turn + piece.start;
      const double end = mirrored ? turn - piece.start : turn + piece.end;
      piece = Arc(placement.Apply(piece.centre), piece.radius * scale, start, end, piece.full);
    } else {
      MovePoints(piece, [&](const Point3& p) { return placement.Apply(p); });
    }
    placed.push_back(piece);
  }
  return placed;
}

bool ShapeMeetsDisplayBox(Database& db, const Object& object, const DisplayBox& box, const Placement& placement) {
  if (HasShape(object)) {
    for (const ShapePiece& piece : ToDisplay(Placed(EntityShape(db, object), placement), box.view))
      if (PieceMeetsBox(piece, box.lo, box.hi)) return true;
    return false;
  }
  std::vector<Point3> points = DefiningPoints(object);
  if (points.empty()) return false;
  double bmin[2] = {1e300, 1e300}, bmax[2] = {-1e300, -1e300};
  for (const Point3& p : points) {
    Point3 d = box.view.Apply(placement.Apply(p));
    bmin[0] = std::min(bmin[0], d.x);
    bmin[1] = std::min(bmin[1], d.y);
    bmax[0] = std::max(bmax[0], d.x);
    bmax[1] = std::max(bmax[1], d.y);
  }
  return bmin[0] <= box.hi[0] && bmax[0] >= box.lo[0] && bmin[1] <= box.hi[1] && bmax[1] >= box.lo[1];
}

double UnitsPerPixel() {
  ResBuf size, screen;
  if (acedGetVar(HostFromUtf8("VIEWSIZE"), &size) != RTNORM || size.type != RTREAL) return 1;
  if (acedGetVar(HostFromUtf8("SCREENSIZE"), &screen) != RTNORM || screen.value.point[1] <= 0) return 1;
  return size.value.real / screen.value.point[1];
}

void DisplayPickBox(const double ucs[3], double lo[2], double hi[2]) {
  ResBuf size;
  const double pixels =
      acedGetVar(HostFromUtf8("PICKBOX"), &size) == RTNORM && size.type == RTSHORT ? size.value.integer : 3;
  const Point3 centre = UcsToDisplay(ucs);
  const double half = pixels * UnitsPerPixel();
  lo[0] = centre.x - half;
  lo[1] = centre.y - half;
  hi[0] = centre.x + half;
  hi[1] = centre.y + half;
}

}  // namespace db
