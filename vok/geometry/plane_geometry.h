#pragma once

// Plane geometry shared by the LISP geometry functions, the intersection snap, the
// arc rubber band and the polygon engine. Host-free: angles, polar points and
// distances follow the host's conventions (angle in [0, 2π) in the XY plane,
// distance in 3D) but are computed here.

// These digits, not the closest doubles to the multiples of π, are the module's
// constants; results that LISP code compares against were computed with them.
inline constexpr double HalfPi = 1.570796326794896;
inline constexpr double Pi = 3.141592653589793;
inline constexpr double TwoPi = 6.283185307179586;

struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
  bool operator==(const Point3&) const = default;
};

// The angle in [0, 2π).
double NormalAngle(double angle);
// Direction from p to q in the XY plane, in [0, 2π); 0 for equal points.
double PlaneAngle(const Point3& p, const Point3& q);
// The point at that distance from p in that direction, with p's z.
Point3 PlanePolar(const Point3& p, double angle, double distance);
// 3D distance.
double PlaneDistance(const Point3& p, const Point3& q);

// Signed distance of p from the infinite line a-b: positive to the right of the
// direction a → b. When a and b are closer than √1e-5 the plain distance p-a.
double PointLineDistance(const Point3& p, const Point3& a, const Point3& b);

// The intersection functions fill out[] from the start and answer the count (0-2).
// An arc runs counterclockwise from start to end (a start above the end passes
// through angle 0); with isArc false the angles are ignored and it is a circle.

// Line a-b (the segment unless infinite) and a circle or arc, with the tolerance
// 1e-4: a line that touches within it gives one point, the perpendicular foot.
int LineArcIntersections(const Point3& a, const Point3& b, bool infinite, const Point3& centre,
                         double radius, double start, double end, bool isArc, Point3 out[2]);
// Segment a-b crossing a circle or arc: tangent and near-tangent lines give no
// point; the crossing towards b comes first.
int SegmentArcCrossings(const Point3& a, const Point3& b, const Point3& centre, double radius,
                        double start, double end, bool isArc, Point3 out[2]);
// Two circles or arcs. The tolerance is one drawing unit (1.0), on purpose: the
// snap code relies on near-touching circles giving their tangent point.
int ArcArcIntersections(const Point3& centre1, double radius1, double start1, double end1,
                        bool isArc1, const Point3& centre2, double radius2, double start2,
                        double end2, bool isArc2, Point3 out[2]);

// All three coordinates averaged.
Point3 Midpoint(const Point3& a, const Point3& b);
// Whether the directions a-b and c-d are perpendicular within 1e-5 (their dot
// product over the squared sum of the coordinate differences).
bool NearlyPerpendicular(const Point3& a, const Point3& b, const Point3& c, const Point3& d);
