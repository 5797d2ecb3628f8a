#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/vok/geometry/polygon/poly_fixtures.h"
#include "vok/geometry/polygon/poly_offset.h"

namespace {

TEST(Mesh, ChordCounts) {
  struct Case {
    double radius;
    int perHalf;
  } cases[] = {{10, 6}, {1000, 10}, {100000, 99}, {1000000, 100}, {-10, 6}};
  for (const Case& c : cases) {
    EXPECT_EQ(ArcSegmentCount(0, Pi, c.radius), c.radius > 0 ? c.perHalf : 6) << c.radius;
    PolyLoop circle = Circle(0, 0, c.radius);
    MeshLoop(circle);
    ASSERT_EQ(circle.vertices.size(), static_cast<std::size_t>(2 * c.perHalf + 1)) << c.radius;
    for (const PolyVertex& v : circle.vertices) {
      EXPECT_FALSE(v.arc);
      EXPECT_NEAR(std::hypot(v.point.x, v.point.y), std::fabs(c.radius), 1e-6 * std::fabs(c.radius));
    }
  }
  EXPECT_EQ(ArcSegmentCount(0, 0.1, 5), 2);
  EXPECT_EQ(ArcSegmentCount(1, 1, 5), 12);  // a zero sweep is a full turn
  EXPECT_EQ(ArcSegmentCount(0, Pi, -10), 6);  // clockwise from 0 to π is also half a turn
}

TEST(Mesh, ClockwiseArcPointsRunClockwise) {
  const std::vector<Point3> points = ArcToPoints({0, 0, 7}, -1, HalfPi, 0);
  ASSERT_EQ(points.size(), 4u);  // a quarter: 3 chords of 30 degrees
  EXPECT_NEAR(points[0].y, 1, 1e-12);
  EXPECT_NEAR(points[1].x, std::sin(Pi / 6), 1e-12);
  EXPECT_NEAR(points[3].x, 1, 1e-12);
  EXPECT_EQ(points[2].z, 7);
}

TEST(Mesh, StraightListUnchanged) {
  PolyLoop loop = Chain({{0, 0}, {1, 0}, {1, 1}});
  const PolyLoop before = loop;
  MeshLoop(loop);
  ASSERT_EQ(loop.vertices.size(), 3u);
  EXPECT_EQ(loop.vertices[2].point, before.vertices[2].point);
}

PolyLoop Offset(const PolyLoop& source, std::vector<double> distances) {
  PolyLoop target;
  OffsetLoop(source, distances, target);
  return target;
}

void ExpectPoints(const PolyLoop& loop, std::vector<Point3> points) {
  ASSERT_EQ(loop.vertices.size(), points.size());
  for (std::size_t k = 0; k < points.size(); ++k) {
    EXPECT_NEAR(loop.vertices[k].point.x, points[k].x, 1e-9) << k;
    EXPECT_NEAR(loop.vertices[k].point.y, points[k].y, 1e-9) << k;
  }
}

TEST(Offset, ClosedRectangleGrows) {
  const PolyLoop rectangle = Chain({{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}});
  ExpectPoints(Offset(rectangle, {1}), {{-1, -1, 0}, {11, -1, 0}, {11, 6, 0}, {-1, 6, 0}, {-1, -1, 0}});
}

TEST(Offset, OpenEndsMovePerpendicular) {
  const PolyLoop open = Chain({{0, 0}, {10, 0}, {10, 5}});
  ExpectPoints(Offset(open, {1}), {{0, -1, 0}, {11, -1, 0}, {11, 5, 0}});
  // Two distances: the first segment by 1, the rest by 2.
  ExpectPoints(Offset(open, {1, 2}), {{0, -1, 0}, {12, -1, 0}, {12, 5, 0}});
  // Collinear segments offset differently do not meet: the first one's end stays.
  ExpectPoints(Offset(Chain({{0, 0}, {5, 0}, {10, 0}}), {1, 2}), {{0, -1, 0}, {5, -1, 0}, {10, -2, 0}});
}

TEST(Offset, CircleRadiusChanges) {
  for (const double d : {1.0, -1.0}) {
    const PolyLoop circle = Offset(Circle(0, 0, 5), {d});
    ASSERT_EQ(circle.vertices.size(), 3u);
    EXPECT_NEAR(circle.vertices[0].radius, 5 + d, 1e-12);
    EXPECT_NEAR(LoopArea(circle), Pi * (5 + d) * (5 + d), 1e-9) << d;
  }
}

TEST(Offset, ArcsMovedToOrPastTheirCentre) {
  // Past the centre an arc turns over: its radius changes sign, its ends stay on
  // their rays.
  const PolyLoop over = Offset(Circle(0, 0, 5), {-7});
  ExpectPoints(over, {{2, 0, 0}, {-2, 0, 0}, {2, 0, 0}});
  EXPECT_EQ(over.vertices[0].radius, -2);
  EXPECT_TRUE(over.vertices[0].arc);
  // Exactly onto the centre the arc is dropped to a point; the rest stays.
  const PolyLoop collapsed = Offset(Circle(0, 0, 5), {-5});
  ExpectPoints(collapsed, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  EXPECT_FALSE(collapsed.vertices[0].arc);
  const PolyLoop hairpin = Chain({{-10, 1}, {0, 1, -1}, {0, -1}, {-10, -1}});
  const PolyLoop flat = Offset(hairpin, {1});
  ExpectPoints(flat, {{-10, 0, 0}, {0, 0, 0}, {0, 0, 0}, {-10, 0, 0}});
  EXPECT_FALSE(flat.vertices[1].arc);
}

TEST(Offset, ArcJoinsWithStraightSides) {
  // A slot: two straight sides and two half arcs, grown by 1.
  const PolyLoop slot = Chain({{0, 0}, {10, 0, 1}, {10, 4}, {0, 4, 1}, {0, 0}});
  const PolyLoop grown = Offset(slot, {1});
  EXPECT_NEAR(LoopArea(grown), 10 * 6 + Pi * 9, 1e-9);
}

}  // namespace
