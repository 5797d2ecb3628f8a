#pragma once

#include <functional>

#include "vok/geometry/polygon/poly_records.h"

// The segment of a chain nearest to a point, and the engine's point transform.

// Signed distance of p from the line a-b, positive on the right of a → b; 0 when
// a and b are within 1e-4 of each other in x and in y.
double SignedLineDistance(const Point3& p, const Point3& a, const Point3& b);

struct NearestResult {
  bool found = false;
  double distance = 0;  // signed, positive on the right of travel
  std::size_t segment = 0;
  Point3 foot;
};

// Only segments whose span the point's foot falls in qualify; the first of equal
// distances wins.
NearestResult NearestSegment(const Point3& p, const PolyLoop& loop);

// Scale, rotation about z, conversion from the object coordinate system of the
// normal to the world, then translation; the inverse undoes all but the
// conversion. The identity until set.
struct PointTransform {
  Point3 scale{1, 1, 1};
  Point3 normal{0, 0, 1};
  double angle = 0;
  Point3 base;
  bool inverse = false;
};

// Converts a point from the object coordinate system of `normal` to the world;
// false when it cannot.
using ObjectToWorld = std::function<bool(const Point3& normal, Point3& point)>;

bool TransformPoint(const PointTransform& transform, const Point3& p, const ObjectToWorld& toWorld, Point3& out);
