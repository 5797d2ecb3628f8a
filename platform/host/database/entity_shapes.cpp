/*
 * Turns an entity into shape pieces (points, segments, arcs, ellipses, boxes, fills) and tests
 * those pieces against a box in display coordinates. EntityShape builds the pieces from the
 * entity's group codes, or from the opened entity for polylines. Placed carries them through a
 * block reference's placement and ToDisplay through the view, and PieceMeetsBox then tests each
 * kind with its own routine. Arcs keep centre, radius and angles, so a map turns and scales them
 * by the image of its x axis, while other pieces have their points mapped. ScreenBox and
 * DisplayPickBox build the display box from acedTrans and the PICKBOX, VIEWSIZE and SCREENSIZE
 * variables.
 */
#include "platform/host/database/entity_shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/host/database/drawings.h"
#include "platform/host/database/drawn_kinds.h"
#include "platform/host/database/regions.h"
#include "platform/host/database/text_box.h"
#include "platform/host/database/transforms.h"
#include "platform/host/views/sysvars.h"

namespace db {
namespace {

// Converts group 50 and 51 angles, stored in degrees, to radians.
constexpr double kDegree = M_PI / 180;

// An integer group is accepted as a real; a missing group or one of another type gives the
// fallback.
double RealGroup(const Object& o, int code, double fallback = 0) {
  const Group* g = FindGroup(o.groups, code);
  if (!g) return fallback;
  if (const auto r = g->AsReal()) return *r;
  if (const auto i = g->AsInteger()) return *i;
  return fallback;
}

// A nonzero disp makes acedTrans treat the point as a direction, with no translation.
Point3 Transformed(const Point3& p, const ResBuf& from, short to, int disp = 0) {
  ResBuf target;
  target.type = RTSHORT;
  target.value.integer = to;
  double in[3] = {p.x, p.y, p.z}, out[3] = {p.x, p.y, p.z};
  acedTrans(in, &from, &target, disp, out);
  return {out[0], out[1], out[2]};
}

// An entity name as the source system makes acedTrans use that entity's own coordinate system.
ResBuf SystemOf(Database& db, const Object& o) {
  ResBuf system;
  system.type = RTENAME;
  system.value.name = NameOf(db, o);
  return system;
}

// Code 0 is the world system for acedTrans; 1 is the UCS and 2 the display system.
ResBuf WorldSystem() {
  ResBuf system;
  system.type = RTSHORT;
  system.value.integer = 0;
  return system;
}

// Takes a piece other than an arc through an affine map: an ellipse's half axes
// as the differences of mapped points.
template <typename Map>
void MovePoints(ShapePiece& piece, const Map& map) {
  // An affine map keeps an ellipse an ellipse: each half axis is mapped as centre plus axis, minus
  // the mapped centre.
  if (piece.kind == ShapePiece::Kind::Ellipse) {
    const Point3 centre = map(piece.centre);
    const auto axis = [&](const Point3& v) {
      const Point3 end = map(Point3{piece.centre.x + v.x, piece.centre.y + v.y, piece.centre.z + v.z});
      return Point3{end.x - centre.x, end.y - centre.y, end.z - centre.z};
    };
    piece.major = axis(piece.major);
    piece.minor = axis(piece.minor);
    piece.centre = centre;
  }
  // a, b, corners and loops are mapped for every kind, whichever of them the kind uses.
  piece.a = map(piece.a);
  piece.b = map(piece.b);
  for (Point3& corner : piece.corners) corner = map(corner);
  for (std::vector<Point3>& loop : piece.loops)
    for (Point3& p : loop) p = map(p);
}

// Vertices and bulges in the polyline's own system, at its elevation.
void PolylinePieces(Database& db, const Object& o, std::vector<ShapePiece>& pieces) {
  AcDbObjectId id;
  OpenedEntity curve;
  // If the entity cannot be opened it adds no pieces.
  if (acdbGetObjectId(id, NameOf(db, o)) != eOk || acdbOpenAcDbEntity(curve, id) != eOk) return;
  std::size_t n = curve.vertices.size();
  // A closed polyline also joins its last vertex to the first: 4 vertices give segments 0-1, 1-2,
  // 2-3 and 3-0. With no vertices the n check keeps n - 1 from wrapping.
  std::size_t segments = curve.closed ? n : (n ? n - 1 : 0);
  for (std::size_t i = 0; i < segments; ++i) {
    const CurveVertex& v = curve.vertices[i];
    const CurveVertex& w = curve.vertices[(i + 1) % n];
    pieces.push_back(BulgePiece({v.x, v.y, curve.elevation}, {w.x, w.y, curve.elevation}, v.bulge));
  }
  // A polyline with one vertex has no segment, so it becomes a node and can still be hit.
  if (n == 1)
    pieces.push_back(SinglePiece(ShapePiece::Kind::Node, {curve.vertices[0].x, curve.vertices[0].y, curve.elevation}));
}

bool Inside(const Point3& p, const double lo[2], const double hi[2]) {
  return p.x >= lo[0] && p.x <= hi[0] && p.y >= lo[1] && p.y <= hi[1];
}

// Liang-Barsky: whether the segment a-b has a part inside the box.
bool SegmentMeetsBox(const Point3& a, const Point3& b, const double lo[2], const double hi[2]) {
  // p and q pair each side of the box (left, right, bottom, top); [t0, t1] is the part of the
  // segment still inside. For a=(0,0), b=(10,0) and x from 2 to 4, y from -1 to 1: the left side
  // gives t0=0.2, the right t1=0.4, the parallel sides have q of at least 0, so it meets.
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
  // This point is reached only when no corner of the quadrilateral is in the box and no edge
  // crosses it, so the box is either wholly inside or wholly outside, and testing one of its
  // corners settles it.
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
  // Solves |a + t(b - a) - centre| = radius for t; only roots within [0, 1] lie on the segment,
  // and OnArc then checks the angle.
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

// Whether the ellipse (in display coordinates) meets the box: the map that takes
// the unit circle onto it takes the box's edges back onto segments that the unit
// arc of the same parameters crosses. An ellipse seen edge on is its chords.
bool EllipseMeetsBox(const ShapePiece& ellipse, const double lo[2], const double hi[2]) {
  // A piece whose point a lies in the box meets it without further work.
  if (Inside(ellipse.a, lo, hi)) return true;
  const double mx = ellipse.major.x, my = ellipse.major.y, nx = ellipse.minor.x, ny = ellipse.minor.y;
  const double det = mx * ny - nx * my;
  // Nearly parallel half axes make the map singular; the ellipse is then tested as the chords
  // between points along it.
  if (std::fabs(det) <= 1e-12 * std::hypot(mx, my) * std::hypot(nx, ny)) {
    const std::vector<Point3> points = PointsAlong(ellipse);
    for (std::size_t i = 1; i < points.size(); ++i)
      if (SegmentMeetsBox(points[i - 1], points[i], lo, hi)) return true;
    return false;
  }
  // Inverts the matrix whose columns are the half axes after moving the centre to the origin, so
  // the ellipse becomes the unit circle and the box's edges become segments.
  const auto back = [&](double x, double y) {
    const double dx = x - ellipse.centre.x, dy = y - ellipse.centre.y;
    return Point3{(ny * dx - nx * dy) / det, (mx * dy - my * dx) / det, 0};
  };
  const Point3 corners[4] = {back(lo[0], lo[1]), back(hi[0], lo[1]), back(hi[0], hi[1]), back(lo[0], hi[1])};
  // The copy keeps the ellipse's start, end and full fields, so the unit arc spans the same
  // parameters.
  ShapePiece unit = ellipse;
  unit.kind = ShapePiece::Kind::Arc;
  unit.centre = {};
  unit.radius = 1;
  for (int i = 0; i < 4; ++i)
    if (ArcCrossesSegment(unit, corners[i], corners[(i + 1) % 4])) return true;
  return false;
}

// Whether the box meets the inside of the loops: an edge of theirs runs into it,
// or its centre lies inside them (even-odd).
bool FillMeetsBox(const ShapePiece& fill, const double lo[2], const double hi[2]) {
  // Even-odd ray cast from the box centre towards +x; the division is safe because the two ends
  // lie on opposite sides of cy.
  const double cx = (lo[0] + hi[0]) / 2, cy = (lo[1] + hi[1]) / 2;
  bool inside = false;
  for (const std::vector<Point3>& loop : fill.loops)
    for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
      const Point3 &p = loop[i], &q = loop[(i + 1) % n];
      if (SegmentMeetsBox(p, q, lo, hi)) return true;
      if ((p.y > cy) != (q.y > cy) && cx < p.x + (cy - p.y) * (q.x - p.x) / (q.y - p.y)) inside = !inside;
    }
  // Reached only when no edge meets the box, so a centre inside means the whole box is inside the
  // fill.
  return inside;
}

std::vector<ShapePiece> PiecesOf(Database& db, const Object& object, const Placement& placement,
                                 const Placement& view) {
  return ToDisplay(Placed(EntityShape(db, object), placement), view);
}

// Whether a reference draws the entity of its block. An attribute definition is
// drawn there only when constant (flag 2) and visible (not flag 1): the others
// give way to the reference's own attributes.
bool DrawnInBlock(const Object& o) {
  // Only an ATTDEF that is not a main entity is filtered. Flags 70 = 2 draw it; 0, 1 and 3 do not.
  if (o.entityIndex != kNotAnEntity || o.Type() != "ATTDEF") return true;
  return (GroupInt(o.groups, 70) & 3) == 2;
}

}  // namespace

std::vector<ShapePiece> EntityShape(Database& db, const Object& o) {
  std::vector<ShapePiece> pieces;
  std::string type = o.Type();
  if (type == "ATTRIB" && (GroupInt(o.groups, 70) & 1)) return pieces;  // invisible: not drawn
  if (!DrawnInBlock(o)) return pieces;
  if (type == "LINE") {
    pieces.push_back(SegmentPiece(GroupPoint(o.groups, 10), GroupPoint(o.groups, 11)));
  } else if (type == "POINT") {
    pieces.push_back(SinglePiece(ShapePiece::Kind::Node, GroupPoint(o.groups, 10)));
  } else if (type == "ARC" || type == "CIRCLE") {
    double radius = RealGroup(o, 40);
    bool full = type == "CIRCLE";
    double start = full ? 0 : RealGroup(o, 50) * kDegree, end = full ? 0 : RealGroup(o, 51) * kDegree;
    // A circle is full, with both angles 0; the arc is built in the entity's own system and then
    // placed into the world.
    pieces = Placed({ArcPiece(GroupPoint(o.groups, 10), radius, start, end, full)}, OwnSystem(db, o));
  } else if (type == "TEXT" || type == "ATTRIB" || type == "ATTDEF" || type == "INSERT") {
    ResBuf own = SystemOf(db, o);
    // Text-like entities and references are met here by their insertion point, taken from their
    // own system to the world.
    pieces.push_back(SinglePiece(ShapePiece::Kind::Insertion, Transformed(GroupPoint(o.groups, 10), own, 0)));
  } else if (type == "LWPOLYLINE" || type == "POLYLINE") {
    PolylinePieces(db, o, pieces);
    pieces = Placed(pieces, OwnSystem(db, o));
  } else {
    AddDrawnKind(db, o, pieces);
  }
  // Text also gets the box around its characters, so it can be hit away from its insertion point.
  if (IsText(o)) pieces.push_back(BoxPiece(TextBox(db, o)));
  return pieces;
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
  // As directions (disp 1) these are the display images of the world axes, which with the origin
  // form the view's Placement.
  box.view.x = Transformed({1, 0, 0}, world, 2, 1);
  box.view.y = Transformed({0, 1, 0}, world, 2, 1);
  box.view.z = Transformed({0, 0, 1}, world, 2, 1);
  return box;
}

std::vector<ShapePiece> ToDisplay(const std::vector<ShapePiece>& world, const Placement& view) {
  // Arc angles turn with the view's x axis; the radius is kept unchanged.
  const double turn = std::atan2(view.x.y, view.x.x);
  std::vector<ShapePiece> shown;
  for (ShapePiece piece : world) {
    if (piece.kind == ShapePiece::Kind::Arc) {
      piece = ArcPiece(view.Apply(piece.centre), piece.radius, piece.start + turn, piece.end + turn, piece.full);
    } else {
      MovePoints(piece, [&](const Point3& p) { return view.Apply(p); });
    }
    shown.push_back(piece);
  }
  return shown;
}

bool PieceMeetsBox(const ShapePiece& piece, const double lo[2], const double hi[2]) {
  switch (piece.kind) {
    case ShapePiece::Kind::Node:
    // A point-like piece meets the box only when it lies inside it.
    case ShapePiece::Kind::Insertion: return Inside(piece.a, lo, hi);
    case ShapePiece::Kind::Segment: return SegmentMeetsBox(piece.a, piece.b, lo, hi);
    case ShapePiece::Kind::Box:
      return QuadrilateralMeetsBox(piece.corners, lo, hi);
    case ShapePiece::Kind::Ellipse: return EllipseMeetsBox(piece, lo, hi);
    case ShapePiece::Kind::Fill: return FillMeetsBox(piece, lo, hi);
    case ShapePiece::Kind::Arc: {
      // An arc meets when its point a lies inside or it crosses one of the box's four edges.
      if (Inside(piece.a, lo, hi)) return true;
      const Point3 corners[4] = {{lo[0], lo[1], 0}, {hi[0], lo[1], 0}, {hi[0], hi[1], 0}, {lo[0], hi[1], 0}};
      for (int i = 0; i < 4; ++i)
        if (ArcCrossesSegment(piece, corners[i], corners[(i + 1) % 4])) return true;
      return false;
    }
  }
  // Reached only by a kind value outside the listed cases.
  return false;
}

std::vector<ShapePiece> Placed(const std::vector<ShapePiece>& pieces, const Placement& placement) {
  const Point3 xAxis = placement.Turn({1, 0, 0}), yAxis = placement.Turn({0, 1, 0});
  // Scale is the length of the image of the x axis. A mirror, found from the negative cross
  // product of the axes' images, reverses the direction of travel, so start and end swap and are
  // negated: with y flipped, an arc from 0 to 90 degrees becomes -90 to 0.
  const double turn = std::atan2(xAxis.y, xAxis.x), scale = std::hypot(xAxis.x, xAxis.y);
  const bool mirrored = xAxis.x * yAxis.y - xAxis.y * yAxis.x < 0;
  std::vector<ShapePiece> placed;
  for (ShapePiece piece : pieces) {
    if (piece.kind == ShapePiece::Kind::Arc) {
      const double start = mirrored ? turn - piece.end : turn + piece.start;
      const double end = mirrored ? turn - piece.start : turn + piece.end;
      piece = ArcPiece(placement.Apply(piece.centre), piece.radius * scale, start, end, piece.full);
    } else {
      MovePoints(piece, [&](const Point3& p) { return placement.Apply(p); });
    }
    placed.push_back(piece);
  }
  return placed;
}

bool ShapeMeetsDisplayBox(Database& db, const Object& object, const DisplayBox& box, const Placement& placement) {
  // One meeting piece is enough; an entity with no pieces never meets.
  for (const ShapePiece& piece : PiecesOf(db, object, placement, box.view))
    if (PieceMeetsBox(piece, box.lo, box.hi)) return true;
  return false;
}

bool ShapeWithinDisplayBox(Database& db, const Object& object, const DisplayBox& box) {
  const std::vector<ShapePiece> pieces = PiecesOf(db, object, {}, box.view);
  // Within means every bounding point of every piece lies in the box; an entity with no pieces is
  // not within.
  return !pieces.empty() && std::all_of(pieces.begin(), pieces.end(), [&](const ShapePiece& piece) {
    const std::vector<Point3> points = BoundingPoints(piece);
    return std::all_of(points.begin(), points.end(), [&](const Point3& p) { return Inside(p, box.lo, box.hi); });
  });
}

double UnitsPerPixel() {
  ResBuf size, screen;
  // Either variable unreadable, or a screen height of 0 or less, gives 1 unit per pixel. A
  // 200-unit view on an 800-pixel screen gives 0.25.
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
