/*
 * Checks moving points between world and a local frame of origin, rotation and x and y scales.
 * WorldToLocal subtracts the origin (z included), turns by minus the angle and divides by the
 * scales, giving nothing for a zero scale. MakeWorldPlacement builds the placement that
 * LocalToWorld applies, rounding its sine and cosine to float when asked.
 */
#include "vok/geometry/local_frame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/vok/geometry/expect_point.h"

namespace {

TEST(LocalFrame, WorldToLocalMovesRotatesAndScales) {
  ExpectPoint(*WorldToLocal({{10, 10, 2}, 0, 1, 1}, {13, 14, 5}), {3, 4, 3});
  ExpectPoint(*WorldToLocal({{0, 0}, HalfPi, 1, 1}, {0, 2}), {2, 0});
  ExpectPoint(*WorldToLocal({{0, 0}, 0, 2, 4}, {2, 2}), {1, 0.5});
  EXPECT_FALSE(WorldToLocal({{0, 0}, 0, 0, 1}, {1, 1}));
  EXPECT_FALSE(WorldToLocal({{0, 0}, 0, 1, 0}, {1, 1}));
}

TEST(LocalFrame, PlacementScalesAndMirror) {
  struct Case {
    double sx, sy;
    bool keep;
    double wantSx, wantSy;
    bool mirrored;
  } cases[] = {
      {100, 1, false, 1, 1, false},  // beyond 99 only the signs count
      {100, 1, true, 100, 1, false},
      {-150, 2, false, -1, 1, true},
      {-1, 1, false, -1, 1, true},
      {-1, -1, false, -1, -1, false},  // a half turn, not a mirror
      {0, 1, false, 0, 1, true},       // zero is not positive
      {2, 3, false, 2, 3, false},
  };
  for (const Case& c : cases) {
    // With keep false an x scale beyond 99 reduces both scales to signs, so −150, 2 gives −1, 1.
    // Mirrored holds when exactly one scale is not positive.
    const WorldPlacement w = MakeWorldPlacement({{0, 0}, 0, c.sx, c.sy}, c.keep, false);
    EXPECT_EQ(w.sx, c.wantSx);
    EXPECT_EQ(w.sy, c.wantSy);
    EXPECT_EQ(w.mirrored, c.mirrored);
  }
}

TEST(LocalFrame, RoundTrip) {
  const LocalFrame frame{{3, -2, 1}, 0.7, 2.5, -1.5};
  const Point3 p{7.25, 4.5, -3};
  for (bool single : {false, true}) {
    const Point3 back = LocalToWorld(MakeWorldPlacement(frame, false, single), *WorldToLocal(frame, p));
    ExpectPoint(back, p, single ? 1e-5 : 1e-12);
  }
}

TEST(LocalFrame, SinglePrecisionRotation) {
  const WorldPlacement w = MakeWorldPlacement({{0, 0}, 0.3, 1, 1}, false, true);
  EXPECT_EQ(w.c, static_cast<double>(static_cast<float>(std::cos(0.3))));
  EXPECT_EQ(w.s, static_cast<double>(static_cast<float>(std::sin(0.3))));
}

}  // namespace
