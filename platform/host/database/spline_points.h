#pragma once

#include <vector>

#include "platform/drawing/group.h"

// Points along a spline as the host draws it: a B-spline of the given degree
// over its knots, rational where weights are given.
namespace db {

struct SplineData {
  int degree = 0;
  std::vector<double> knots;
  std::vector<Point3> controls;
  std::vector<double> weights;  // none, or one for each control point
};

// Points along the curve from the start of its knot domain to its end, a fixed
// number to each span between two distinct knots. None when the data make no
// curve: a degree below 1 or above 25, fewer control points than the degree and
// one, knots not as many as the control points and the degree and one or not
// rising, weights of another number or not above 0.
std::vector<Point3> SplinePoints(const SplineData& spline);

}  // namespace db
