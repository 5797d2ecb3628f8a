#include "vok/geometry/local_frame.h"

#include <cmath>

namespace {

// Beyond this a scale argument is taken as a mirror flag only, unless the caller
// asks to keep it.
constexpr double kLargestScale = 99;

double Sign(double v) { return v > 0 ? 1.0 : -1.0; }

// The value rounded to single precision. Through a volatile float: GCC 12 at -O2
// drops the rounding of both results of a fused sine-cosine call.
double SinglePrecision(double v) {
  volatile float f = static_cast<float>(v);
  return f;
}

}  // namespace

std::optional<Point3> WorldToLocal(const LocalFrame& frame, const Point3& p) {
  if (frame.sx == 0 || frame.sy == 0) return std::nullopt;
  const double c = std::cos(frame.angle), s = std::sin(frame.angle);
  const double dx = p.x - frame.origin.x, dy = p.y - frame.origin.y;
  return Point3{(dx * c + dy * s) / frame.sx, (dy * c - dx * s) / frame.sy, p.z - frame.origin.z};
}

WorldPlacement MakeWorldPlacement(const LocalFrame& frame, bool keepScales, bool singlePrecision) {
  WorldPlacement w;
  w.origin = frame.origin;
  w.mirrored = (frame.sx > 0) != (frame.sy > 0);
  w.sx = frame.sx;
  w.sy = frame.sy;
  if (!keepScales && (std::fabs(w.sx) > kLargestScale || std::fabs(w.sy) > kLargestScale)) {
    w.sx = Sign(w.sx);
    w.sy = Sign(w.sy);
  }
  w.c = std::cos(frame.angle);
  w.s = std::sin(frame.angle);
  if (singlePrecision) {
    w.c = SinglePrecision(w.c);
    w.s = SinglePrecision(w.s);
  }
  return w;
}

Point3 LocalToWorld(const WorldPlacement& w, const Point3& p) {
  return {w.origin.x + p.x * w.sx * w.c - p.y * w.sy * w.s,
          w.origin.y + p.y * w.sy * w.c + p.x * w.sx * w.s, w.origin.z + p.z};
}
