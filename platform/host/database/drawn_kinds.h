#pragma once

#include <vector>

#include "platform/drawing/database.h"
#include "platform/host/database/shape_pieces.h"

// The pieces of the kinds the host draws by curves, edges and frames beyond
// lines, arcs, polylines and texts, in world coordinates.
namespace db {

// ELLIPSE by its curve; SPLINE by its curve flattened (or, without a curve its
// data make, by its fit points); HATCH by its boundary paths and, when solid,
// their inside (hatch_shapes.h); SOLID and TRACE by their outline (corners 1, 2,
// 4, 3), 3DFACE by its visible edges; IMAGE and WIPEOUT by their frame, from the
// insertion point along the u and v vectors times the size in pixels; LEADER by
// its vertices; a REGION the stand-in made by its boundary. Other kinds add
// nothing: the ACIS bodies (3DSOLID, BODY, a REGION read from a file, the
// surfaces), whose data the stand-in cannot read, and the kinds it has no
// drawing for (XLINE, RAY, MLINE, SHAPE, TOLERANCE ...). The README lists them.
void AddDrawnKind(Database& db, const Object& entity, std::vector<ShapePiece>& pieces);

}  // namespace db
