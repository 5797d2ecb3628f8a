/*
 * Tests overlap removal on sets of polyline pieces. SplitIntoSegments first cuts each chain into
 * one-segment loops. RemoveOverlaps then merges collinear straight segments, and arcs of one
 * circle, that overlap or touch within 1e-4. Merged arcs come out counter-clockwise.
 * UniteIntervals, the interval union, is also checked on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/polygon/poly_fixtures.h"
#include "vok/geometry/poly_overlap.h"

namespace {

// Runs splitting, then overlap removal, on a copy and returns the result.
LoopSet Removed(LoopSet set) {
  SplitIntoSegments(set);
  RemoveOverlaps(set);
  return set;
}

struct Segment2 {
  double x1, y1, x2, y2;
};

TEST(Overlaps, StraightGroups) {
  struct Case {
    const char* name;
    std::vector<Segment2> in;
    std::vector<Segment2> out;
  } cases[] = {
      {"equal segments", {{0, 0, 5, 0}, {0, 0, 5, 0}}, {{0, 0, 5, 0}}},
      {"reversed copy", {{0, 0, 5, 0}, {5, 0, 0, 0}}, {{0, 0, 5, 0}}},
      {"overlapping", {{0, 0, 5, 0}, {3, 0, 8, 0}}, {{0, 0, 8, 0}}},
      {"touching within 1e-4", {{0, 0, 5, 0}, {5.00005, 0, 9, 0}}, {{0, 0, 9, 0}}},
      {"apart", {{0, 0, 5, 0}, {5.5, 0, 9, 0}}, {{0, 0, 5, 0}, {5.5, 0, 9, 0}}},
      {"beside within 1e-4", {{0, 0, 5, 0}, {1, 0.00005, 4, 0.00005}}, {{0, 0, 5, 0}}},
      {"single keeps direction", {{5, 0, 0, 0}}, {{5, 0, 0, 0}}},
      {"zero length vanishes", {{1, 1, 1, 1.00001}, {0, 0, 5, 0}}, {{0, 0, 5, 0}}},
      {"gap filled later", {{0, 0, 1, 0}, {2, 0, 3, 0}, {1, 0, 2, 0}}, {{0, 0, 3, 0}}},
      {"steep line", {{0, 0, 1, 10}, {0.5, 5, 1.5, 15}}, {{0, 0, 1.5, 15}}},
      // Groups come out in the order of their first segments.
      {"two lines interleaved", {{0, 0, 1, 0}, {0, 1, 0, 2}, {1, 0, 2, 0}, {0, 2, 0, 3}}, {{0, 0, 2, 0}, {0, 1, 0, 3}}},
  };
  for (const Case& c : cases) {
    LoopSet set;
    // Each input segment becomes its own two-point chain; points take x, y and an optional bulge.
    for (const Segment2& s : c.in) set.push_back(Chain({{s.x1, s.y1}, {s.x2, s.y2}}));
    const LoopSet out = Removed(set);
    ASSERT_EQ(out.size(), c.out.size()) << c.name;
    for (std::size_t k = 0; k < out.size(); ++k) {
      // Only the end points are compared, within the same 1e-4 tolerance the merge uses.
      EXPECT_NEAR(out[k].vertices[0].point.x, c.out[k].x1, 1e-4) << c.name;
      EXPECT_NEAR(out[k].vertices[0].point.y, c.out[k].y1, 1e-4) << c.name;
      EXPECT_NEAR(out[k].vertices[1].point.x, c.out[k].x2, 1e-4) << c.name;
      EXPECT_NEAR(out[k].vertices[1].point.y, c.out[k].y2, 1e-4) << c.name;
    }
  }
}

TEST(Overlaps, ChainsAreCutIntoSegments) {
  // Four points give three segments, and the bulge 0.5 on the second point makes the middle one an
  // arc.
  LoopSet set = {Chain({{0, 0}, {1, 0, 0.5}, {1, 1}, {0, 1}})};
  SplitIntoSegments(set);
  ASSERT_EQ(set.size(), 3u);
  EXPECT_EQ(set[0].vertices.size(), 2u);
  EXPECT_TRUE(set[1].vertices[0].arc);
  // The last segment ends at the chain's last point, (0,1) with z 0.
  EXPECT_EQ(set[2].vertices[1].point, (Point3{0, 1, 0}));
}

TEST(Overlaps, HalfArcsOfOneCircleBecomeTheFullCircle) {
  // A bulge is the tangent of a quarter of the swept angle, and tan 45° = 1 sweeps 180°; from
  // (3,0) to (-1,0) that gives centre (1,0) and radius 2.
  const double b = 1;  // half circle
  for (const double first : {b, -b}) {
    for (const double second : {b, -b}) {
      // Upper half and lower half, each in either direction.
      const PolyLoop upper = first > 0 ? Chain({{3, 0, b}, {-1, 0}}) : Chain({{-1, 0, -b}, {3, 0}});
      const PolyLoop lower = second > 0 ? Chain({{-1, 0, b}, {3, 0}}) : Chain({{3, 0, -b}, {-1, 0}});
      const LoopSet out = Removed({upper, lower});
      ASSERT_EQ(out.size(), 2u);
      for (const PolyLoop& half : out) {
        EXPECT_TRUE(half.vertices[0].arc);
        EXPECT_NEAR(half.vertices[0].radius, 2, 1e-9);
      }
      // Whatever the input directions, the first half runs from x=3 to x=-1 and the second returns
      // to x=3.
      EXPECT_NEAR(out[0].vertices[0].point.x, 3, 1e-9);
      EXPECT_NEAR(out[0].vertices[1].point.x, -1, 1e-9);
      EXPECT_NEAR(out[1].vertices[1].point.x, 3, 1e-9);
    }
  }
}

TEST(Overlaps, ArcGroups) {
  // A clockwise arc alone comes out counter-clockwise with its ends exchanged.
  LoopSet out = Removed({Chain({{0, 1, -0.4142135623730951}, {1, 0}})});
  ASSERT_EQ(out.size(), 1u);
  // A positive radius marks the counter-clockwise direction; the arc now starts at x=1 and ends at
  // y=1.
  EXPECT_GT(out[0].vertices[0].radius, 0);
  EXPECT_NEAR(out[0].vertices[0].point.x, 1, 1e-9);
  EXPECT_NEAR(out[0].vertices[1].point.y, 1, 1e-9);
  // Overlapping arcs of one circle, one of them passing angle 0.
  const auto at = [](double degrees) {
    const double a = degrees * M_PI / 180;
    return ChainPoint{std::cos(a), std::sin(a)};
  };
  const auto arc = [&](double from, double to) {
    ChainPoint p = at(from);
    // The same bulge rule as above: from -30° to 40° sweeps 70°, giving tan 17.5°.
    p.bulge = std::tan((to - from) * M_PI / 180 / 4);
    return Chain({p, at(to)});
  };
  // -30..40 and 20..90 overlap across angle 0 and merge into -30..90, while 180..200 stays apart;
  // comparing summed areas checks the merged extent.
  out = Removed({arc(-30, 40), arc(20, 90), arc(180, 200)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NEAR(LoopArea(out[0]) + LoopArea(out[1]), LoopArea(arc(-30, 90)) + LoopArea(arc(180, 200)), 1e-9);
  // Equal radius about centres 0.0002 apart: not one circle.
  EXPECT_EQ(Removed({Circle(0, 0, 1), Circle(0.0002, 0, 1)}).size(), 4u);
  // Centres 0.00002 apart and radii differing by 0.00002 are within tolerance, so the second
  // circle merges into the first even though its radius is given negative.
  EXPECT_EQ(Removed({Circle(0, 0, 1), Circle(0.00002, 0, -1.00002)}).size(), 2u);
}

TEST(Overlaps, UniteIntervalsMergesWithinTheTolerance) {
  // The second field is the key, and consecutive pairs form the intervals [0,1], [3,4] and
  // [1.00005,2]; 1 and 1.00005 lie within 1e-4, so [0,2] and [3,4] remain as four ends.
  std::vector<IntervalEnd> ends = {{{}, 0, 0}, {{}, 1, 0}, {{}, 3, 0}, {{}, 4, 0}, {{}, 1.00005, 0}, {{}, 2, 0}};
  UniteIntervals(ends);
  ASSERT_EQ(ends.size(), 4u);
  EXPECT_EQ(ends[0].key, 0);
  EXPECT_EQ(ends[1].key, 2);
  EXPECT_EQ(ends[2].key, 3);
  // [5,5.00001] is 0.00001 long, below the 1e-4 tolerance.
  ends = {{{}, 0, 0}, {{}, 1, 0}, {{}, 5, 0}, {{}, 5.00001, 0}};
  UniteIntervals(ends);
  EXPECT_EQ(ends.size(), 2u);  // the short interval vanishes
}

}  // namespace
