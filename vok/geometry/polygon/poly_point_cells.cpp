/*
 * Cell index of a coordinate; far values clamp, NaN goes to cell 0.
 */
#include "vok/geometry/polygon/poly_point_cells.h"

#include <cmath>

std::int64_t PointCellIndex(double v) {
  const double cell = std::floor(v / (2 * EngineTolerance));
  if (!(cell == cell)) return 0;
  return static_cast<std::int64_t>(std::clamp(cell, -1e18, 1e18));
}
