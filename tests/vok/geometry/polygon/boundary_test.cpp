/*
 * Checks Boundaries, which cuts curves at their crossings and returns closed loops around regions,
 * counted by sorted signed areas so that loop order and start points do not matter. In these cases
 * bounded regions come out counterclockwise with positive area and outer edges clockwise with
 * negative area: a square gives −100 and 100, and crossing lines give nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/vok/geometry/polygon/poly_fixtures.h"

namespace {

std::vector<double> SortedAreas(const LoopSet& loops) {
  std::vector<double> areas;
  for (const PolyLoop& loop : loops) areas.push_back(LoopArea(loop));
  std::sort(areas.begin(), areas.end());
  return areas;
}

const double pi = M_PI;
// Lens of unit circles d = 1 apart: 2·acos(d/2) − (d/2)·√(4 − d²), about 1.228. Each crescent is π
// minus it.
const double lens = 2 * std::acos(0.5) - 0.5 * std::sqrt(3.0);  // two unit circles 1 apart

TEST(Boundaries, RegionsAndOutlines) {
  struct Case {
    const char* name;
    LoopSet curves;
    std::vector<double> areas;
  } cases[] = {
      {"square", {Chain({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})}, {-100, 100}},
      {"square given twice",
       {Chain({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), Chain({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}})},
       {-100, 100}},
      {"overlapping squares",
       {Chain({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), Chain({{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}})},
       {-175, 25, 75, 75}},
      {"crossing lines", {Chain({{0, 0}, {10, 10}}), Chain({{0, 10}, {10, 0}})}, {}},
      {"open sides", {Chain({{0, 0}, {10, 0}, {10, 10}}), Chain({{10, 10}, {0, 10}, {0, 0}})}, {-100, 100}},
      {"circle", {Circle(3, 4, 2)}, {-4 * pi, 4 * pi}},
      {"crossing circles", {Circle(0, 0, 1), Circle(1, 0, 1)}, {-(2 * pi - lens), lens, pi - lens, pi - lens}},
      {"circle in square",
       {Chain({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}, {-5, -5}}), Circle(0, 0, 2)},
       {-100, -4 * pi, 4 * pi, 100}},
      {"arc and chord", {Chain({{1, 0, 1}, {-1, 0}}), Chain({{1, 0}, {-1, 0}})}, {-pi / 2, pi / 2}},
      {"co-circular arcs",
       {Chain({{1, 0, std::tan(200 * pi / 180 / 4)}, {std::cos(200 * pi / 180), std::sin(200 * pi / 180)}}),
        Chain({{std::cos(160 * pi / 180), std::sin(160 * pi / 180), std::tan(200 * pi / 180 / 4)}, {1, 0}})},
       {-pi, pi}},
      {"tangent circles", {Circle(0, 0, 1), Circle(2, 0, 1)}, {-2 * pi, pi, pi}},
      // Both circles start at the touching point, and a chain that is back at its
      // own start is closed: each circle comes out alone in both directions.
      {"inner tangent circles", {Circle(0, 0, 2), Circle(1, 0, 1)}, {-4 * pi, -pi, pi, 4 * pi}},
      {"square and diamond touching", {Chain({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}),
                                       Chain({{2, 0}, {3, 1}, {2, 2}, {1, 1}, {2, 0}})},
       {-16, 2, 14}},
  };
  for (const Case& c : cases) {
    const std::vector<double> got = SortedAreas(Boundaries(c.curves));
    std::vector<double> want = c.areas;
    std::sort(want.begin(), want.end());
    ASSERT_EQ(got.size(), want.size()) << c.name;
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-6) << c.name << " " << k;
  }
}

// Each half arc loop holds two arc vertices and a closing vertex equal to the first.
TEST(Boundaries, LoopsAreClosedAndCircleIsTwoHalfArcs) {
  const LoopSet loops = Boundaries({Circle(0, 0, 5)});
  ASSERT_EQ(loops.size(), 2u);
  for (const PolyLoop& loop : loops) {
    ASSERT_EQ(loop.vertices.size(), 3u);
    EXPECT_TRUE(loop.vertices[0].arc && loop.vertices[1].arc);
    EXPECT_TRUE(PointsEqual(loop.vertices.front().point, loop.vertices.back().point));
  }
}

// Neither the stub's end nor its foot on the bottom side survives, so both loops keep five
// vertices.
TEST(Boundaries, StubInsideIsDropped) {
  const LoopSet loops = Boundaries(
      {Chain({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), Chain({{5, 0}, {5, 4}})});
  ASSERT_EQ(loops.size(), 2u);
  for (const PolyLoop& loop : loops) {
    EXPECT_EQ(loop.vertices.size(), 5u);
    for (const PolyVertex& v : loop.vertices) EXPECT_NE(v.point.x, 5);
  }
}

// The first run counts polls without breaking, two or three by the last flag. A break at each poll
// must then return false and leave result, reused from that run, empty.
TEST(Boundaries, UserBreakIsPolledBetweenPhases) {
  for (const bool third : {false, true}) {
    int polls = 0;
    LoopSet curves = {Circle(0, 0, 1)};
    LoopSet result;
    EXPECT_TRUE(BoundaryLoops(curves, result, [&] { return ++polls < 0; }, third));
    EXPECT_EQ(polls, third ? 3 : 2);
    for (int breakAt = 1; breakAt <= polls; ++breakAt) {
      int count = 0;
      LoopSet again = {Circle(0, 0, 1)};
      EXPECT_FALSE(BoundaryLoops(again, result, [&] { return ++count == breakAt; }, third));
      EXPECT_TRUE(result.empty());
    }
  }
}

}  // namespace
