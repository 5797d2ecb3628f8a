/*
 * Ortho snapping and polar tracking for dragged points, computed without the host. OrthoPoint
 * works in the snap frame's coordinates, ParsePolarAngles feeds PolarAngleTable, whose table
 * PolarDirection searches with a tolerance from PolarTolerance, and SnapDistance rounds a tracked
 * distance.
 */
#include "vok/geometry/ortho_polar.h"

#include <cmath>
#include <cstdlib>
#include <string>

Point3 OrthoPoint(const Point3& base, const Point3& cursor, double snapAngle, bool fullLength) {
  const double dx = cursor.x - base.x, dy = cursor.y - base.y;
  const double length = std::hypot(dx, dy);
  const double c = std::cos(snapAngle), s = std::sin(snapAngle);
  // u and v are the cursor offset along and across the snap axis; with angle 0 and offset (3,4),
  // u=3 and v=4, so the y axis wins: (0,4), or (0,5) with fullLength.
  const double u = dx * c + dy * s, v = dy * c - dx * s;
  Point3 out{base.x, base.y, cursor.z};
  if (std::fabs(v) < std::fabs(u)) {
    const double k = fullLength ? (u < 0 ? -length : length) : u;
    out.x += k * c;
    out.y += k * s;
  } else {
    const double k = fullLength ? (v < 0 ? -length : length) : v;
    out.x -= k * s;
    out.y += k * c;
  }
  return out;
}

// Distance 0 gives 0.14 rad, 1000 gives 0.08, falling towards 0.02.
double PolarTolerance(double distance) { return 0.02 + 120 / (distance + 1000); }

std::vector<double> ParsePolarAngles(std::string_view text) {
  std::vector<double> angles;
  while (!text.empty()) {
    const std::size_t end = text.find(';');
    const std::string piece(text.substr(0, end));
    if (!piece.empty()) angles.push_back(std::strtod(piece.c_str(), nullptr) * Pi / 180);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return angles;
}

std::vector<double> PolarAngleTable(const std::vector<double>& additional, double increment, double tolerance) {
  std::vector<double> table;
  for (double a : additional) {
    if (table.size() == PolarTableSize) break;
    table.push_back(a);
  }
  const auto free = static_cast<double>(PolarTableSize - table.size());
  if (!(increment > 0) || free == 0) return table;
  while (std::trunc(TwoPi / increment) + 1 > free) increment *= 2;
  for (double a = 0; a < TwoPi - tolerance; a += increment) table.push_back(a);
  return table;
}

std::optional<double> PolarDirection(const std::vector<double>& table, double angle, double tolerance) {
  for (double a : table)
    if (std::fabs(a - angle) < tolerance) return a;
  return std::nullopt;
}

double SnapDistance(double distance, double step) {
  if (step == 0) return distance;
  // A distance of 7.4 with step 2 gives 3.7+0.5, truncated to 4, so 8.
  return step * std::trunc(distance / step + 0.5);
}
