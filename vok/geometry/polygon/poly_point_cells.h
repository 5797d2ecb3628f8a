#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vok/geometry/polygon/poly_records.h"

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
    double x;
    double y;
    std::uint32_t point;
    std::uint32_t cell;
    [[no_unique_address]] Value value;
  };

  PointCells(const std::vector<Point3>& points, const std::vector<Value>& values)
      : PointCells(points.size(), [&](std::size_t k) -> const Point3& { return points[k]; },
                   [&](std::size_t k) { return values[k]; }) {}
  // Points and values given by their index, so that the caller need not gather
  // them first.
  template <typename PointOf, typename ValueOf>
  PointCells(std::size_t count, PointOf&& pointOf, ValueOf&& valueOf);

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
    std::uint32_t firstEntry;      // entries of this cell: up to the next cell's first
    std::uint32_t firstNeighbour;  // likewise in neighbours_
  };

  std::vector<Entry> entries_;             // by cell
  std::vector<std::uint32_t> entryOf_;     // the entry of each point
  std::vector<Cell> cells_;                // occupied cells in order, and one closing record
  std::vector<std::uint32_t> neighbours_;  // occupied cells among the nine about each cell
};

// The cell of a coordinate. Far-out coordinates share the outermost cells; a
// coordinate that is not a number equals no other and may lie anywhere.
std::int64_t PointCellIndex(double v);

template <typename Value>
template <typename PointOf, typename ValueOf>
PointCells<Value>::PointCells(std::size_t count, PointOf&& pointOf, ValueOf&& valueOf) {
  struct Keyed {
    std::int64_t x;
    std::int64_t y;
    std::uint32_t point;
  };
  std::vector<Keyed> keyed(count);
  for (std::size_t k = 0; k < count; ++k) {
    const Point3& p = pointOf(k);
    keyed[k] = {PointCellIndex(p.x), PointCellIndex(p.y), static_cast<std::uint32_t>(k)};
  }
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.point < b.point;
  });
  entries_.resize(count);
  entryOf_.resize(count);
  std::size_t cellCount = 0;
  for (std::size_t e = 0; e < count; ++e) {
    cellCount += e == 0 || keyed[e].x != keyed[e - 1].x || keyed[e].y != keyed[e - 1].y;
  }
  cells_.reserve(cellCount + 1);
  for (std::size_t e = 0; e < count; ++e) {
    const Keyed& k = keyed[e];
    if (cells_.empty() || cells_.back().x != k.x || cells_.back().y != k.y) {
      cells_.push_back({k.x, k.y, static_cast<std::uint32_t>(e), 0});
    }
    const Point3& p = pointOf(k.point);
    entries_[e] = {p.x, p.y, k.point, static_cast<std::uint32_t>(cells_.size() - 1), valueOf(k.point)};
    entryOf_[k.point] = static_cast<std::uint32_t>(e);
  }
  std::vector<Keyed>().swap(keyed);
  // For each of the nine offsets the wanted cells come in the cells' own order,
  // so one cursor per offset walks the cells once; a first walk counts them.
  const auto forNeighbours = [&](auto&& startCell, auto&& neighbour) {
    std::size_t cursor[9] = {};
    for (std::size_t c = 0; c < cellCount; ++c) {
      startCell(c);
      for (int o = 0; o < 9; ++o) {
        const std::int64_t x = cells_[c].x + o / 3 - 1;
        const std::int64_t y = cells_[c].y + o % 3 - 1;
        std::size_t& at = cursor[o];
        while (at < cellCount && (cells_[at].x != x ? cells_[at].x < x : cells_[at].y < y)) ++at;
        if (at < cellCount && cells_[at].x == x && cells_[at].y == y) neighbour(at);
      }
    }
  };
  std::size_t neighbourCount = 0;
  forNeighbours([](std::size_t) {}, [&](std::size_t) { ++neighbourCount; });
  neighbours_.reserve(neighbourCount);
  forNeighbours([&](std::size_t c) { cells_[c].firstNeighbour = static_cast<std::uint32_t>(neighbours_.size()); },
                [&](std::size_t at) { neighbours_.push_back(static_cast<std::uint32_t>(at)); });
  cells_.push_back({0, 0, static_cast<std::uint32_t>(entries_.size()), static_cast<std::uint32_t>(neighbours_.size())});
}
