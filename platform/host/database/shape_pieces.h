#pragma once

#include <array>
#include <vector>

#include "platform/drawing/database.h"

// The pieces the host draws an entity with, and the points that bound them.
namespace db {

struct ShapePiece {
  // A box is hit wherever it lies, inside as on its edges; it gives no snap points.
  // A fill is hit inside its loops (even-odd), its edges being pieces of their own.
  enum class Kind { Segment, Arc, Node, Insertion, Box, Ellipse, Fill };
  Kind kind = Kind::Segment;
  Point3 a, b;  // segment ends; an arc's start and end points; a node's or an insertion's point in a
  Point3 centre;
  double radius = 0;
  // An arc runs counter-clockwise from start to end (radians); an ellipse, the
  // points centre + cos t major + sin t minor, from parameter start to end.
  double start = 0, end = 0;
  bool full = false;                // a whole circle or ellipse
  Point3 major, minor;              // an ellipse's half axes
  std::array<Point3, 4> corners{};  // a box's corners in order round it
  std::vector<std::vector<Point3>> loops;  // a fill's outlines
};

ShapePiece SegmentPiece(const Point3& a, const Point3& b);
ShapePiece ArcPiece(const Point3& centre, double radius, double start, double end, bool full);
ShapePiece EllipsePiece(const Point3& centre, const Point3& major, const Point3& minor, double start, double end,
                        bool full);
ShapePiece SinglePiece(ShapePiece::Kind kind, const Point3& p);
ShapePiece BoxPiece(const std::array<Point3, 4>& corners);
// A fill of loops, at least one of them with points.
ShapePiece FillPiece(std::vector<std::vector<Point3>> loops);
// A polyline segment from p to q with its bulge (the tangent of a quarter of the
// included angle, positive counter-clockwise), in the polyline's own system.
ShapePiece BulgePiece(const Point3& p, const Point3& q, double bulge);
// A run of points as segments from each to the next.
void AddChords(const std::vector<Point3>& points, std::vector<ShapePiece>& pieces);

// Whether an angle (an ellipse's parameter) lies on the arc, within 1e-9 radians
// of its ends.
bool OnArc(const ShapePiece& arc, double angle);
// Points along a segment, arc or ellipse from its start to its end, close enough
// to it for a fill's outline (an arc's chords part from it by at most 0.2% of
// its radius).
std::vector<Point3> PointsAlong(const ShapePiece& piece);
// Points whose box is the piece's: its ends, corners and points, an arc's or an
// ellipse's extreme points in x, y and z where it reaches them.
std::vector<Point3> BoundingPoints(const ShapePiece& piece);

}  // namespace db
