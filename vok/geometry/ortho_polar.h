#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "vok/geometry/plane_geometry.h"

// The drag point filter's ortho and polar-tracking steps, host-free.

// The cursor point put onto the nearer axis of the snap frame turned by
// snapAngle about base (the y axis on a tie). The point's distance along the axis
// is its projection, or with fullLength its whole distance from base, signed by
// the projection. z stays the cursor's.
Point3 OrthoPoint(const Point3& base, const Point3& cursor, double snapAngle, bool fullLength);

// Tracking tolerance in radians at a distance from the base: wider near it.
double PolarTolerance(double distance);

// The additional angles of the host's text ("30;45.5"), in radians, in order:
// pieces split at ";" and read as decimal numbers (a piece that is no number reads
// as 0, an empty piece is passed over).
std::vector<double> ParsePolarAngles(std::string_view text);

inline constexpr int PolarTableSize = 36;

// The tracking directions: the additional angles (at most PolarTableSize), then
// the multiples 0, i, 2i ... below 2π − tolerance of the increment i, doubled
// until they fit into the free entries. No multiples without a positive increment
// or without a free entry.
std::vector<double> PolarAngleTable(const std::vector<double>& additional, double increment, double tolerance);

// The first direction within the tolerance of the angle (plain difference, so an
// angle just below 2π does not match 0).
std::optional<double> PolarDirection(const std::vector<double>& table, double angle, double tolerance);

// The distance rounded to the nearest multiple of the step; a step of 0 leaves it
// as it is.
double SnapDistance(double distance, double step);
