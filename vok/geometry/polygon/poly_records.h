#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "vok/geometry/plane_geometry.h"

// Records of the polygon engine: chains of straight segments and circular arcs in
// the XY plane, the crossings between them, the vertex-list form in which chains
// travel to and from LISP, and the elementary arc conversions.

// The engine's fixed tolerances. Stored drawings and the product's LISP code were
// made against exactly these values; they are not settings.
inline constexpr double EngineTolerance = 1e-4;         // points, angles, snaps, degenerate
inline constexpr double DiscriminantTolerance = 1e-8;   // line against circle
inline constexpr double CurvatureTolerance = 1e-6;      // ties when chaining

// One vertex and the segment that starts at it. The arc data of a segment lives on
// its first vertex; the radius is signed, positive for a counter-clockwise arc.
struct PolyVertex {
  bool arc = false;
  Point3 point;
  Point3 centre;
  double radius = 0;
};

struct Box {
  double minX = 0;
  double minY = 0;
  double maxX = 0;
  double maxY = 0;
};

// One chain: n vertices make n - 1 segments. The operand mark makes the chaining
// phase use the chain in both directions.
struct PolyLoop {
  std::vector<PolyVertex> vertices;
  Box box;
  bool operand = false;
};

using LoopSet = std::vector<PolyLoop>;

// One crossing of two segments: t is the parameter on the first element (0 at its
// start, 1 at its end), u on the second. Indices are 32-bit: a set has hundreds of
// thousands of crossings, never billions of loops.
struct CrossingRecord {
  Point3 point;
  double t = 0;
  double u = 0;
  std::uint32_t firstSegment = 0;
  std::uint32_t secondSegment = 0;
  std::uint32_t firstLoop = 0;
  std::uint32_t secondLoop = 0;
};

using CrossingArray = std::vector<CrossingRecord>;

// True when x, y and z each differ by less than the engine tolerance.
bool PointsEqual(const Point3& p, const Point3& q);
// x and y only: chains meet and close in the plane.
bool PointsEqualXY(const Point3& p, const Point3& q);

// The direction of the line through two points in the XY plane, in [0, π):
// opposite directions are one line.
double LineDirection(const Point3& p, const Point3& q);

// Brings an angle into [base - 1e-4, base + 2π - 1e-4); an angle a whole number
// of turns away from base (within 1e-4) becomes base itself.
double NormalizeAngle(double angle, double base);

struct ArcCentre {
  Point3 centre;
  double radius = 0;  // signed like the bulge
};
ArcCentre BulgeToArc(const Point3& p1, double bulge, const Point3& p2);

struct ArcBulge {
  Point3 first;
  double bulge = 0;
  Point3 second;
};
ArcBulge ArcToBulge(const Point3& centre, double radius, double start, double end);

// A full circle as two half arcs starting and ending at (cx + r, cy): three
// vertices, counter-clockwise for r > 0, clockwise for r < 0.
void MakeCircleLoop(PolyLoop& loop, const Point3& centre, double radius);
// The same points, segments and arcs travelled the other way.
void ReverseLoop(PolyLoop& loop);
// Vertex k of a chain of `count` vertices travelled the other way, vertex i of
// the chain given by vertexOf(i): the point of vertex count - 1 - k with the arc
// data of the segment that now starts there (radius negated). The reversed
// chain's last vertex carries no segment.
template <typename VertexOf>
PolyVertex ReversedVertex(VertexOf&& vertexOf, std::size_t count, std::size_t k) {
  const std::size_t i = count - 1 - k;
  PolyVertex v = vertexOf(i);
  if (i == 0) {
    v.arc = false;
    return v;
  }
  const PolyVertex before = vertexOf(i - 1);
  v.arc = before.arc;
  if (v.arc) {
    v.centre = before.centre;
    v.radius = -before.radius;
  }
  return v;
}

bool IsClosedLoop(const PolyLoop& loop);

// A vertex list item as the LISP adapter classifies it: a point, a number, or
// anything else (which ends the list where a point or number may stand).
struct VertexItem {
  enum class Kind { Point, Number, Other };
  Kind kind = Kind::Other;
  Point3 point;
  double number = 0;
};

enum class VertexListStatus {
  Read,       // a chain was read
  TooShort,   // closing was asked for and the chain cannot be closed
  Malformed,  // no point where one must stand
};

// Reads one vertex list from the items (already cut at the list's end); `used`
// is the number of items taken. With close set, a chain whose last point is not
// its first gets a straight closing segment.
VertexListStatus ReadVertexItems(std::span<const VertexItem> items, bool close, PolyLoop& loop,
                                 std::size_t& used);
// The chain as points and the bulges of its arcs (a straight segment carries no
// number).
std::vector<VertexItem> WriteVertexItems(const PolyLoop& loop);
