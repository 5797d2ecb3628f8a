#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vok/geometry/poly_records.h"

// Points in cells of the XY plane twice the engine tolerance wide, so that points
// equal within the tolerance lie in the same or a neighbouring cell. Built once
// from all points, each carrying a value of its own; near a point of the set it
// answers every point of the nine cells about it (a superset the caller
// filters), the point itself included, with its coordinates and value.
//
// The points are kept sorted by cell in one array, each with its value, and each
// occupied cell knows its occupied neighbours, so a search touches a few compact
// runs of memory rather than scattered buckets: the sets searched here hold
// hundreds of thousands of points, and at that size where the memory lies
// decides the time more than the number of steps.
template <typename Value>
class PointCells {
 public:
  struct Entry {
    std::size_t point;
    double x;
    double y;
    Value value;
    std::size_t cell;
  };

  PointCells(const std::vector<Point3>& points, const std::vector<Value>& values);

  const Entry& At(std::size_t point) const { return entries_[entryOf_[point]]; }

  // f(entry) for every point in the cells about point `of`.
  template <typename F>
  void ForNear(std::size_t of, F&& f) const {
    const std::size_t cell = At(of).cell;
    const std::size_t first = cells_[cell].firstNeighbour;
    const std::size_t last = cells_[cell + 1].firstNeighbour;
    for (std::size_t n = first; n < last; ++n) {
      const std::size_t near = last - first == 1 ? cell : neighbours_[n];
      for (std::size_t e = cells_[near].firstEntry; e < cells_[near + 1].firstEntry; ++e) f(entries_[e]);
    }
  }

 private:
  struct Cell {
    std::int64_t x;
    std::int64_t y;
    std::size_t firstEntry;      // entries of this cell: up to the next cell's first
    std::size_t firstNeighbour;  // likewise in neighbours_
  };

  std::vector<Entry> entries_;           // by cell
  std::vector<std::size_t> entryOf_;     // the entry of each point
  std::vector<Cell> cells_;              // occupied cells in order, and one closing record
  std::vector<std::size_t> neighbours_;  // occupied cells among the nine about each cell
};

// The cell of a coordinate. Far-out coordinates share the outermost cells; a
// coordinate that is not a number equals no other and may lie anywhere.
std::int64_t PointCellIndex(double v);

template <typename Value>
PointCells<Value>::PointCells(const std::vector<Point3>& points, const std::vector<Value>& values) {
  struct Keyed {
    std::int64_t x;
    std::int64_t y;
    std::size_t point;
  };
  std::vector<Keyed> keyed(points.size());
  for (std::size_t k = 0; k < points.size(); ++k) keyed[k] = {PointCellIndex(points[k].x), PointCellIndex(points[k].y), k};
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.point < b.point;
  });
  entries_.resize(keyed.size());
  entryOf_.resize(keyed.size());
  for (std::size_t e = 0; e < keyed.size(); ++e) {
    const Keyed& k = keyed[e];
    if (cells_.empty() || cells_.back().x != k.x || cells_.back().y != k.y) cells_.push_back({k.x, k.y, e, 0});
    entries_[e] = {k.point, points[k.point].x, points[k.point].y, values[k.point], cells_.size() - 1};
    entryOf_[k.point] = e;
  }
  // For each of the nine offsets the wanted cells come in the cells' own order,
  // so one cursor per offset walks the cells once.
  const std::size_t count = cells_.size();
  std::size_t cursor[9] = {};
  for (std::size_t c = 0; c < count; ++c) {
    cells_[c].firstNeighbour = neighbours_.size();
    for (int o = 0; o < 9; ++o) {
      const std::int64_t x = cells_[c].x + o / 3 - 1;
      const std::int64_t y = cells_[c].y + o % 3 - 1;
      std::size_t& at = cursor[o];
      while (at < count && (cells_[at].x != x ? cells_[at].x < x : cells_[at].y < y)) ++at;
      if (at < count && cells_[at].x == x && cells_[at].y == y) neighbours_.push_back(at);
    }
  }
  cells_.push_back({0, 0, entries_.size(), neighbours_.size()});
}
