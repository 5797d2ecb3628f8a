// Ortho and polar tracking of the drag filter, the rubber-band arcs and the drag matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "vok/geometry/drag_matrices.h"
#include "vok/geometry/ortho_polar.h"
#include "vok/geometry/rubber_band_arcs.h"

namespace {

constexpr double Deg = std::numbers::pi / 180;

TEST(OrthoPointTest, PutsTheCursorOnTheNearerAxis) {
  struct Case {
    Point3 cursor;
    double snapAngle;
    bool fullLength;
    Point3 out;
  } cases[] = {
      {{10, 3, 7}, 0, false, {10, 0, 7}},
      {{3, 10, 0}, 0, false, {0, 10, 0}},
      {{5, 5, 0}, 0, false, {0, 5, 0}},  // a tie goes to the y axis
      {{3, 10, 0}, 0, true, {0, std::sqrt(109.0), 0}},
      {{-10, 3, 0}, 0, true, {-std::sqrt(109.0), 0, 0}},
      {{3, -10, 0}, 0, false, {0, -10, 0}},
      // Axes turned by 30°: (10, 0) projects to 10 cos 30° along the turned x axis.
      {{10, 0, 0}, 30 * Deg, false, {7.5, 7.5 * std::tan(30 * Deg), 0}},
  };
  for (const Case& c : cases) {
    Point3 out = OrthoPoint({0, 0, 0}, c.cursor, c.snapAngle, c.fullLength);
    EXPECT_NEAR(out.x, c.out.x, 1e-9) << c.cursor.x << "," << c.cursor.y;
    EXPECT_NEAR(out.y, c.out.y, 1e-9) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(out.z, c.out.z);
  }
  Point3 moved = OrthoPoint({100, 200, 0}, {110, 203, 0}, 0, false);
  EXPECT_EQ(moved, (Point3{110, 200, 0}));
}

TEST(PolarTrackingTest, TableOfIncrementsAndAddedAngles) {
  const double tau = PolarTolerance(100);
  EXPECT_NEAR(tau, 0.02 + 120.0 / 1100, 1e-12);
  struct Case {
    std::vector<double> added;
    double increment;
    std::size_t size;
    double step;  // between the multiples after the added angles
  } cases[] = {
      {{}, 45 * Deg, 8, 45 * Deg},
      {{}, 10 * Deg, 18, 20 * Deg},  // 37 entries do not fit: the increment doubles
      {{}, 15 * Deg, 24, 15 * Deg},
      {std::vector<double>(11, 1.0), 15 * Deg, 11 + 24, 15 * Deg},  // 25 still fit beside 11
      {std::vector<double>(12, 1.0), 15 * Deg, 12 + 12, 30 * Deg},  // beside 12 they do not
      {std::vector<double>(36, 1.0), 15 * Deg, 36, 0},              // no free entry: no multiples
      {std::vector<double>(40, 1.0), 15 * Deg, 36, 0},
      {{0.5}, 0, 1, 0},  // no increment
      {{}, -1, 0, 0},    // nor a negative one
  };
  for (const Case& c : cases) {
    std::vector<double> table = PolarAngleTable(c.added, c.increment, tau);
    ASSERT_EQ(table.size(), c.size) << c.added.size() << " " << c.increment;
    const std::size_t first = std::min(c.added.size(), std::size_t{36});
    if (c.size > first + 1) {
      EXPECT_EQ(table[first], 0);
      EXPECT_NEAR(table[first + 1], c.step, 1e-12);
    }
  }
}

TEST(PolarTrackingTest, DirectionAndSnapDistance) {
  const double tau = PolarTolerance(100);
  std::vector<double> table = PolarAngleTable({}, std::numbers::pi / 4, tau);
  auto at = PolarDirection(table, 0.79, tau);
  ASSERT_TRUE(at);
  EXPECT_NEAR(*at, std::numbers::pi / 4, 1e-12);
  EXPECT_FALSE(PolarDirection(table, 0.79 - 0.4, tau));
  // Plain difference: just below 2π is far from 0, and 7π/4 is in the table.
  EXPECT_FALSE(PolarDirection(PolarAngleTable({}, std::numbers::pi / 2, tau), 2 * std::numbers::pi - 0.01, tau));
  // Added angles come first.
  EXPECT_EQ(PolarDirection(PolarAngleTable({0.8}, std::numbers::pi / 4, tau), 0.79, tau), 0.8);
  EXPECT_EQ(SnapDistance(100, 30), 90);
  EXPECT_EQ(SnapDistance(106, 30), 120);
  EXPECT_EQ(SnapDistance(100, 0), 100);
}

TEST(PolarTrackingTest, AddedAnglesText) {
  std::vector<double> angles = ParsePolarAngles("30;45.5;;x;12");
  ASSERT_EQ(angles.size(), 4u);
  EXPECT_NEAR(angles[0], 30 * Deg, 1e-12);
  EXPECT_NEAR(angles[1], 45.5 * Deg, 1e-12);
  EXPECT_EQ(angles[2], 0);
  EXPECT_NEAR(angles[3], 12 * Deg, 1e-12);
  EXPECT_TRUE(ParsePolarAngles("").empty());
}

TEST(RubberBandArcTest, SpanOnTheCursorSide) {
  // Centre (5, 0), p1 at π, p2 at 0: the cursor above takes the upper half.
  ArcSpan upper = SpanOnCursorSide(std::numbers::pi, 0, std::numbers::pi / 2);
  EXPECT_EQ(upper.start, 0);
  EXPECT_NEAR(upper.sweep, std::numbers::pi, 1e-12);
  ArcSpan lower = SpanOnCursorSide(std::numbers::pi, 0, 3 * std::numbers::pi / 2);
  EXPECT_NEAR(lower.start, std::numbers::pi, 1e-12);
  EXPECT_NEAR(lower.sweep, TwoPi - std::numbers::pi, 1e-12);
  ArcSpan lowerFirst = SpanOnCursorSide(1, 2, 1.5);
  EXPECT_EQ(lowerFirst.start, 1);
  EXPECT_EQ(lowerFirst.sweep, 1);
  EXPECT_EQ(SpanOnCursorSide(1, 1, 2).sweep, 0);
  EXPECT_EQ(ArcChordCount(std::numbers::pi), 16);
  EXPECT_EQ(ArcChordCount(0), 1);
}

TEST(RubberBandArcTest, ArcOnChordTakesTheCentreNearTheCursor) {
  ChordArc ccw = ArcOnChord({5, -5, 0}, {0, 0, 0}, {10, 0, 0}, false);
  EXPECT_NEAR(ccw.centre.x, 5, 1e-9);
  EXPECT_NEAR(ccw.centre.y, -5, 1e-9);
  EXPECT_NEAR(ccw.radius, std::sqrt(50.0), 1e-12);
  EXPECT_NEAR(ccw.start, 135 * Deg, 1e-12);
  EXPECT_EQ(ccw.chords, ArcChordCount(270 * Deg));
  EXPECT_NEAR(ccw.step * ccw.chords, 270 * Deg, 1e-9);
  std::vector<Point3> points = ChordPoints(ccw.centre, ccw.radius, ccw.start, ccw.step, ccw.chords);
  EXPECT_NEAR(points.back().x, 10, 1e-9);
  EXPECT_NEAR(points.back().y, 0, 1e-9);
  ChordArc cw = ArcOnChord({5, -5, 0}, {0, 0, 0}, {10, 0, 0}, true);
  EXPECT_NEAR(cw.step * cw.chords, -90 * Deg, 1e-9);
  // The cursor on the chord's middle: a half circle about the middle (h is 0, or
  // the root of a rounding error below 0).
  ChordArc flat = ArcOnChord({5, 0, 0}, {0, 0, 0}, {10, 0, 0}, false);
  EXPECT_NEAR(flat.centre.x, 5, 1e-9);
  EXPECT_NEAR(flat.centre.y, 0, 1e-9);
  ChordArc rounding = ArcOnChord({0.3, 0, 0}, {0, 0, 0}, {0.1 + 0.2, 0, 0}, false);
  EXPECT_FALSE(std::isnan(rounding.centre.x));
}

TEST(DragMatrixTest, ProductsMoveTurnAndScaleAboutTheBase) {
  double to[4][4], turn[4][4], from[4][4], m[4][4];
  TranslationMatrix(10, 20, 0, to);
  RotationMatrix(0, 1, turn);
  TranslationMatrix(-1, -1, 0, from);
  MatrixProduct(to, turn, from, m);
  // (2, 1) is 1 to the right of the base (1, 1): turned a quarter, carried to (10, 20).
  EXPECT_NEAR(m[0][0] * 2 + m[0][1] * 1 + m[0][3], 10, 1e-12);
  EXPECT_NEAR(m[1][0] * 2 + m[1][1] * 1 + m[1][3], 21, 1e-12);
  double s[4][4], id[4][4];
  ScaleMatrix(2.5, s);
  MatrixIdentity(id);
  MatrixMultiply(id, s, id);
  EXPECT_EQ(id[2][2], 2.5);
  EXPECT_EQ(id[3][3], 1);
}

}  // namespace
