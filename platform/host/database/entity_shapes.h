#pragma once

#include <array>
#include <vector>

#include "platform/drawing/database.h"
#include "platform/host/database/block_placement.h"

// The drawn geometry of an entity as the host's picking, crossing selection,
// object snaps and extents see it. Arcs are taken in planes parallel to the
// world XY plane: an entity drawn in another plane is seen through its centre
// and radius only, which the stand-in's drawings never need more than.
namespace db {

struct ShapePiece {
  // A box is hit wherever it lies, inside as on its edges; it gives no snap points.
  enum class Kind { Segment, Arc, Node, Insertion, Box };
  Kind kind = Kind::Segment;
  Point3 a, b;  // segment ends; an arc's start and end points; a node's or an insertion's point in a
  Point3 centre;
  double radius = 0;
  double start = 0, end = 0;  // an arc runs counter-clockwise from start to end (radians)
  bool full = false;          // a whole circle
  std::array<Point3, 4> corners{};  // a box's corners in order round it
};

// Whether the host sees the type through its pieces (LINE, ARC, CIRCLE, POINT,
// LWPOLYLINE, POLYLINE, TEXT, ATTRIB, MTEXT, INSERT); other types are seen by the
// box of their points.
bool HasShape(const Object& object);
// The pieces of an entity in world coordinates: line and polyline segments
// (bulged ones as arcs), arcs, circles, a POINT's node, the insertion point of TEXT,
// ATTRIB and INSERT, the box of TEXT, ATTRIB and MTEXT. An invisible attribute
// (flag 1 of group 70) is not drawn and has none.
std::vector<ShapePiece> EntityShape(Database& db, const Object& object);

// Every point group (10 to 18) of an entity without pieces, taken as a world point.
std::vector<Point3> DefiningPoints(const Object& object);

// A box on the screen, [lo, hi] in x and y of the display system, with the
// current view's mapping of the world to the display: read once for the tests of
// many entities.
struct DisplayBox {
  double lo[2], hi[2];
  Placement view;
};
DisplayBox ScreenBox(const double lo[2], const double hi[2]);

// The same pieces in display coordinates as the view shows them (arcs turned
// with it).
std::vector<ShapePiece> ToDisplay(const std::vector<ShapePiece>& world, const Placement& view);
Point3 WorldToDisplay(const Point3& world);
Point3 UcsToDisplay(const double ucs[3]);

// Whether an angle lies on the arc (within 1e-9 radians of its ends).
bool OnArc(const ShapePiece& arc, double angle);
// Whether a piece in display coordinates meets the box [lo, hi] (x and y only).
bool PieceMeetsBox(const ShapePiece& piece, const double lo[2], const double hi[2]);
// The pieces of an entity of a block as a reference places them: arcs take the
// placement's scale of the x axis and its turn about z (a mirror runs them the
// other way round).
std::vector<ShapePiece> Placed(const std::vector<ShapePiece>& pieces, const Placement& placement);
// Whether the entity, placed as given, meets the display box by its own pieces,
// or by the box of its points for a type without pieces. A block reference is
// seen through its block: entity_hits.h.
bool ShapeMeetsDisplayBox(Database& db, const Object& object, const DisplayBox& box, const Placement& placement = {});

// Drawing units per pixel of the current view (VIEWSIZE over SCREENSIZE height).
double UnitsPerPixel();
// The pick box around a point of the UCS in display coordinates: PICKBOX pixels
// each way.
void DisplayPickBox(const double ucs[3], double lo[2], double hi[2]);

}  // namespace db
