#include "vok/geometry/arc_chords.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kStepWithoutTolerance = 0.3;
constexpr double kMaxChords = 40;

}  // namespace

std::optional<ChordDivision> DivideArc(double radius, double angle, double tolerance) {
  if (!std::isfinite(radius) || !std::isfinite(angle) || !std::isfinite(tolerance)) return std::nullopt;
  ChordDivision d;
  d.radius = radius;
  double count;
  if (tolerance == 0) {
    count = std::max(2.0, std::trunc(angle / kStepWithoutTolerance));
  } else {
    // The chord angle whose sagitta is the tolerance: 8t/R must be a positive
    // ratio. A radius of 0 makes it infinite, and the arc one chord.
    const double ratio = 8 * tolerance / radius;
    if (!(ratio > 0)) return std::nullopt;
    count = std::min(kMaxChords, std::trunc(angle / std::sqrt(ratio)) + 1);
  }
  if (!(count >= 1) || count > std::numeric_limits<short>::max()) return std::nullopt;
  d.count = static_cast<short>(count);
  d.step = angle / count;
  if (tolerance != 0) {
    const double c = std::cos(d.step / 2);
    if (c > 0) d.radius = radius / std::sqrt(c);
  }
  return d;
}
