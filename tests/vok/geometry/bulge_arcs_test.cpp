/*
 * Checks the conversion between a polyline side, given by its end points and bulge, and the arc it
 * stands for, plus the three-point arc helpers, the signed area of outlines with bulged sides, and
 * the splitting of an arc into chords. Round trips run ArcFromBulge and then SideFromArc, and need
 * the ends and the bulge to come back within a tolerance scaled by the radius. Refused inputs
 * appear as empty results.
 */
#include "vok/geometry/bulge_arcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/vok/geometry/expect_point.h"
#include "vok/geometry/arc_chords.h"
#include "vok/geometry/outline_area.h"

namespace {

TEST(BulgeArcs, BulgeToArcAndBackForBothSigns) {
  const Point3 a{1, 2}, b{6, -1};
  // A bulge of 1e-6 gives a nearly straight side with a huge radius, which is why the tolerances
  // below scale with the radius.
  for (double bulge : {0.3, -0.3, 1.0, -1.0, 2.5, -2.5, 1e-6}) {
    SCOPED_TRACE(bulge);
    const auto arc = ArcFromBulge(a, bulge, b);
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->ccw, bulge > 0);
    EXPECT_GE(arc->start, 0);
    EXPECT_LT(arc->start, TwoPi);
    EXPECT_NEAR(PlaneDistance(arc->centre, a), arc->radius, 1e-6 * arc->radius);
    EXPECT_NEAR(PlaneDistance(arc->centre, b), arc->radius, 1e-6 * arc->radius);
    const auto side = SideFromArc(arc->ccw, arc->centre, arc->radius, arc->start, arc->end);
    ASSERT_TRUE(side);
    ExpectPoint(side->first, a, 1e-6 * arc->radius);
    ExpectPoint(side->second, b, 1e-6 * arc->radius);
    // An absolute part is needed too, since a relative tolerance on the tiny bulge alone would be
    // almost zero.
    EXPECT_NEAR(side->bulge, bulge, 1e-9 + 1e-9 * std::fabs(bulge));
  }
}

TEST(BulgeArcs, HalfCircle) {
  // Bulge 1 is a half circle: the centre is the chord's middle (1, 0), so the start point (0, 0)
  // lies at angle π from it.
  const auto arc = ArcFromBulge({0, 0}, 1, {2, 0});
  ASSERT_TRUE(arc);
  ExpectPoint(arc->centre, {1, 0});
  EXPECT_NEAR(arc->radius, 1, 1e-12);
  EXPECT_NEAR(arc->start, Pi, 1e-12);
  ExpectPoint(PlanePolar(arc->centre, arc->end, arc->radius), {2, 0}, 1e-12);
  // The root of r² - h² must not turn into NaN when rounding takes it below 0.
  for (double r : {1.0, 0.1, 3.7, 1234.5}) {
    // Start and end are π apart on the same circle, a half circle whatever the radius or centre.
    const auto side = SideFromArc(true, {0.3, 0.7}, r, 0.1, 0.1 + Pi);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->bulge, 1, 1e-6);
  }
}

TEST(BulgeArcs, ClockwiseStartIsNormalised) {
  // Stated counterclockwise this arc starts below angle 0.
  const auto arc = ArcFromBulge({2, 0}, -0.2, {0, 0});
  ASSERT_TRUE(arc);
  EXPECT_FALSE(arc->ccw);
  EXPECT_GE(arc->start, 0);
  EXPECT_LT(arc->start, TwoPi);
  EXPECT_GE(arc->end, 0);
  EXPECT_LT(arc->end, TwoPi);
}

TEST(BulgeArcs, RefusedInputs) {
  // Bulge 0 is a straight side with no arc. A bulge of 1e300 is too large to give a usable arc,
  // and equal angles or radius 0 leave no side.
  EXPECT_FALSE(ArcFromBulge({0, 0}, 0, {1, 0}));
  EXPECT_FALSE(ArcFromBulge({0, 0}, 1e300, {1, 0}));
  EXPECT_FALSE(SideFromArc(true, {0, 0}, 1, 0.5, 0.5));
  EXPECT_FALSE(SideFromArc(true, {0, 0}, 0, 0, 1));
}

TEST(BulgeArcs, ThreePointArc) {
  // Only plane coordinates count: points differing in z alone are equal and refused. Equal b and c
  // are refused, but equal a and c are accepted.
  EXPECT_FALSE(ArcBisectors({1, 1}, {1, 1, 5}, {2, 0}));
  EXPECT_FALSE(ArcBisectors({0, 0}, {1, 1}, {1, 1}));
  EXPECT_TRUE(ArcBisectors({0, 0}, {1, 1}, {0, 0}));

  const auto ccw = ArcThroughPoints({0, 0}, {1, 0}, {0, 1}, {-1, 0});
  EXPECT_TRUE(ccw.ccw);
  EXPECT_NEAR(ccw.radius, 1, 1e-12);
  EXPECT_NEAR(ccw.start, 0, 1e-12);
  EXPECT_NEAR(ccw.end, Pi, 1e-12);
  // The same points in reverse give the same start and end angles; only the ccw flag differs.
  const auto cw = ArcThroughPoints({0, 0}, {-1, 0}, {0, 1}, {1, 0});
  EXPECT_FALSE(cw.ccw);
  EXPECT_NEAR(cw.start, 0, 1e-12);
  EXPECT_NEAR(cw.end, Pi, 1e-12);
  // Through angle 0: a at 300°, b at 0°, c at 60°.
  const Point3 c{0, 0};
  const auto wrap = ArcThroughPoints(c, PlanePolar(c, 5 * Pi / 3, 2), PlanePolar(c, 0, 2), PlanePolar(c, Pi / 3, 2));
  EXPECT_TRUE(wrap.ccw);
}

// p0 opens the outline and each side carries its bulge and end point. The area is signed, positive
// counterclockwise. A half circle on a side of length 10 adds or removes π·5²/2 = 12.5π, and two
// half circles on a chord of 2 make a unit circle of area π.
TEST(OutlineArea, Table) {
  const Point3 p0{0, 0};
  struct Case {
    const char* what;
    std::vector<OutlineSide> sides;
    double want;
  } cases[] = {
      {"square ccw", {{0, {10, 0}}, {0, {10, 10}}, {0, {0, 10}}}, 100},
      {"square cw", {{0, {0, 10}}, {0, {10, 10}}, {0, {10, 0}}}, -100},
      {"first point repeated", {{0, {10, 0}}, {0, {10, 10}}, {0, {0, 10}}, {0, p0}}, 100},
      {"lone point closed by a bulge", {{1, p0}}, 0},
      {"outward half circle on the bottom side", {{1, {10, 0}}, {0, {10, 10}}, {0, {0, 10}}}, 100 + 12.5 * Pi},
      {"inward half circle", {{-1, {10, 0}}, {0, {10, 10}}, {0, {0, 10}}}, 100 - 12.5 * Pi},
      {"full circle of two half circles", {{1, {2, 0}}, {1, p0}}, Pi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(OutlineArea(p0, c.sides), c.want, 1e-9);
  }
}

// With tolerance 0 the angle is only divided (0.5 into 2 chords of 0.25). With a tolerance, the
// radius grows by 1/√cos(step/2): 6 rad in 40 chords gives a step of 0.15 and a half step of
// 0.075.
TEST(ArcChords, Table) {
  struct Case {
    double radius, angle, tolerance;
    short count;
    double step, outRadius;
  } cases[] = {
      {5, 0.5, 0, 2, 0.25, 5},
      {5, 3.1, 0, 10, 0.31, 5},
      {100, 6, 1e-9, 40, 0.15, 100 / std::sqrt(std::cos(0.075))},
      {1, 1, 0.125, 2, 0.5, 1 / std::sqrt(std::cos(0.25))},
      {0, 1, 0.1, 1, 1, 0},  // radius 0: one chord, still of radius 0
  };
  for (const Case& c : cases) {
    const auto d = DivideArc(c.radius, c.angle, c.tolerance);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->count, c.count);
    EXPECT_NEAR(d->step, c.step, 1e-12);
    EXPECT_NEAR(d->radius, c.outRadius, 1e-12);
  }
  EXPECT_FALSE(DivideArc(0, 1, -0.1));     // no real root
  EXPECT_FALSE(DivideArc(-5, 1, 0.1));     // no real root
  EXPECT_FALSE(DivideArc(5, -3, 0.1));     // no chord at all
  EXPECT_FALSE(DivideArc(5, 1e10, 0));     // beyond a 16-bit count
  // A negative angle is refused with a tolerance but accepted without one.
  EXPECT_TRUE(DivideArc(5, -3, 0));        // at least two chords without a tolerance
}

}  // namespace
