#pragma once

#include <array>
#include <vector>

#include "platform/drawing/database.h"
#include "platform/host/database/block_placement.h"
#include "platform/host/database/shape_pieces.h"

// The drawn geometry of an entity as the host's picking, crossing and window
// selection, object snaps and extents see it: each kind has its shape here alone.
// Arcs are taken in planes parallel to the world XY plane: an arc drawn in another
// plane is seen through its centre and radius only, which the stand-in's drawings
// never need more than.
namespace db {

// The pieces of an entity in world coordinates: line and polyline segments
// (bulged ones as arcs), arcs, circles and polyline arcs through their own
// coordinate system, a POINT's node, the insertion point of TEXT, ATTRIB, ATTDEF and
// INSERT, the box of TEXT, ATTRIB, ATTDEF and MTEXT, and the pieces of the other
// kinds the stand-in draws (drawn_kinds.h). An invisible attribute (flag 1 of
// group 70) is not drawn and has none; nor has an attribute definition inside a
// block unless it is constant and visible, since a reference draws its own
// attribute in its place. A kind the stand-in cannot draw has none.
std::vector<ShapePiece> EntityShape(Database& db, const Object& object);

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

// Whether a piece in display coordinates meets the box [lo, hi] (x and y only).
bool PieceMeetsBox(const ShapePiece& piece, const double lo[2], const double hi[2]);
// The pieces of an entity of a block as a reference places them: arcs take the
// placement's scale of the x axis and its turn about z (a mirror runs them the
// other way round); ellipses and fills are placed point by point.
std::vector<ShapePiece> Placed(const std::vector<ShapePiece>& pieces, const Placement& placement);
// Whether the entity, placed as given, meets the display box by its pieces. A
// block reference is seen through its block: entity_hits.h.
bool ShapeMeetsDisplayBox(Database& db, const Object& object, const DisplayBox& box, const Placement& placement = {});
// Whether the entity has pieces and the display box holds all of them.
bool ShapeWithinDisplayBox(Database& db, const Object& object, const DisplayBox& box);

// Drawing units per pixel of the current view (VIEWSIZE over SCREENSIZE height).
double UnitsPerPixel();
// The pick box around a point of the UCS in display coordinates: PICKBOX pixels
// each way.
void DisplayPickBox(const double ucs[3], double lo[2], double hi[2]);

}  // namespace db
