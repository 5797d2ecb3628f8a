#pragma once

#include <optional>

#include "vok/geometry/plane_geometry.h"

// Conversions between the bulge form of a side (two points and tan(θ/4) of the
// included angle θ, positive counterclockwise) and the centre form of its arc.

// An arc in centre form. ccw tells the direction from the side's first point to
// its second; start and end always state the arc counterclockwise.
struct CentreArc {
  bool ccw = true;
  Point3 centre;
  double radius = 0;
  double start = 0;
  double end = 0;
};

struct BulgeSide {
  Point3 first;
  double bulge = 0;
  Point3 second;
};

// The arc of side a-b with the given bulge; an angle above 2π is reduced by 2π
// once, so a clockwise side may start below 0. None for a straight side (bulge 0)
// or a result that is not finite.
std::optional<CentreArc> ArcFromBulge(const Point3& a, double bulge, const Point3& b);

// The side of an arc, its points in the arc's direction. None when the arc has no
// chord (equal angles or zero radius) or the result is not finite.
std::optional<BulgeSide> SideFromArc(bool ccw, const Point3& centre, double radius, double start,
                                     double end);

// The two perpendicular bisectors of a-b and b-c, each as two points 10000 units
// apart; none when a and b, or b and c, coincide in x and y.
struct Bisectors {
  Point3 first[2];
  Point3 second[2];
};
std::optional<Bisectors> ArcBisectors(const Point3& a, const Point3& b, const Point3& c);

// The arc from a through b to c about a known centre: counterclockwise from a to c
// when b lies on that way round, else stated counterclockwise from c to a with
// ccw false.
CentreArc ArcThroughPoints(const Point3& centre, const Point3& a, const Point3& b, const Point3& c);
