#pragma once

#include <vector>

#include "platform/drawing/database.h"
#include "platform/host/database/shape_pieces.h"

// What the host draws of a HATCH, for picks and extents: the edges of its
// boundary paths and, for a solid fill, their inside.
namespace db {

// The pieces in the hatch's own coordinate system, at its elevation: line, arc,
// elliptical arc and spline edges (a spline flattened), polyline paths with their
// bulges; a solid hatch (flag 1 of group 70) adds a fill of all its paths.
std::vector<ShapePiece> HatchShape(const Object& hatch);

}  // namespace db
