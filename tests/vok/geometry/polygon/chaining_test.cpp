#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tests/vok/geometry/polygon/poly_fixtures.h"
#include "vok/geometry/polygon/poly_chain_pieces.h"
#include "vok/geometry/polygon/poly_loop_joins.h"
#include "vok/geometry/polygon/poly_point_cells.h"

namespace {

std::vector<Point3> Points(const PolyLoop& loop) {
  std::vector<Point3> points;
  for (const PolyVertex& v : loop.vertices) points.push_back(v.point);
  return points;
}

TEST(Simplify, Cases) {
  struct Case {
    const char* name;
    PolyLoop in;
    std::vector<Point3> out;
  } cases[] = {
      {"collinear vertex", Chain({{0, 0}, {5, 0}, {10, 0}, {10, 5}, {0, 0}}), {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 0, 0}}},
      {"out and back", Chain({{0, 0}, {5, 0}, {0, 0}}), {{0, 0, 0}}},
      {"start inside a side", Chain({{5, 0}, {10, 0}, {10, 5}, {0, 0}, {5, 0}}),
       {{10, 0, 0}, {10, 5, 0}, {0, 0, 0}, {10, 0, 0}}},
      {"repeated point", Chain({{0, 0}, {1, 0}, {1.00001, 0}, {1, 1}}), {{0, 0, 0}, {1.00001, 0, 0}, {1, 1, 0}}},
      {"stub cancels", Chain({{0, 0}, {4, 0}, {4, 2}, {4, 0}, {8, 0}, {8, 8}, {0, 0}}),
       {{0, 0, 0}, {8, 0, 0}, {8, 8, 0}, {0, 0, 0}}},
      {"runs back part way", Chain({{0, 0}, {10, 0}, {6, 0}, {6, 6}}), {{0, 0, 0}, {6, 0, 0}, {6, 6, 0}}},
  };
  for (Case& c : cases) {
    SimplifyLoop(c.in);
    const std::vector<Point3> got = Points(c.in);
    ASSERT_EQ(got.size(), c.out.size()) << c.name;
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_NEAR(got[k].x, c.out[k].x, 1e-9) << c.name << " " << k;
      EXPECT_NEAR(got[k].y, c.out[k].y, 1e-9) << c.name << " " << k;
    }
  }
}

TEST(Simplify, ArcJoins) {
  const double quarter = std::tan(M_PI / 8);
  // Two half arcs of one circle in the same direction stay two arcs.
  PolyLoop circle = Circle(0, 0, 2);
  SimplifyLoop(circle);
  EXPECT_EQ(circle.vertices.size(), 3u);
  // Two quarter arcs in a row become one half arc.
  PolyLoop half = Chain({{1, 0, quarter}, {0, 1, quarter}, {-1, 0}});
  SimplifyLoop(half);
  ASSERT_EQ(half.vertices.size(), 2u);
  EXPECT_NEAR(LoopArea(half), M_PI / 2, 1e-9);
  // A half arc followed by the same circle run back a quarter: the shorter arc.
  PolyLoop back = Chain({{1, 0, 1}, {-1, 0, -quarter}, {0, 1}});
  SimplifyLoop(back);
  ASSERT_EQ(back.vertices.size(), 2u);
  EXPECT_NEAR(back.vertices[1].point.y, 1, 1e-9);
  EXPECT_GT(back.vertices[0].radius, 0);
  // Run back past the start: the merged arc runs the other way.
  PolyLoop past = Chain({{0, 1, quarter}, {-1, 0, -1}, {1, 0}});
  SimplifyLoop(past);
  ASSERT_EQ(past.vertices.size(), 2u);
  EXPECT_LT(past.vertices[0].radius, 0);
  EXPECT_NEAR(past.vertices[1].point.x, 1, 1e-9);
}

TEST(Chaining, TakesTheSharpestLeftTurn) {
  // Arriving along +x at (0,0): straight on, left, right.
  LoopSet pieces = {Chain({{-1, 0}, {0, 0}}), Chain({{0, 0}, {1, 0}}), Chain({{0, 0}, {0, -1}}),
                    Chain({{0, 0}, {0, 1}})};
  for (PolyLoop& p : pieces) p.operand = false;
  ChainPieces(pieces);
  ASSERT_FALSE(pieces.empty());
  const auto& first = pieces[0].vertices;
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first.back().point, (Point3{0, 1, 0}));
}

TEST(Chaining, CurvatureBreaksTangentTies) {
  // Arriving along +x at (0,0), an arc leaves along +x too, next to a straight
  // piece: the arc is taken when it curves left, the straight piece otherwise.
  for (const double bulge : {std::tan(M_PI / 8), -std::tan(M_PI / 8)}) {
    LoopSet pieces = {Chain({{-1, 0}, {0, 0}}), Chain({{0, 0}, {2, 0}}), Chain({{0, 0, bulge}, {1, bulge > 0 ? 1.0 : -1.0}})};
    for (PolyLoop& p : pieces) p.operand = false;
    ChainPieces(pieces);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces[0].vertices[1].arc, bulge > 0) << bulge;
  }
}

TEST(Chaining, ChainMeetingItsStartStopsAlsoWithAnotherZ) {
  LoopSet pieces = {Chain({{0, 0}, {1, 0}, {1, 1}}), Chain({{1, 1}, {0, 0}})};
  pieces[1].vertices[1].point.z = 5;
  for (PolyLoop& p : pieces) p.operand = false;
  ChainPieces(pieces);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].vertices.size(), 4u);
}

// Whether a straight-sided loop crosses itself: two sides crossing inside both,
// or a point it goes through twice with the second pass on both sides of the
// first.
bool CrossesItself(const std::vector<Point3>& p) {
  const std::size_t n = p.size() - 1;  // sides; the loop is closed
  const auto cross = [](const Point3& o, const Point3& a, const Point3& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      const double d1 = cross(p[i], p[i + 1], p[j]), d2 = cross(p[i], p[i + 1], p[j + 1]);
      const double d3 = cross(p[j], p[j + 1], p[i]), d4 = cross(p[j], p[j + 1], p[i + 1]);
      if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    }
  }
  const auto angle = [](const Point3& from, const Point3& to) { return std::atan2(to.y - from.y, to.x - from.x); };
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (!PointsEqualXY(p[i], p[j])) continue;
      const Point3& t = p[i];
      const double out = angle(t, p[i + 1]);
      const auto turn = [&](double a) { return std::fmod(a - out + 4 * M_PI, 2 * M_PI); };
      const double sector = turn(angle(t, p[i == 0 ? n - 1 : i - 1]));
      const double in2 = turn(angle(t, p[j - 1])), out2 = turn(angle(t, p[j + 1]));
      if (in2 > 1e-9 && out2 > 1e-9 && (in2 < sector) != (out2 < sector)) return true;
    }
  }
  return false;
}

using Outline = std::vector<std::pair<double, double>>;

// Pieces given as straight segments, each also taken the other way.
LoopSet Segments(const Outline& path) {
  LoopSet pieces;
  for (std::size_t k = 0; k + 1 < path.size(); ++k) {
    pieces.push_back(Chain({{path[k].first, path[k].second}, {path[k + 1].first, path[k + 1].second}}));
    pieces.back().operand = true;
  }
  return pieces;
}

TEST(Chaining, LoopsCloseAtTheirStartAndAreSplitOnlyWhereTheyCrossThemselves) {
  struct Case {
    const char* name;
    std::vector<Outline> outlines;  // each cut into its sides, in this order
    std::vector<Outline> loops;     // the answer, loop by loop from its start
  } cases[] = {
      {"squares touching at a corner",
       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}}},
       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
        {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}},
        {{1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 0}}}},
      {"the same squares the other way round",
       {{{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
       {{{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}},
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
        {{2, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 1}}}},
      // Given clockwise, the first square's outline closes at the shared corner
      // and the second's runs on into the first square: it is split there.
      {"clockwise squares, the second starting off the corner",
       {{{1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}}, {{1, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}}},
       {{{1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}},
        {{1, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}},
        {{1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}},
        {{2, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 2}}}},
      {"triangle touching a square",
       {{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, {{2, 2}, {4, 2}, {3, 4}, {2, 2}}},
       {{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}},
        {{2, 2}, {4, 2}, {3, 4}, {2, 2}},
        {{2, 0}, {0, 0}, {0, 2}, {2, 2}, {3, 4}, {4, 2}, {2, 2}, {2, 0}}}},
      {"hole touching its outer ring",
       {{{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, {{2, 0}, {3, 2}, {2, 3}, {1, 2}, {2, 0}}},
       {{{0, 0}, {2, 0}, {1, 2}, {2, 3}, {3, 2}, {2, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}},
        {{2, 0}, {3, 2}, {2, 3}, {1, 2}, {2, 0}},
        {{0, 0}, {0, 4}, {4, 4}, {4, 0}, {0, 0}}}},  // the start inside a side goes
  };
  for (const Case& c : cases) {
    LoopSet pieces;
    for (const Outline& o : c.outlines) {
      LoopSet sides = Segments(o);
      pieces.insert(pieces.end(), sides.begin(), sides.end());
    }
    ChainPieces(pieces);
    std::vector<Outline> got;
    for (const PolyLoop& loop : pieces) {
      const std::vector<Point3> points = Points(loop);
      EXPECT_FALSE(CrossesItself(points)) << c.name;
      got.emplace_back();
      for (const Point3& p : points) got.back().emplace_back(p.x, p.y);
    }
    EXPECT_EQ(got, c.loops) << c.name;
  }
}

TEST(Chaining, JoinClasses) {
  const auto v = [](double x, double y, double z = 0) { return PolyVertex{false, {x, y, z}, {}, 0}; };
  EXPECT_EQ(SegmentJoinClass(v(0, 0), v(5, 0), v(10, 0)), JoinMerge);
  EXPECT_EQ(SegmentJoinClass(v(0, 0), v(5, 0), v(2, 0)), JoinMerge);      // back, stops on the first
  EXPECT_EQ(SegmentJoinClass(v(0, 0), v(5, 0), v(-2, 0)), JoinMergeBack); // back past its start
  EXPECT_EQ(SegmentJoinClass(v(0, 0), v(5, 0), v(5, 5)), JoinKeep);
  EXPECT_EQ(SegmentJoinClass(v(0, 0), v(5, 0, 0), v(5, 0, 4)), JoinKeep);
  const PolyLoop circle = Circle(0, 0, 1);
  EXPECT_EQ(SegmentJoinClass(circle.vertices[0], circle.vertices[1], circle.vertices[2]), JoinFullCircle);
  EXPECT_EQ(SegmentJoinClass(circle.vertices[0], circle.vertices[1], v(0, 1)), JoinMerge);
  EXPECT_EQ(SegmentJoinClass(circle.vertices[0], v(-1, 0), v(0, 1)), JoinKeep);
}

TEST(PointCellsTest, NearHoldsEveryPointEqualWithinTheTolerance) {
  // Clusters of points a few 1e-5 apart straddling cell borders, at coordinates
  // of either sign and far out.
  std::mt19937 random(3);
  std::uniform_int_distribution<int> centre(-20, 20);
  std::uniform_real_distribution<double> offset(-1.5e-4, 1.5e-4);
  std::vector<Point3> points;
  std::vector<std::size_t> values;
  for (int k = 0; k < 4000; ++k) {
    const double scale = k % 4 == 0 ? 1e9 : 2e-4;
    points.push_back({centre(random) * scale + offset(random), centre(random) * 2e-4 + offset(random), 0});
    values.push_back(10 * points.size());
  }
  const PointCells<std::size_t> cells(points, values);
  for (std::size_t k = 0; k < points.size(); ++k) {
    std::vector<std::size_t> near;
    cells.ForNear(k, [&](const auto& entry) {
      EXPECT_EQ(entry.value, 10 * (entry.point + 1));
      EXPECT_EQ(entry.x, points[entry.point].x);
      near.push_back(entry.point);
    });
    std::sort(near.begin(), near.end());
    for (std::size_t j = 0; j < points.size(); ++j) {
      if (!PointsEqualXY(points[j], points[k])) continue;
      EXPECT_TRUE(std::binary_search(near.begin(), near.end(), j)) << k << " " << j;
    }
  }
}

}  // namespace
