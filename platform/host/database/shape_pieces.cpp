/*
 * Builds the pieces the host draws entities with, and the points that sample or bound them. Every
 * constructor sets a and b; arcs and ellipses pass through Spanned, which normalises their angles
 * into [0, 2π) and places a and b with At. BulgePiece turns a polyline bulge into an arc.
 * PointsAlong and BoundingPoints read pieces back, both relying on Span and OnArc to keep partial
 * arcs to their span.
 */
#include "platform/host/database/shape_pieces.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace db {
namespace {

constexpr double kTwoPi = 2 * M_PI;
// Chords of a whole turn in a piece's outline.
constexpr int kChordsPerTurn = 64;

// fmod keeps the sign of its argument, so negatives are lifted: -π/2 becomes 3π/2.
double Normal(double angle) {
  angle = std::fmod(angle, kTwoPi);
  return angle < 0 ? angle + kTwoPi : angle;
}

// A span that normalises to zero counts as a whole turn: start 1 and end 1 + 2π give 2π, not 0.
double Span(const ShapePiece& arc) {
  if (arc.full) return kTwoPi;
  const double span = Normal(arc.end - arc.start);
  return span == 0 ? kTwoPi : span;
}

// For an ellipse t is the parameter, not the geometric angle; an arc stays in the plane z =
// centre.z.
Point3 At(const ShapePiece& piece, double t) {
  const Point3& c = piece.centre;
  if (piece.kind == ShapePiece::Kind::Arc)
    return {c.x + piece.radius * std::cos(t), c.y + piece.radius * std::sin(t), c.z};
  const double u = std::cos(t), v = std::sin(t);
  return {c.x + u * piece.major.x + v * piece.minor.x, c.y + u * piece.major.y + v * piece.minor.y,
          c.z + u * piece.major.z + v * piece.minor.z};
}

}  // namespace

ShapePiece SegmentPiece(const Point3& a, const Point3& b) {
  ShapePiece piece;
  piece.a = a;
  piece.b = b;
  return piece;
}

namespace {

// The piece running round its centre from start to end, or the whole turn.
ShapePiece Spanned(ShapePiece piece, double start, double end, bool full) {
  // A full piece runs from 0 to 2π, so its a and b coincide.
  piece.full = full;
  piece.start = full ? 0 : Normal(start);
  piece.end = full ? kTwoPi : Normal(end);
  piece.a = At(piece, piece.start);
  piece.b = At(piece, piece.end);
  return piece;
}

}  // namespace

ShapePiece ArcPiece(const Point3& centre, double radius, double start, double end, bool full) {
  ShapePiece piece;
  piece.kind = ShapePiece::Kind::Arc;
  piece.centre = centre;
  piece.radius = radius;
  return Spanned(piece, start, end, full);
}

ShapePiece EllipsePiece(const Point3& centre, const Point3& major, const Point3& minor, double start, double end,
                        bool full) {
  ShapePiece piece;
  piece.kind = ShapePiece::Kind::Ellipse;
  piece.centre = centre;
  piece.major = major;
  piece.minor = minor;
  return Spanned(piece, start, end, full);
}

ShapePiece SinglePiece(ShapePiece::Kind kind, const Point3& p) {
  ShapePiece piece;
  piece.kind = kind;
  piece.a = piece.b = p;
  return piece;
}

ShapePiece BoxPiece(const std::array<Point3, 4>& corners) {
  ShapePiece piece;
  piece.kind = ShapePiece::Kind::Box;
  piece.corners = corners;
  // A box's a and b both sit at its first corner.
  piece.a = piece.b = corners[0];
  return piece;
}

ShapePiece FillPiece(std::vector<std::vector<Point3>> loops) {
  ShapePiece piece;
  piece.kind = ShapePiece::Kind::Fill;
  piece.loops = std::move(loops);
  // a and b take the first point of the first loop with points; with every loop empty they keep
  // their defaults.
  for (const std::vector<Point3>& loop : piece.loops)
    if (!loop.empty()) {
      piece.a = piece.b = loop.front();
      break;
    }
  return piece;
}

ShapePiece BulgePiece(const Point3& p, const Point3& q, double bulge) {
  // A zero bulge or ends equal in x and y give a straight segment, which also keeps the divisions
  // by bulge below away from zero; z is not compared.
  if (bulge == 0 || (p.x == q.x && p.y == q.y)) return SegmentPiece(p, q);
  double cx = (q.x - p.x) / 2, cy = (q.y - p.y) / 2, half = std::hypot(cx, cy);
  // The centre lies off the chord's middle along its left normal.
  double offset = (1 - bulge * bulge) / (2 * bulge);
  // Worked: p (0,0), q (2,0), bulge 1 give half 1 and offset 0, so centre (1,0) and radius 1.
  Point3 centre{p.x + cx - cy * offset, p.y + cy + cx * offset, p.z};
  double radius = half * (1 + bulge * bulge) / (2 * std::fabs(bulge));
  double from = std::atan2(p.y - centre.y, p.x - centre.x), to = std::atan2(q.y - centre.y, q.x - centre.x);
  // A negative bulge swaps the angles so the arc still runs counter-clockwise, which leaves a at q
  // and b at p.
  return bulge > 0 ? ArcPiece(centre, radius, from, to, false) : ArcPiece(centre, radius, to, from, false);
}

void AddChords(const std::vector<Point3>& points, std::vector<ShapePiece>& pieces) {
  // Fewer than two points add no pieces.
  for (std::size_t i = 1; i < points.size(); ++i) pieces.push_back(SegmentPiece(points[i - 1], points[i]));
}

bool OnArc(const ShapePiece& arc, double angle) {
  if (arc.full) return true;
  const double at = Normal(angle - arc.start);
  // The second test catches angles just short of the start, which normalise to just under 2π.
  return at <= Span(arc) + 1e-9 || at >= kTwoPi - 1e-9;
}

std::vector<Point3> PointsAlong(const ShapePiece& piece) {
  // Other kinds give their two end points only; a box or fill gives its first point twice.
  if (piece.kind != ShapePiece::Kind::Arc && piece.kind != ShapePiece::Kind::Ellipse) return {piece.a, piece.b};
  const double span = Span(piece);
  // At least two chords; a quarter turn gets 16 chords and 17 points, and a full turn 64 chords
  // whose last point repeats the first.
  const int chords = std::max(2, static_cast<int>(std::ceil(kChordsPerTurn * span / kTwoPi)));
  std::vector<Point3> points;
  for (int i = 0; i <= chords; ++i) points.push_back(At(piece, piece.start + span * i / chords));
  return points;
}

std::vector<Point3> BoundingPoints(const ShapePiece& piece) {
  using K = ShapePiece::Kind;
  std::vector<Point3> points{piece.a, piece.b};
  switch (piece.kind) {
    case K::Box: points.insert(points.end(), piece.corners.begin(), piece.corners.end()); break;
    case K::Fill:
      for (const std::vector<Point3>& loop : piece.loops) points.insert(points.end(), loop.begin(), loop.end());
      break;
    case K::Arc:
      // An arc's extremes lie at multiples of π/2 on it: an arc from 0 to π adds the points at 0,
      // π/2 and π.
      for (int k = 0; k < 4; ++k)
        if (OnArc(piece, k * M_PI / 2)) points.push_back(At(piece, k * M_PI / 2));
      break;
    case K::Ellipse: {
      // Each coordinate c + u major + v minor is extreme where (cos t, sin t) runs
      // along (major, minor) in it, or against.
      const std::pair<double, double> axes[3] = {
          {piece.major.x, piece.minor.x}, {piece.major.y, piece.minor.y}, {piece.major.z, piece.minor.z}};
      for (const auto& [along, across] : axes)
        for (double t : {std::atan2(across, along), std::atan2(across, along) + M_PI})
          if (OnArc(piece, t)) points.push_back(At(piece, t));
      break;
    }
    // Segments and single-point pieces are bounded by their ends alone.
    case K::Segment:
    case K::Node:
    case K::Insertion: break;
  }
  return points;
}

}  // namespace db
