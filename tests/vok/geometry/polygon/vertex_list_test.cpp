/*
 * Checks ReadVertexItems, WriteVertexItems and the arc helpers directly, without the LISP host. P,
 * N and Other make the three item kinds a vertex list is read from: a point, a number (a bulge, or
 * a radius after a lone first point) and anything else. The read table gives for each list the
 * status, the vertex count of the loop and how many items were used. The other tests look at the
 * arcs a list yields, how bulges are written back, how degenerate bulges read, and the angle,
 * bulge and reversal helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/vok/geometry/polygon/poly_fixtures.h"
#include "vok/geometry/polygon/poly_records.h"

namespace {

using Kind = VertexItem::Kind;

VertexItem P(double x, double y, double z = 0) { return {Kind::Point, {x, y, z}, 0}; }
VertexItem N(double v) { return {Kind::Number, {}, v}; }
VertexItem Other() { return {Kind::Other, {}, 0}; }

// vertices is checked only when status is Read, and used for every status but Malformed.
struct ReadCase {
  const char* name;
  std::vector<VertexItem> items;
  bool close;
  VertexListStatus status;
  std::size_t vertices;
  std::size_t used;
};

TEST(VertexList, ReadsTheListForms) {
  const ReadCase cases[] = {
      {"circle", {P(1, 2), N(5)}, false, VertexListStatus::Read, 3, 2},
      {"bulge without point", {P(0, 0), P(1, 0), N(0.5)}, false, VertexListStatus::Malformed, 0, 0},
      {"zero bulge is straight", {P(0, 0), N(0), P(1, 0)}, false, VertexListStatus::Read, 2, 3},
      {"single point", {P(0, 0)}, false, VertexListStatus::Read, 1, 1},
      {"no point first", {N(1), P(0, 0)}, false, VertexListStatus::Malformed, 0, 0},
      {"stops at other item", {P(0, 0), P(1, 0), Other(), P(5, 5)}, false, VertexListStatus::Read, 2, 2},
      {"trailing other after segment", {P(0, 0), P(1, 0), N(1), Other()}, false, VertexListStatus::Malformed, 0, 0},
      {"half circle closed", {P(0, 0), N(1), P(2, 0)}, true, VertexListStatus::Read, 3, 3},
      {"straight cannot close", {P(0, 0), P(2, 0)}, true, VertexListStatus::TooShort, 0, 2},
      {"point cannot close", {P(0, 0)}, true, VertexListStatus::TooShort, 0, 1},
      {"closed stays", {P(0, 0), P(1, 0), P(1, 1), P(0.00005, 0, 0.00005)}, true, VertexListStatus::Read, 4, 4},
      {"open gets closing", {P(0, 0), P(1, 0), P(1, 1)}, true, VertexListStatus::Read, 4, 3},
  };
  for (const ReadCase& c : cases) {
    PolyLoop loop;
    // used starts at 99 so that a reader which never sets it fails the used check.
    std::size_t used = 99;
    EXPECT_EQ(ReadVertexItems(c.items, c.close, loop, used), c.status) << c.name;
    // The Malformed rows give 0 for vertices and used without either being checked.
    if (c.status == VertexListStatus::Malformed) continue;
    EXPECT_EQ(used, c.used) << c.name;
    if (c.status == VertexListStatus::Read) {
      EXPECT_EQ(loop.vertices.size(), c.vertices) << c.name;
    }
  }
}

TEST(VertexList, CircleFormIsTwoHalfArcs) {
  for (const double r : {5.0, -5.0}) {
    PolyLoop loop;
    std::size_t used;
    // A point and then a number read as a circle: centre (1 2) and radius r, split into two half
    // arcs plus a closing vertex.
    ASSERT_EQ(ReadVertexItems(std::vector{P(1, 2), N(r)}, false, loop, used), VertexListStatus::Read);
    ASSERT_EQ(loop.vertices.size(), 3u);
    EXPECT_TRUE(loop.vertices[0].arc && loop.vertices[1].arc && !loop.vertices[2].arc);
    // The first vertex lies at x = 1 + r, so r = -5 starts at (-4 2) and runs clockwise, which
    // gives the area its negative sign.
    EXPECT_EQ(loop.vertices[0].point, (Point3{1 + r, 2, 0}));
    EXPECT_EQ(loop.vertices[1].point, (Point3{1 - r, 2, 0}));
    EXPECT_EQ(loop.vertices[0].radius, r);
    EXPECT_NEAR(LoopArea(loop), (r > 0 ? 1 : -1) * M_PI * 25, 1e-9);
  }
}

TEST(VertexList, WritesPointsAndArcBulgesOnly) {
  // Each point has z 1, and the zero bulge N(0) reads as a straight segment.
  const std::vector<VertexItem> items = {P(0, 0, 1), N(0), P(10, 0, 1), N(0.5), P(10, 10, 1), N(-1), P(0, 10, 1)};
  PolyLoop loop;
  std::size_t used;
  ASSERT_EQ(ReadVertexItems(items, false, loop, used), VertexListStatus::Read);
  const std::vector<VertexItem> back = WriteVertexItems(loop);
  ASSERT_EQ(back.size(), 6u);  // the zero bulge is not written
  EXPECT_EQ(back[0].kind, Kind::Point);
  EXPECT_EQ(back[1].kind, Kind::Point);
  // back holds P, P, N(0.5), P, N(-1), P, so index 2 is the first bulge, 4 the second and 5 the
  // last point.
  EXPECT_EQ(back[2].kind, Kind::Number);
  EXPECT_NEAR(back[2].number, 0.5, 1e-12);
  EXPECT_NEAR(back[4].number, -1, 1e-12);
  EXPECT_NEAR(back[5].point.x, 0, 1e-12);
  EXPECT_NEAR(back[5].point.y, 10, 1e-12);
  EXPECT_EQ(back[5].point.z, 1);
}

TEST(VertexList, DegenerateArcsReadAsStraight) {
  // A bulge between equal points has no chord: no arc of radius 0 comes out.
  PolyLoop loop;
  std::size_t used;
  // The bulge 1e-320 between the distinct points (3 3) and (4 3) also reads as straight.
  ASSERT_EQ(ReadVertexItems(std::vector{P(3, 3), N(0.7), P(3, 3), N(1e-320), P(4, 3)}, false, loop, used),
            VertexListStatus::Read);
  EXPECT_FALSE(loop.vertices[0].arc);
  EXPECT_FALSE(loop.vertices[1].arc);
}

TEST(ArcConversions, NormalizeAngle) {
  // TwoPi wraps to 0, and -1e-5 is expected to come out as exactly 0 while -0.001 wraps to TwoPi -
  // 0.001.
  EXPECT_EQ(NormalizeAngle(TwoPi, 0), 0);
  EXPECT_EQ(NormalizeAngle(-1e-5, 0), 0);
  EXPECT_NEAR(NormalizeAngle(-0.001, 0), TwoPi - 0.001, 1e-12);
  // A huge angle is reduced as fmod would reduce it, within 1e-3.
  EXPECT_NEAR(NormalizeAngle(1e12, 0), std::fmod(1e12, TwoPi), 1e-3);
}

TEST(ArcConversions, BulgeAndArcRoundTrip) {
  // Bulge 1 over the chord (0 0)-(2 0) is a half circle with centre (1 0) and radius 1; bulge -1
  // keeps the centre and gives radius -1, the clockwise sense.
  const ArcCentre ccw = BulgeToArc({0, 0, 0}, 1, {2, 0, 0});
  EXPECT_NEAR(ccw.centre.x, 1, 1e-12);
  EXPECT_NEAR(ccw.centre.y, 0, 1e-12);
  EXPECT_NEAR(ccw.radius, 1, 1e-12);
  const ArcCentre cw = BulgeToArc({0, 0, 0}, -1, {2, 0, 0});
  EXPECT_NEAR(cw.centre.x, 1, 1e-12);
  EXPECT_NEAR(cw.radius, -1, 1e-12);
  // The bulges cover both signs and arcs below and above a half circle (above 1 in size), each
  // taken to an arc and back.
  for (const double bulge : {0.1, 0.4142, 1.0, 3.0, -0.25, -2.0}) {
    const Point3 p{1, 2, 0};
    const Point3 q{4, 6, 0};
    const ArcCentre arc = BulgeToArc(p, bulge, q);
    const ArcBulge back = ArcToBulge(arc.centre, arc.radius, PlaneAngle(arc.centre, p), PlaneAngle(arc.centre, q));
    EXPECT_NEAR(back.bulge, bulge, 1e-9) << bulge;
  }
}

TEST(ArcConversions, ReverseLoopRunsBack) {
  // An open loop of four vertices with bulge 0.5 on the first segment and -0.3 on the third.
  PolyLoop loop = Chain({{0, 0, 0.5}, {10, 0}, {10, 10, -0.3}, {0, 10}});
  const double area = LoopArea(loop);
  ReverseLoop(loop);
  EXPECT_EQ(loop.vertices[0].point, (Point3{0, 10, 0}));
  // Reversed, the old third segment comes first and the old first comes third, each still an arc,
  // and the area changes sign.
  EXPECT_TRUE(loop.vertices[0].arc && !loop.vertices[1].arc && loop.vertices[2].arc);
  EXPECT_NEAR(LoopArea(loop), -area, 1e-9);
  EXPECT_FALSE(loop.vertices.back().arc);
}

}  // namespace
