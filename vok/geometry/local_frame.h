#pragma once

#include <optional>

#include "vok/geometry/plane_geometry.h"

// A local frame: origin, rotation (radians, counterclockwise) and scale factors
// along the local axes.
struct LocalFrame {
  Point3 origin;
  double angle = 0;
  double sx = 1;
  double sy = 1;
};

// World to local. None for a zero scale, which has no inverse.
std::optional<Point3> WorldToLocal(const LocalFrame& frame, const Point3& p);

// The local-to-world transform as the placement functions use it: cosine and sine
// either in double precision or rounded to single precision (as the UTF-16 hosts
// compute them), and, unless keepScales, scales beyond 99 in absolute value
// reduced to their signs.
struct WorldPlacement {
  Point3 origin;
  double c = 1, s = 0;
  double sx = 1, sy = 1;
  bool mirrored = false;  // exactly one scale positive: bulges change sign
};
WorldPlacement MakeWorldPlacement(const LocalFrame& frame, bool keepScales, bool singlePrecision);
Point3 LocalToWorld(const WorldPlacement& placement, const Point3& p);
