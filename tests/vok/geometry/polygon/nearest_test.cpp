/*
 * Checks NearestSegment, which finds the segment or arc of a chain whose span holds the point's
 * foot and signs the distance negative on the chain's left, and TransformPoint, which scales,
 * rotates and shifts a point, forwards or inverted, and fails when the object-to-world callback
 * fails.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/vok/geometry/polygon/poly_fixtures.h"
#include "vok/geometry/polygon/poly_nearest.h"

namespace {

// The point is 1 above a segment running in +x, which puts it on the segment's left, so the
// distance is -1.
TEST(Nearest, LeftOfASegmentIsNegative) {
  const NearestResult r = NearestSegment({5, 1, 0}, Chain({{0, 0}, {10, 0}}));
  ASSERT_TRUE(r.found);
  EXPECT_NEAR(r.distance, -1, 1e-12);
  EXPECT_EQ(r.segment, 0u);
  EXPECT_NEAR(r.foot.x, 5, 1e-12);
  EXPECT_NEAR(r.foot.y, 0, 1e-12);
}

// A foot 0.00005 past the end still counts, but one 2 past does not; a lone vertex and a segment
// about 7e-5 long give nothing.
TEST(Nearest, PointsOutsideEverySpanFindNothing) {
  EXPECT_FALSE(NearestSegment({12, 1, 0}, Chain({{0, 0}, {10, 0}})).found);
  EXPECT_FALSE(NearestSegment({1, 1, 0}, Chain({{0, 0}})).found);
  EXPECT_FALSE(NearestSegment({1, 1, 0}, Chain({{0, 0}, {0.00005, 0.00005}})).found);
  EXPECT_TRUE(NearestSegment({10.00005, 1, 0}, Chain({{0, 0}, {10, 0}})).found);  // foot on the end
}

// The inside of a counter-clockwise arc is its left, so (0,3) gives -2; reversing the arc puts the
// outside on the left. The foot of (0,-7) would be (0,-5), off the upper half.
TEST(Nearest, ArcDistances) {
  const PolyLoop ccw = Chain({{5, 0, 1}, {-5, 0}});  // upper half, radius 5 about the origin
  NearestResult r = NearestSegment({0, 7, 0}, ccw);
  ASSERT_TRUE(r.found);
  EXPECT_NEAR(r.distance, 2, 1e-12);
  EXPECT_NEAR(r.foot.y, 5, 1e-12);
  r = NearestSegment({0, 3, 0}, ccw);
  EXPECT_NEAR(r.distance, -2, 1e-12);
  EXPECT_NEAR(r.foot.y, 5, 1e-12);
  const PolyLoop cw = Chain({{-5, 0, -1}, {5, 0}});
  r = NearestSegment({0, 7, 0}, cw);
  EXPECT_NEAR(r.distance, -2, 1e-12);
  EXPECT_NEAR(r.foot.y, 5, 1e-12);
  EXPECT_FALSE(NearestSegment({0, -7, 0}, ccw).found);
}

// The centre is 5 from all four sides, so the first side, index 0, wins the tie.
TEST(Nearest, NearestOfSeveralAndFirstOnTies) {
  const PolyLoop square = Chain({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  NearestResult r = NearestSegment({8, 5, 0}, square);
  EXPECT_EQ(r.segment, 1u);
  EXPECT_NEAR(r.distance, -2, 1e-12);
  r = NearestSegment({5, 5, 0}, square);
  EXPECT_EQ(r.segment, 0u);
}

// Forward scales, rotates, then adds base: (1,0) scaled to (2,0), turned a quarter to (0,2),
// shifted to (10,2). Inverse undoes it: ((30-10)/2, 10/2) gives (10,5).
TEST(PointTransformTest, ForwardAndInverse) {
  const ObjectToWorld identity = [](const Point3&, Point3&) { return true; };
  PointTransform t;
  Point3 out;
  ASSERT_TRUE(TransformPoint(t, {3, 4, 5}, identity, out));
  EXPECT_EQ(out, (Point3{3, 4, 5}));  // the identity until set
  t.scale = {2, 2, 1};
  t.base = {10, 0, 0};
  t.inverse = true;
  ASSERT_TRUE(TransformPoint(t, {30, 10, 0}, identity, out));
  EXPECT_EQ(out, (Point3{10, 5, 0}));
  t.inverse = false;
  ASSERT_TRUE(TransformPoint(t, {10, 5, 0}, identity, out));
  EXPECT_EQ(out, (Point3{30, 10, 0}));
  t.angle = HalfPi;
  ASSERT_TRUE(TransformPoint(t, {1, 0, 0}, identity, out));
  EXPECT_NEAR(out.x, 10, 1e-12);
  EXPECT_NEAR(out.y, 2, 1e-12);
  EXPECT_FALSE(TransformPoint(t, {1, 0, 0}, [](const Point3&, Point3&) { return false; }, out));
}

}  // namespace
