/*
 * Compares each coordinate of two points with the same absolute tolerance.
 */
#pragma once

#include <gtest/gtest.h>

#include "vok/geometry/plane_geometry.h"

inline void ExpectPoint(const Point3& got, const Point3& want, double eps = 1e-9) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}
