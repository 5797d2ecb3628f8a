/*
 * Point helpers on three-element arrays: a polar offset in the XY plane, a 3D distance, and an XY
 * line intersection that carries z along the first line.
 */
#include "platform/host/geometry_calls.h"

#include <cmath>

#include "platform/host/resbuf.h"

namespace {

constexpr double kParallel = 1e-10;
constexpr double kOnSegment = 1e-10;

bool Within(double t) { return t >= -kOnSegment && t <= 1 + kOnSegment; }

}  // namespace

void acutPolar(const double p[3], double angle, double distance, double result[3]) {
  result[0] = p[0] + distance * std::cos(angle);
  result[1] = p[1] + distance * std::sin(angle);
  result[2] = p[2];
}

double acutDistance(const double p[3], const double q[3]) {
  const double dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int acdbInters(const double a1[3], const double a2[3], const double b1[3], const double b2[3], int teston,
               double result[3]) {
  const double ax = a2[0] - a1[0], ay = a2[1] - a1[1];
  const double bx = b2[0] - b1[0], by = b2[1] - b1[1];
  const double cross = ax * by - ay * bx;
  const double lengths = std::hypot(ax, ay) * std::hypot(bx, by);
  // The parallel test is relative to both lengths, so it does not depend on drawing units; a NaN
  // cross product also fails the > test and answers RTERROR.
  if (lengths == 0 || !(std::fabs(cross) > kParallel * lengths)) return RTERROR;
  const double cx = b1[0] - a1[0], cy = b1[1] - a1[1];
  // Cramer's rule: a (0,0)-(2,0) and b (1,-1)-(1,1) give cross 4, t = 2/4 = 0.5 and u = 0.5, so
  // the point is (1,0).
  const double t = (cx * by - cy * bx) / cross;
  const double u = (cx * ay - cy * ax) / cross;
  if (teston && !(Within(t) && Within(u))) return RTERROR;
  result[0] = a1[0] + t * ax;
  result[1] = a1[1] + t * ay;
  result[2] = a1[2] + t * (a2[2] - a1[2]);
  return RTNORM;
}
