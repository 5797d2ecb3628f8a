#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "vok/geometry/poly_records.h"

// Items by the cell of a point in the XY plane. Cells are twice the engine
// tolerance wide, so points equal within the tolerance lie in the same or a
// neighbouring cell; Find answers every item of those nine cells (a superset
// the caller filters).
class PointCells {
 public:
  void Add(std::size_t item, const Point3& p) { cells_[Key(Cell(p.x), Cell(p.y))].push_back(item); }
  void Find(const Point3& p, std::vector<std::size_t>& out) const {
    const std::int64_t cx = Cell(p.x);
    const std::int64_t cy = Cell(p.y);
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto it = cells_.find(Key(cx + dx, cy + dy));
        if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
      }
    }
  }

 private:
  static std::int64_t Cell(double v);
  static std::uint64_t Key(std::int64_t x, std::int64_t y) {
    return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(y);
  }

  std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
};
