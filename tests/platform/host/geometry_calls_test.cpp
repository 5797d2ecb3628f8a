#include "platform/host/geometry_calls.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/host/resbuf.h"

namespace {

TEST(GeometryCalls, PolarAndDistance) {
  const double p[3] = {1, 2, 3};
  double q[3];
  acutPolar(p, M_PI / 2, 2, q);
  EXPECT_NEAR(q[0], 1, 1e-12);
  EXPECT_NEAR(q[1], 4, 1e-12);
  EXPECT_EQ(q[2], 3);
  const double r[3] = {4, 6, 3};
  EXPECT_DOUBLE_EQ(acutDistance(p, r), 5);
}

TEST(GeometryCalls, Inters) {
  const double a1[3] = {0, 0, 0}, a2[3] = {4, 0, 2}, b1[3] = {1, -1, 0}, b2[3] = {1, 1, 0};
  double at[3];
  ASSERT_EQ(acdbInters(a1, a2, b1, b2, 1, at), RTNORM);
  EXPECT_DOUBLE_EQ(at[0], 1);
  EXPECT_DOUBLE_EQ(at[1], 0);
  EXPECT_DOUBLE_EQ(at[2], 0.5);  // z along the first line
  const double c1[3] = {5, -1, 0}, c2[3] = {5, 1, 0};
  EXPECT_EQ(acdbInters(a1, a2, c1, c2, 1, at), RTERROR);  // beyond the first segment
  EXPECT_EQ(acdbInters(a1, a2, c1, c2, 0, at), RTNORM);
  EXPECT_DOUBLE_EQ(at[0], 5);
  // An end exactly on the other segment counts.
  const double d1[3] = {4, 0, 0}, d2[3] = {4, 3, 0};
  EXPECT_EQ(acdbInters(a1, a2, d1, d2, 1, at), RTNORM);
  const double e1[3] = {0, 1, 0}, e2[3] = {4, 1, 0};
  EXPECT_EQ(acdbInters(a1, a2, e1, e2, 0, at), RTERROR);  // parallel
  EXPECT_EQ(acdbInters(a1, a2, a1, a2, 0, at), RTERROR);  // coincident
  EXPECT_EQ(acdbInters(a1, a1, b1, b2, 0, at), RTERROR);  // a line of one point
}

}  // namespace
