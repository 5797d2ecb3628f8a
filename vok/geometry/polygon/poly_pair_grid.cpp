#include "vok/geometry/polygon/poly_pair_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest angle between two straight segments that the segment crossing
// test always calls parallel, for segments no longer than `longest`. That test
// divides the cross product of the two directions d_A × d_B by the main-axis
// component of d_A, at least |d_A| / √2, and finds no crossing when the result
// is at most 1e-4; the result is at most √2 |d_B| sin φ, off by rounding by a
// few units in the last place of |d_B|. Half of that angle less the rounding of
// the directions themselves is passed over.
double ParallelAngle(double longest) {
  if (!std::isfinite(longest)) return -1;
  const double bound = (EngineTolerance / longest - 3e-16) / (std::sqrt(2.0) * (1 + 1e-7));
  return bound / 2 - 1e-13;
}

}  // namespace

PairGrid::Item PairGrid::StraightItem(const Box& box, const Point3& p, const Point3& q) {
  const double direction = LineDirection(p, q);
  return {box, std::isfinite(direction) ? direction : -1, std::hypot(q.x - p.x, q.y - p.y) * (1 + 1e-12)};
}

PairGrid::PairGrid(const std::vector<Item>& items) {
  if (items.empty()) return;
  double minX = items[0].box.minX, minY = items[0].box.minY, maxX = items[0].box.maxX, maxY = items[0].box.maxY;
  double extent = 0;
  double longest = 0;
  for (const Item& item : items) {
    const Box& box = item.box;
    minX = std::min(minX, box.minX);
    minY = std::min(minY, box.minY);
    maxX = std::max(maxX, box.maxX);
    maxY = std::max(maxY, box.maxY);
    extent += std::max(box.maxX - box.minX, box.maxY - box.minY);
    longest = std::isnan(item.length) ? item.length : std::max(longest, item.length);
  }
  parallel_ = ParallelAngle(longest);
  originX_ = minX - EngineTolerance;
  originY_ = minY - EngineTolerance;
  const double width = maxX - minX + 2 * EngineTolerance;
  const double height = maxY - minY + 2 * EngineTolerance;
  // Cells about the size of an average box, but no more cells than a few per loop.
  const double n = static_cast<double>(items.size());
  cell_ = std::max({extent / n, std::sqrt(width * height / (4 * n)), (width + height) * 1e-9});
  while ((width / cell_ + 1) * (height / cell_ + 1) > 4 * n + 16) cell_ *= 2;
  columns_ = static_cast<std::size_t>(width / cell_) + 1;
  rows_ = static_cast<std::size_t>(height / cell_) + 1;

  const auto forCells = [&](const Box& box, auto&& f) {
    const std::size_t c0 = Column(box.minX - EngineTolerance), c1 = Column(box.maxX + EngineTolerance);
    const std::size_t r0 = Row(box.minY - EngineTolerance), r1 = Row(box.maxY + EngineTolerance);
    for (std::size_t r = r0; r <= r1; ++r) {
      for (std::size_t c = c0; c <= c1; ++c) f(r * columns_ + c);
    }
  };
  start_.assign(columns_ * rows_ + 1, 0);
  for (const Item& item : items) forCells(item.box, [&](std::size_t c) { ++start_[c + 1]; });
  for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
  members_.resize(start_.back());
  {
    std::vector<std::size_t> fill(start_.begin(), start_.end() - 1);
    for (std::size_t l = 0; l < items.size(); ++l) {
      const Item& item = items[l];
      const Member member{item.box, item.direction, static_cast<std::uint32_t>(l)};
      forCells(item.box, [&](std::size_t c) { members_[fill[c]++] = member; });
    }
  }
  // Each cell: the other loops first, then the straight segments by direction.
  straight_.resize(start_.size() - 1);
  for (std::size_t c = 0; c + 1 < start_.size(); ++c) {
    const auto first = members_.begin() + static_cast<std::ptrdiff_t>(start_[c]);
    const auto last = members_.begin() + static_cast<std::ptrdiff_t>(start_[c + 1]);
    std::sort(first, last, [](const Member& a, const Member& b) { return a.direction < b.direction; });
    straight_[c] = static_cast<std::size_t>(
        std::partition_point(first, last, [](const Member& m) { return m.direction < 0; }) - members_.begin());
  }
}

std::size_t PairGrid::Column(double x) const {
  return std::min(columns_ - 1, static_cast<std::size_t>(std::max(0.0, (x - originX_) / cell_)));
}

std::size_t PairGrid::Row(double y) const {
  return std::min(rows_ - 1, static_cast<std::size_t>(std::max(0.0, (y - originY_) / cell_)));
}
