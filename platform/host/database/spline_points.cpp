#include "platform/host/database/spline_points.h"

#include <algorithm>
#include <cstddef>

namespace db {
namespace {

// Points to each span; a span of a drawn spline bends little, so its chords
// keep close to it.
constexpr int kPointsPerSpan = 16;
// The evaluation of a point grows with the square of the degree: a file's degree
// above this makes no curve, so it cannot make a pick take a hostile time.
constexpr int kMaxDegree = 25;

struct Weighted {
  double x = 0, y = 0, z = 0, w = 1;
};

bool Valid(const SplineData& s) {
  const std::size_t n = s.controls.size();
  if (s.degree < 1 || s.degree > kMaxDegree || n < static_cast<std::size_t>(s.degree) + 1 || s.knots.size() != n + s.degree + 1) return false;
  if (!s.weights.empty() &&
      (s.weights.size() != n || std::any_of(s.weights.begin(), s.weights.end(), [](double w) { return !(w > 0); })))
    return false;
  return std::is_sorted(s.knots.begin(), s.knots.end());
}

// De Boor's evaluation at u in the span [knots[span], knots[span + 1]), in
// homogeneous coordinates.
Point3 Evaluate(const SplineData& s, std::size_t span, double u) {
  const std::size_t p = static_cast<std::size_t>(s.degree);
  std::vector<Weighted> d(p + 1);
  for (std::size_t j = 0; j <= p; ++j) {
    const Point3& c = s.controls[span - p + j];
    const double w = s.weights.empty() ? 1 : s.weights[span - p + j];
    d[j] = {c.x * w, c.y * w, c.z * w, w};
  }
  for (std::size_t r = 1; r <= p; ++r)
    for (std::size_t j = p; j >= r; --j) {
      const std::size_t i = span - p + j;
      const double low = s.knots[i], high = s.knots[i + p + 1 - r];
      const double alpha = high > low ? (u - low) / (high - low) : 0;
      d[j] = {(1 - alpha) * d[j - 1].x + alpha * d[j].x, (1 - alpha) * d[j - 1].y + alpha * d[j].y,
              (1 - alpha) * d[j - 1].z + alpha * d[j].z, (1 - alpha) * d[j - 1].w + alpha * d[j].w};
    }
  return {d[p].x / d[p].w, d[p].y / d[p].w, d[p].z / d[p].w};
}

}  // namespace

std::vector<Point3> SplinePoints(const SplineData& spline) {
  std::vector<Point3> points;
  if (!Valid(spline)) return points;
  const std::size_t p = static_cast<std::size_t>(spline.degree), n = spline.controls.size();
  for (std::size_t span = p; span < n; ++span) {
    const double from = spline.knots[span], to = spline.knots[span + 1];
    if (!(to > from)) continue;
    if (points.empty()) points.push_back(Evaluate(spline, span, from));
    for (int k = 1; k <= kPointsPerSpan; ++k) {
      // The span's end is its own last point, reached from inside it.
      const double u = k == kPointsPerSpan ? to : from + (to - from) * k / kPointsPerSpan;
      points.push_back(Evaluate(spline, span, u));
    }
  }
  return points;
}

}  // namespace db
