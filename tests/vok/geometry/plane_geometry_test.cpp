/*
 * Checks the plane routines directly: constants, angles normalised into [0, 2π), signed point–line
 * distance, and crossings of lines with circles or arcs and of two circles or arcs. The crossing
 * routines write up to two points into the caller's array and return how many, and ExpectPoints
 * compares that prefix in order, which also fixes which point comes first.
 */
#include "vok/geometry/plane_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/vok/geometry/expect_point.h"

namespace {

constexpr double kEps = 1e-9;

std::vector<Point3> Points(const Point3 out[2], int count) { return {out, out + count}; }

void ExpectPoints(const std::vector<Point3>& got, const std::vector<Point3>& want, double eps = 1e-6) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectPoint(got[i], want[i], eps);
  }
}

TEST(PlaneGeometry, ConstantsKeepTheirDigits) {
  EXPECT_EQ(HalfPi, 1.570796326794896);
  EXPECT_EQ(Pi, 3.141592653589793);
  EXPECT_EQ(TwoPi, 6.283185307179586);
  // Pi equals M_PI, but HalfPi is the 16-digit literal, not the double 1.5707963267948966.
  EXPECT_NE(HalfPi, M_PI / 2);
}

TEST(PlaneGeometry, AngleIsInHalfOpenTurn) {
  EXPECT_EQ(PlaneAngle({0, 0}, {1, 0}), 0);
  EXPECT_NEAR(PlaneAngle({0, 0}, {0, -1}), 3 * M_PI / 2, kEps);
  // atan2 gives −1e-300 here, and adding 2π would round to 2π itself, yet the result must stay
  // below TwoPi.
  EXPECT_LT(PlaneAngle({0, 0}, {1, -1e-300}), TwoPi);
  EXPECT_EQ(NormalAngle(-1e-17), 0.0);
  EXPECT_NEAR(NormalAngle(-HalfPi), 3 * HalfPi, kEps);
  EXPECT_NEAR(NormalAngle(5 * TwoPi + 1), 1, 1e-12);
}

TEST(PlaneGeometry, PointLineDistanceIsSignedRightPositive) {
  struct Case {
    Point3 p, a, b;
    double want;
  } cases[] = {
      {{5, -3}, {0, 0}, {10, 0}, 3},     // right of the direction
      {{5, 3}, {0, 0}, {10, 0}, -3},     // left
      {{3, 4}, {0, 0}, {0.003, 0}, 5},   // squared length below 1e-5: plain distance from a
      {{0, -2}, {0, 0}, {0.001, 0}, 2},  // always positive then
      {{0, 0, 7}, {0, 0}, {0, 0}, 7},    // host distance is 3D
  };
  for (const Case& c : cases) EXPECT_NEAR(PointLineDistance(c.p, c.a, c.b), c.want, 1e-9);
}

TEST(PlaneGeometry, LineArcIntersections) {
  struct Case {
    const char* what;
    Point3 a, b;
    bool infinite;
    Point3 c;
    double r, s, e;
    bool isArc;
    std::vector<Point3> want;
  } cases[] = {
      {"secant: towards b first in the array", {0, 0}, {10, 0}, false, {5, 0}, 2, 0, 0, false, {{7, 0}, {3, 0}}},
      {"tangent within 1e-4: the foot", {0, 0}, {10, 0}, false, {5, 2.00005}, 2, 0, 0, false, {{5, 0}}},
      {"missed by more than 1e-4", {0, 0}, {10, 0}, false, {5, 2.0002}, 2, 0, 0, false, {}},
      {"segment short of the circle", {0, 0}, {2, 0}, false, {5, 0}, 2, 0, 0, false, {}},
      {"infinite line reaches it", {0, 0}, {2, 0}, true, {5, 0}, 2, 0, 0, false, {{7, 0}, {3, 0}}},
      {"end 0.00004 short still counts", {0, 0}, {2.99996, 0}, false, {5, 0}, 2, 0, 0, false, {{3, 0}}},
      {"end 0.00006 short does not", {0, 0}, {2.99994, 0}, false, {5, 0}, 2, 0, 0, false, {}},
      {"upper half arc keeps neither", {0, 0}, {10, 0}, false, {5, 1}, 2, 0, Pi, true, {}},
      {"arc through angle 0", {6, -5}, {6, 5}, false, {5, 0}, 2, 3 * HalfPi, HalfPi, true,
       {{6, std::sqrt(3.0)}, {6, -std::sqrt(3.0)}}},
      {"arc end widened by 1e-4 / r", {3, -1}, {3, 1}, false, {5, 0}, 2, HalfPi, Pi - 4e-5, true, {{3, 0}}},
  };
  // Points come back towards b first, 7 before 3. At angle π the point misses the arc end π − 4e-5
  // by 4e-5, within the widening 1e-4 / 2 = 5e-5.
  for (const Case& c : cases) {
    Point3 out[2];
    const int n = LineArcIntersections(c.a, c.b, c.infinite, c.c, c.r, c.s, c.e, c.isArc, out);
    SCOPED_TRACE(c.what);
    ExpectPoints(Points(out, n), c.want, 1e-4);
  }
}

// Near tangency on either side gives no point here. A segment ending inside the circle, or the
// left half arc, keeps only (3,0).
TEST(PlaneGeometry, SegmentArcCrossingsIgnoreTangents) {
  Point3 out[2];
  EXPECT_EQ(SegmentArcCrossings({0, 0}, {10, 0}, {5, 2.00005}, 2, 0, 0, false, out), 0);
  EXPECT_EQ(SegmentArcCrossings({0, 0}, {10, 0}, {5, 1.99995}, 2, 0, 0, false, out), 0);
  const int n = SegmentArcCrossings({0, 0}, {10, 0}, {5, 0}, 2, 0, 0, false, out);
  ExpectPoints(Points(out, n), {{7, 0}, {3, 0}});
  EXPECT_EQ(SegmentArcCrossings({0, 0}, {4, 0}, {5, 0}, 2, 0, 0, false, out), 1);
  ExpectPoints(Points(out, 1), {{3, 0}});
  EXPECT_EQ(SegmentArcCrossings({0, 0}, {10, 0}, {5, 0}, 2, HalfPi, 3 * HalfPi, true, out), 1);
  ExpectPoints(Points(out, 1), {{3, 0}});
}

TEST(PlaneGeometry, ArcArcIntersections) {
  struct Case {
    const char* what;
    Point3 c1;
    double r1, s1, e1;
    bool arc1;
    Point3 c2;
    double r2, s2, e2;
    bool arc2;
    std::vector<Point3> want;
  } cases[] = {
      {"two points, left of c1→c2 first in the array", {0, 0}, 5, 0, 0, false, {6, 0}, 5, 0, 0, false, {{3, 4}, {3, -4}}},
      {"centres 1.0 apart: none", {0, 0}, 5, 0, 0, false, {1, 0}, 3, 0, 0, false, {}},
      {"touching within one unit: the foot", {0, 0}, 5, 0, 0, false, {10.8, 0}, 5, 0, 0, false, {{5.4, 0}}},
      {"inner tangent within one unit", {0, 0}, 5, 0, 0, false, {2.5, 0}, 2, 0, 0, false, {{5.45, 0}}},
      {"too far apart", {0, 0}, 5, 0, 0, false, {12, 0}, 5, 0, 0, false, {}},
      {"larger second circle is taken first", {0, 0}, 2, 0, 0, false, {2.5, 0}, 3, 0, 0, false,
       {{0.25, -1.984313}, {0.25, 1.984313}}},
      {"upper arc keeps one", {0, 0}, 5, 0, Pi, true, {6, 0}, 5, 0, 0, false, {{3, 4}}},
  };
  // A touching pair's point lies (d² + r1² − r2²)/(2d) from c1: 10.8² / 21.6 = 5.4, and (6.25 + 25
  // − 4)/5 = 5.45. With the larger second circle taken first, the point left of c2→c1, below the
  // axis, comes first.
  for (const Case& c : cases) {
    Point3 out[2];
    const int n =
        ArcArcIntersections(c.c1, c.r1, c.s1, c.e1, c.arc1, c.c2, c.r2, c.s2, c.e2, c.arc2, out);
    SCOPED_TRACE(c.what);
    ExpectPoints(Points(out, n), c.want, 1e-4);
  }
}

TEST(PlaneGeometry, MidpointAndPerpendicularTest) {
  EXPECT_EQ(Midpoint({0, 0, 0}, {2, 4, 6}), (Point3{1, 2, 3}));
  EXPECT_TRUE(NearlyPerpendicular({0, 0}, {1, 0}, {5, 5}, {5, 9}));
  EXPECT_FALSE(NearlyPerpendicular({0, 0}, {1, 0}, {0, 0}, {1, 1}));
  // Zero-length directions count as perpendicular.
  EXPECT_TRUE(NearlyPerpendicular({0, 0}, {0, 0}, {0, 0}, {0, 0}));
}

}  // namespace
