/*
 * Checks the overlap removal, which cuts chains into one loop per segment or arc and merges
 * members lying on one line or one circle; an interval union with a 1e-4 tolerance; and an index
 * that gathers candidate segments near a line. Removed runs SplitIntoSegments and then
 * RemoveOverlaps on a copy of the set. UniteIntervals is compared with UnionByFullWalks, a slow
 * reference that rebuilds the union after each added interval, and LineCandidates with a scan over
 * every segment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tests/vok/geometry/polygon/poly_fixtures.h"
#include "vok/geometry/polygon/poly_line_candidates.h"
#include "vok/geometry/polygon/poly_overlap.h"

namespace {

// Taken by value so that each case's input stays as it was built.
LoopSet Removed(LoopSet set) {
  SplitIntoSegments(set);
  RemoveOverlaps(set);
  return set;
}

struct Segment2 {
  double x1, y1, x2, y2;
};

// Expected ends are compared within 1e-4, the distance within which the touching and beside cases
// merge; the zero-length case is a segment 1e-5 long.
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
    for (const Segment2& s : c.in) set.push_back(Chain({{s.x1, s.y1}, {s.x2, s.y2}}));
    const LoopSet out = Removed(set);
    ASSERT_EQ(out.size(), c.out.size()) << c.name;
    for (std::size_t k = 0; k < out.size(); ++k) {
      EXPECT_NEAR(out[k].vertices[0].point.x, c.out[k].x1, 1e-4) << c.name;
      EXPECT_NEAR(out[k].vertices[0].point.y, c.out[k].y1, 1e-4) << c.name;
      EXPECT_NEAR(out[k].vertices[1].point.x, c.out[k].x2, 1e-4) << c.name;
      EXPECT_NEAR(out[k].vertices[1].point.y, c.out[k].y2, 1e-4) << c.name;
    }
  }
}

// The middle segment is an arc (bulge 0.5 on the second point); it keeps its arc flag on its own
// first vertex, and the last cut loop ends at the chain's last point.
TEST(Overlaps, ChainsAreCutIntoSegments) {
  LoopSet set = {Chain({{0, 0}, {1, 0, 0.5}, {1, 1}, {0, 1}})};
  SplitIntoSegments(set);
  ASSERT_EQ(set.size(), 3u);
  EXPECT_EQ(set[0].vertices.size(), 2u);
  EXPECT_TRUE(set[1].vertices[0].arc);
  EXPECT_EQ(set[2].vertices[1].point, (Point3{0, 1, 0}));
}

// Both halves lie on the circle of radius 2 about (1,0); all four direction pairs give the same
// two counter-clockwise halves, the first from (3,0) to (-1,0), the second ending at (3,0).
TEST(Overlaps, HalfArcsOfOneCircleBecomeTheFullCircle) {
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
    p.bulge = std::tan((to - from) * M_PI / 180 / 4);
    return Chain({p, at(to)});
  };
  // -30..40 and 20..90 overlap and unite into -30..90 across angle 0, while 180..200 stays apart,
  // so two loops remain whose areas add up to those of the two expected arcs.
  out = Removed({arc(-30, 40), arc(20, 90), arc(180, 200)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NEAR(LoopArea(out[0]) + LoopArea(out[1]), LoopArea(arc(-30, 90)) + LoopArea(arc(180, 200)), 1e-9);
  // Equal radius about centres 0.0002 apart: not one circle.
  EXPECT_EQ(Removed({Circle(0, 0, 1), Circle(0.0002, 0, 1)}).size(), 4u);
  // A clockwise circle of radius 1.00002 centred 0.00002 away counts as the same circle, so the
  // four halves merge into two.
  EXPECT_EQ(Removed({Circle(0, 0, 1), Circle(0.00002, 0, -1.00002)}).size(), 2u);
}

// Ends come in start-end pairs: [0,1], [3,4] and [1.00005,2]. The third starts 0.00005 after the
// first ends, so they join into [0,2] and the kept keys are 0, 2, 3, 4 in order. Below,
// [5,5.00001] is only 1e-5 long and is dropped.
TEST(Overlaps, UniteIntervalsMergesWithinTheTolerance) {
  std::vector<IntervalEnd> ends = {{{}, 0, 0}, {{}, 1, 0}, {{}, 3, 0}, {{}, 4, 0}, {{}, 1.00005, 0}, {{}, 2, 0}};
  UniteIntervals(ends);
  ASSERT_EQ(ends.size(), 4u);
  EXPECT_EQ(ends[0].key, 0);
  EXPECT_EQ(ends[1].key, 2);
  EXPECT_EQ(ends[2].key, 3);
  ends = {{{}, 0, 0}, {{}, 1, 0}, {{}, 5, 0}, {{}, 5.00001, 0}};
  UniteIntervals(ends);
  EXPECT_EQ(ends.size(), 2u);  // the short interval vanishes
}

// The union by its definition: each interval in turn is placed among the ends
// so far and every end is walked again.
std::vector<IntervalEnd> UnionByFullWalks(const std::vector<IntervalEnd>& ends) {
  const auto byKey = [](const IntervalEnd& a, const IntervalEnd& b) { return a.key < b.key; };
  // With a single pair the loop never runs and the sorted pair is returned even if it is shorter
  // than 1e-4.
  std::vector<IntervalEnd> result(ends.begin(), ends.begin() + 2);
  std::sort(result.begin(), result.end(), byKey);
  for (std::size_t n = 2; n + 1 < ends.size(); n += 2) {
    for (std::size_t e = n; e < n + 2; ++e) {
      IntervalEnd added = ends[e];
      added.mark = 1;
      // upper_bound places an added end after stored ends of equal key, so at a shared key the
      // union's end is walked before the added start, and the zero gap is then removed by the 1e-4
      // check.
      result.insert(std::upper_bound(result.begin(), result.end(), added, byKey), added);
    }
    std::vector<IntervalEnd> walked;
    bool inUnion = false, inAdded = false, inside = false;
    for (IntervalEnd end : result) {
      (end.mark == 0 ? inUnion : inAdded) ^= true;
      // Cleared so that the next round sees every survivor as part of the union.
      end.mark = 0;
      // Only ends where the combined cover changes between inside and outside become boundaries.
      if ((inUnion || inAdded) == inside) continue;
      inside = !inside;
      // A boundary within 1e-4 of the previous one cancels both. An end followed by a near start
      // joins two intervals, and a start followed by a near end drops a short interval. For [0,1]
      // then [1.00005,2] the walk meets 0, 1, 1.00005 and 2; 1.00005 pops 1, leaving 0 and 2.
      if (!walked.empty() && std::fabs(end.key - walked.back().key) <= 1e-4) {
        walked.pop_back();
      } else {
        walked.push_back(end);
      }
    }
    result = walked;
  }
  return result;
}

TEST(Overlaps, UniteIntervalsAgreesWithWalkingEveryEnd) {
  // Keys on a coarse grid with offsets around the tolerance, so that equal keys,
  // touching ends, short intervals and reversed ends all occur.
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> grid(0, 2 + static_cast<int>(seed % 60));
    // 0.00004 lies under the tolerance, 0.0001 on it, 0.00011 just over it, and 0.5 far from it.
    const double offsets[] = {0, 0, 0.00004, 0.0001, 0.00011, -0.00006, 0.5};
    std::uniform_int_distribution<int> offset(0, 6);
    std::vector<IntervalEnd> ends;
    // Between 2 and 98 intervals, with two ends each.
    const int count = 2 + static_cast<int>(seed % 97);
    for (int k = 0; k < 2 * count; ++k) {
      const double key = grid(random) + offsets[offset(random)];
      // y holds k so that the exact point comparison shows which input end survived, not only its
      // key.
      ends.push_back({{key, static_cast<double>(k), 0}, key, 0});  // y tells the ends apart
    }
    const std::vector<IntervalEnd> expected = UnionByFullWalks(ends);
    UniteIntervals(ends);
    ASSERT_EQ(ends.size(), expected.size()) << "seed " << seed;
    for (std::size_t k = 0; k < ends.size(); ++k) {
      EXPECT_EQ(ends[k].point, expected[k].point) << "seed " << seed << " end " << k;
      EXPECT_EQ(ends[k].key, expected[k].key) << "seed " << seed << " end " << k;
    }
  }
}

TEST(Overlaps, LineCandidatesHoldEveryMemberOfTheLine) {
  // Families of parallel lines spaced about the tolerance, in directions that
  // include both axes and the wrap at π; both ends of a member lie within 1e-4
  // of the reference line, measured along the minor axis as the groups are.
  const double directions[] = {0, M_PI / 2, 0.37, M_PI - 1e-7, 1e-7, 2.5};
  for (const double direction : directions) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> along(-3000, 3000), length(1e-3, 4000), jitter(-4e-5, 4e-5);
    std::vector<std::pair<Point3, Point3>> segments;
    LineCandidates index;
    const double c = std::cos(direction), s = std::sin(direction);
    for (int k = 0; k < 3000; ++k) {
      // Within a family the lines step 6e-5 apart, under 1e-4, so neighbouring lines count as
      // members of one another's line; families lie 20 apart. Each end coordinate also moves by up
      // to 4e-5.
      const double offset = (k % 50) * 6e-5 + 20 * (k % 7);
      // Lengths of at least 1e-3 keep the reference's main-axis difference, the larger of |dx| and
      // |dy|, away from zero in the slope below.
      const double a = along(random), b = a + ((k & 1) ? 1 : -1) * length(random);
      const Point3 p{a * c - (offset + jitter(random)) * s, a * s + (offset + jitter(random)) * c, 0};
      const Point3 q{b * c - (offset + jitter(random)) * s, b * s + (offset + jitter(random)) * c, 0};
      segments.push_back({p, q});
      index.Add(segments.size() - 1, p, q);
    }
    index.Build();
    std::vector<std::size_t> found;
    for (std::size_t r = 0; r < segments.size(); r += 37) {
      const auto& [r0, r1] = segments[r];
      // Steep references use y as the main axis, so the slope k has magnitude at most 1 and
      // distance is measured along the minor axis.
      const bool m = std::fabs(r1.y - r0.y) >= std::fabs(r1.x - r0.x);
      const auto main = [&](const Point3& p) { return m ? p.y : p.x; };
      const auto minor = [&](const Point3& p) { return m ? p.x : p.y; };
      const double k = (minor(r1) - minor(r0)) / (main(r1) - main(r0));
      const double i = minor(r0) - k * main(r0);
      const auto onLine = [&](const Point3& p) { return std::fabs(minor(p) - i - k * main(p)) < 1e-4; };
      found.clear();
      // Only missing members fail the test; extra candidates from Find pass.
      index.Find(r0, r1, found);
      std::sort(found.begin(), found.end());
      for (std::size_t l = 0; l < segments.size(); ++l) {
        if (!onLine(segments[l].first) || !onLine(segments[l].second)) continue;
        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), l)) << direction << ": " << r << " misses " << l;
      }
    }
  }
}

}  // namespace
