/*
 * Maps a coordinate to a clamped cell twice engine tolerance wide.
 */
#include "vok/geometry/poly_point_cells.h"

#include <algorithm>
#include <cmath>

std::int64_t PointCells::Cell(double v) {
  return static_cast<std::int64_t>(std::floor(std::clamp(v / (2 * EngineTolerance), -1e18, 1e18)));
}
