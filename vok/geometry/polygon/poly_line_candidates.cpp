#include "vok/geometry/polygon/poly_line_candidates.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kMinClass = -14;  // 2^-14 < 2e-4: any direction may join

int LengthClass(double length) {
  if (!(length >= std::ldexp(1.0, kMinClass))) return kMinClass;
  int exponent;
  std::frexp(length, &exponent);
  return std::max(kMinClass, exponent - 1);
}

bool Finite(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

Point3 Middle(const Point3& p, const Point3& q) { return {(p.x + q.x) / 2, (p.y + q.y) / 2, 0}; }

// Signed distance from the origin of the line through a point in a direction.
double Offset(const Point3& at, const Point3& origin, double direction) {
  return -std::sin(direction) * (at.x - origin.x) + std::cos(direction) * (at.y - origin.y);
}

}  // namespace

void LineCandidates::Add(std::size_t loop, const Point3& p, const Point3& q) {
  // A coordinate that is not finite never lies within 1e-4 of a line.
  if (Finite(p) && Finite(q)) added_.push_back({loop, p, q});
}

void LineCandidates::Build() {
  if (added_.empty()) return;
  double minX = added_[0].p.x, minY = added_[0].p.y, maxX = minX, maxY = minY;
  for (const Added& a : added_) {
    minX = std::min({minX, a.p.x, a.q.x});
    minY = std::min({minY, a.p.y, a.q.y});
    maxX = std::max({maxX, a.p.x, a.q.x});
    maxY = std::max({maxY, a.p.y, a.q.y});
  }
  origin_ = {minX / 2 + maxX / 2, minY / 2 + maxY / 2, 0};
  for (const Added& a : added_) {
    const Point3 m = Middle(a.p, a.q);
    reach_ = std::max(reach_, std::hypot(m.x - origin_.x, m.y - origin_.y));
  }
  byOffset_ = std::isfinite(reach_);
  for (const Added& a : added_) {
    const int c = LengthClass(std::hypot(a.q.x - a.p.x, a.q.y - a.p.y));
    Class& cls = classes_[c];
    const double sine = 2 * EngineTolerance / std::ldexp(1.0, c);
    cls.window = sine >= 1 ? 0 : std::asin(sine) + 1e-9;
    const double direction = LineDirection(a.p, a.q);
    const double offset = Offset(Middle(a.p, a.q), origin_, direction);
    byOffset_ = byOffset_ && std::isfinite(offset);
    const auto bin = cls.window > 0 ? static_cast<std::int64_t>(std::floor(direction / cls.window)) : 0;
    cls.sorted.push_back({bin, offset, direction, a.loop});
  }
  added_.clear();
  added_.shrink_to_fit();
  for (auto& [c, cls] : classes_) {
    if (!byOffset_) {
      for (Entry& entry : cls.sorted) entry.offset = 0;
    }
    std::sort(cls.sorted.begin(), cls.sorted.end(), ByBinAndOffset);
  }
}

void LineCandidates::Find(const Point3& p, const Point3& q, std::vector<std::size_t>& out) const {
  if (!Finite(p) || !Finite(q)) return;
  const double direction = LineDirection(p, q);
  const double offset = byOffset_ ? Offset(Middle(p, q), origin_, direction) : 0;
  for (const auto& item : classes_) {
    const auto& cls = item.second;  // a named binding, since the lambdas below capture it
    if (cls.window == 0) {
      for (const Entry& entry : cls.sorted) out.push_back(entry.loop);
      continue;
    }
    const double window = cls.window;
    // A member's middle lies within 1e-4 of the line and at most reach_ from the
    // origin, and its direction within the window: its offset differs by at most
    // the window times reach_ plus 1e-4 (the rest is slack for rounding).
    const double slack = byOffset_ ? window * reach_ * (1 + 1e-9) + 2 * EngineTolerance + 1e-12 * reach_
                                   : std::numeric_limits<double>::infinity();
    // Directions in [lo, hi]; a line seen across the direction π has its offset
    // negated.
    const auto range = [&](double lo, double hi, double wanted) {
      const double low = wanted - slack;
      const double high = wanted + slack;
      const auto last = static_cast<std::int64_t>(std::floor(hi / window));
      const auto from = [&](auto it, std::int64_t bin) {
        return std::lower_bound(it, cls.sorted.end(), Entry{bin, low, 0, 0}, ByBinAndOffset);
      };
      // Runs of one bin outside the offsets wanted are stepped over by search.
      auto it = from(cls.sorted.begin(), static_cast<std::int64_t>(std::floor(lo / window)));
      while (it != cls.sorted.end() && it->bin <= last) {
        if (it->offset < low) {
          it = from(it, it->bin);
        } else if (it->offset > high) {
          it = from(it, it->bin + 1);
        } else {
          if (it->direction >= lo && it->direction <= hi) out.push_back(it->loop);
          ++it;
        }
      }
    };
    range(direction - window, direction + window, offset);
    if (direction - window < 0) range(direction - window + Pi, Pi, -offset);
    if (direction + window >= Pi) range(0, direction + window - Pi, -offset);
  }
}
