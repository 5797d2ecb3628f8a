#pragma once

#include <span>

#include "vok/geometry/plane_geometry.h"

// One side of an outline: the bulge of the side (0 straight) and its end point.
struct OutlineSide {
  double bulge = 0;
  Point3 end;
};

// Signed area of the closed outline that starts at first and follows the sides,
// positive counterclockwise. A positive bulge adds its arc segment, a negative one
// takes it away. When the last point is not within 0.001 of the first, a straight
// side closes the outline. The outline lies in the XY plane: z is ignored.
double OutlineArea(const Point3& first, std::span<const OutlineSide> sides);
