#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "tests/vok/geometry/polygon/poly_fixtures.h"
#include "vok/geometry/polygon/poly_boundary.h"
#include "vok/geometry/polygon/poly_crossings.h"

namespace {

TEST(Crossings, SegmentsMeetingEndToEndSnapToTheEnds) {
  for (const double gap : {0.0, 3e-5, -3e-5}) {
    CrossingRecord r;
    ASSERT_EQ(CrossSegments({0, 0, 0}, {10, 0, 0}, {10 + gap, gap, 0}, {10, 10, 0}, &r, CheckBoth), 1) << gap;
    EXPECT_EQ(r.t, 1);
    EXPECT_EQ(r.u, 0);
  }
}

TEST(Crossings, SegmentCases) {
  struct Case {
    Point3 a1, a2, b1, b2;
    int count;
    double t, u;
  } cases[] = {
      {{0, 0, 0}, {10, 0, 0}, {5, -5, 0}, {5, 5, 0}, 1, 0.5, 0.5},      // plain crossing
      {{0, 0, 0}, {10, 0, 0}, {3, 0, 0}, {12, 0, 0}, 0, 0, 0},          // collinear overlap: parallel
      {{0, 0, 0}, {10, 0, 0}, {5, 1, 0}, {5, 5, 0}, 0, 0, 0},           // misses
      {{0, 0, 0}, {0, 10, 0}, {-5, 2.5, 0}, {5, 2.5, 0}, 1, 0.25, 0.5}, // steep first segment
      {{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}, 1, 0.5, 0.5},
  };
  for (const Case& c : cases) {
    CrossingRecord r;
    ASSERT_EQ(CrossSegments(c.a1, c.a2, c.b1, c.b2, &r, CheckBoth), c.count);
    if (c.count == 0) continue;
    EXPECT_NEAR(r.t, c.t, 1e-12);
    EXPECT_NEAR(r.u, c.u, 1e-12);
  }
  CrossingRecord r;
  EXPECT_EQ(CrossSegments({0, 0, 0}, {10, 0, 0}, {5, 1, 0}, {5, 5, 0}, &r, CheckNone), 1);  // lines meet
  EXPECT_NEAR(r.u, -0.25, 1e-12);
}

TEST(Crossings, SegmentStoppingJustShortOfACircle) {
  CrossingRecord r[2];
  // Parameter 1.00005 lies below 1.0001: still a crossing, and not snapped.
  ASSERT_EQ(CrossSegmentArc({-2.00005, 0, 0}, {-1.00005, 0, 0}, {0, 0, 0}, 1, 0, 0, r, CheckFirst), 1);
  EXPECT_NEAR(r[0].point.x, -1, 1e-12);
  EXPECT_NEAR(r[0].t, 1.00005, 1e-9);
  // The tolerance is a fraction of the segment: 0.005 short on a length of 100.
  const double x = -std::sqrt(0.99);
  ASSERT_EQ(CrossSegmentArc({x - 100.005, 0.1, 0}, {x - 0.005, 0.1, 0}, {0, 0, 0}, 1, Pi / 2, 3 * Pi / 2, r, CheckBoth), 1);
  EXPECT_NEAR(r[0].u, (Pi - std::asin(0.1) - Pi / 2) / Pi, 1e-9);
}

TEST(Crossings, TangentLineGivesOnePoint) {
  CrossingRecord r[2];
  EXPECT_EQ(CrossSegmentArc({-5, 1, 0}, {5, 1, 0}, {0, 0, 0}, 1, 0, Pi, r, CheckBoth), 1);
  EXPECT_NEAR(r[0].point.x, 0, 1e-9);
  // Within the discriminant tolerance still one point; beyond it two.
  EXPECT_EQ(CrossSegmentArc({-5, 1 - 4e-9, 0}, {5, 1 - 4e-9, 0}, {0, 0, 0}, 1, 0, Pi, r, CheckBoth), 1);
  EXPECT_EQ(CrossSegmentArc({-5, 0.999, 0}, {5, 0.999, 0}, {0, 0, 0}, 1, 0, Pi, r, CheckBoth), 2);
}

TEST(Crossings, ArcParametersRunFromTheArcsOwnFirstPoint) {
  CrossingRecord r[2];
  // Clockwise quarter arc from 90 to 0 degrees: u = 0 at its top.
  ASSERT_EQ(CrossSegmentArc({0, 0, 0}, {2, 2, 0}, {0, 0, 0}, -1, HalfPi, 0, r, CheckBoth), 1);
  EXPECT_NEAR(r[0].u, 0.5, 1e-9);
  ASSERT_EQ(CrossArcs({0, 0, 0}, 1, 0, Pi, {1, 0, 0}, 1, HalfPi, 3 * HalfPi, r, CheckBoth), 1);
  EXPECT_NEAR(r[0].t, 1.0 / 3, 1e-9);
  EXPECT_NEAR(r[0].u, 1.0 / 6, 1e-9);
  EXPECT_EQ(CrossArcs({0, 0, 0}, 1, 0, 0, {1, 0, 0}, 1, 0, 0, r, CheckNone), 2);  // whole circles
  EXPECT_EQ(CrossArcs({0, 0, 0}, 1, 0, Pi, {0, 0, 0}, 1, 0, Pi, r, CheckBoth), 0);  // concentric
  EXPECT_EQ(CrossArcs({0, 0, 0}, 1, 0, 0, {2, 0, 0}, 1, 0, 0, r, CheckNone), 1);  // touching
}

TEST(Boxes, ArcBoxes) {
  const auto box = [](const PolyLoop& loop) { return SegmentBox(loop.vertices[0], loop.vertices[1]); };
  // Counter-clockwise quarter from 0 to 90 degrees about (2, 3), radius 4.
  const PolyLoop quarter = Chain({{6, 3, std::tan(M_PI / 8)}, {2, 7}});
  Box b = box(quarter);
  EXPECT_NEAR(b.minX, 2, 1e-9);
  EXPECT_NEAR(b.minY, 3, 1e-9);
  EXPECT_NEAR(b.maxX, 6, 1e-9);
  EXPECT_NEAR(b.maxY, 7, 1e-9);
  // From 170 to 190 degrees: passes angle π, reaches the centre's x minus r.
  const double a = 170 * M_PI / 180;
  const double c = 190 * M_PI / 180;
  const PolyLoop left = Chain({{std::cos(a), std::sin(a), std::tan(M_PI / 36)}, {std::cos(c), std::sin(c)}});
  b = box(left);
  EXPECT_NEAR(b.minX, -1, 1e-9);
  EXPECT_NEAR(b.maxX, std::cos(a), 1e-9);
  // The same arc clockwise has the same box.
  const PolyLoop back = Chain({{std::cos(c), std::sin(c), -std::tan(M_PI / 36)}, {std::cos(a), std::sin(a)}});
  EXPECT_NEAR(box(back).minX, -1, 1e-9);
  EXPECT_TRUE(BoxesOverlap({0, 0, 1, 1}, {1.00005, 0, 2, 1}));
  EXPECT_FALSE(BoxesOverlap({0, 0, 1, 1}, {1.0002, 0, 2, 1}));
}

TEST(Crossings, LoopCrossingsKeepTOnTheFirstLoop) {
  PolyLoop arc = Chain({{1, 0, 1}, {-1, 0}});  // upper half circle
  PolyLoop line = Chain({{0, -2}, {0, 2}});
  ComputeLoopBox(arc);
  ComputeLoopBox(line);
  CrossingArray found;
  AddLoopCrossings(found, arc, line);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0].t, 0.5, 1e-9);
  EXPECT_NEAR(found[0].u, 0.75, 1e-9);
}

TEST(Crossings, SetCrossingsAreThoseOfEveryPair) {
  // Long segments whose directions differ by about the angle below which the
  // segment test calls them parallel, among shorter
  // random segments and arcs; and a hatch of parallel lines crossed by a few.
  const double turns[] = {0, 1e-10, 3e-9, 6e-9, 7.5e-9, 1e-8, 1.5e-8, 3e-8, 1e-7, 1e-5};
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    LoopSet set;
    const double base = seed * 0.7;
    for (int k = 0; k < 120; ++k) {
      const double a = base + turns[k % 10] * (k % 3 == 0 ? -1 : 1) + (seed > 3 ? M_PI * (k % 2) : 0);
      // All through about one point, so that near-parallel pairs cross inside.
      const double cx = 5000 + 1e-6 * unit(random), cy = 5000 + 1e-6 * unit(random), l = 4000 + 2000 * unit(random);
      set.push_back(Chain({{cx - l * std::cos(a), cy - l * std::sin(a)}, {cx + l * std::cos(a), cy + l * std::sin(a)}}));
    }
    for (int k = 0; k < 300; ++k) {
      const double x = 10000 * unit(random), y = 10000 * unit(random), a = 7 * unit(random);
      const double l = k % 2 ? 5000 * unit(random) : 0.001 * unit(random);
      set.push_back(Chain({{x, y, k % 5 == 0 ? unit(random) - 0.5 : 0}, {x + l * std::cos(a), y + l * std::sin(a)}}));
    }
    for (int k = 0; k < 400; ++k) {
      set.push_back(Chain({{0, 7.5 * k}, {9000 * std::cos(base), 7.5 * k + 9000 * std::sin(base)}}));
    }
    ComputeSetBoxes(set);
    const auto key = [](const CrossingRecord& c) {
      return std::tuple(c.firstLoop, c.secondLoop, c.firstSegment, c.secondSegment, c.t, c.u, c.point.x, c.point.y);
    };
    std::vector<decltype(key(CrossingRecord{}))> everyPair;
    for (std::size_t i = 0; i < set.size(); ++i) {
      for (std::size_t j = i + 1; j < set.size(); ++j) {
        CrossingArray found;
        AddLoopCrossings(found, set[i], set[j]);
        for (CrossingRecord& c : found) {
          c.firstLoop = i;
          c.secondLoop = j;
          everyPair.push_back(key(c));
        }
      }
    }
    std::vector<decltype(key(CrossingRecord{}))> searched;
    for (const CrossingRecord& c : FindSetCrossings(set)) searched.push_back(key(c));
    std::sort(everyPair.begin(), everyPair.end());
    std::sort(searched.begin(), searched.end());
    EXPECT_GT(everyPair.size(), 1000u);
    EXPECT_TRUE(searched == everyPair) << "seed " << seed << ": " << searched.size() << " against " << everyPair.size();
  }
}

}  // namespace
