#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vok/geometry/polygon/poly_records.h"

// The pairs of loops of a set that the crossing search must test: every pair
// whose boxes overlap (with the 1e-4 slack), except pairs of straight segments
// so nearly parallel that the segment crossing test cannot find a crossing.
// Each pair is visited once, as (lower index, higher index).
//
// Loops are kept in a uniform grid by their widened boxes; a pair is visited
// only in the cell holding the lower-left corner of the overlap of its two
// boxes. Within a cell the straight segments are ordered by direction, so that
// thousands of parallel lines in one cell cost no more than their number.
class PairGrid {
 public:
  // What the grid knows of a loop.
  struct Item {
    Box box;
    double direction = -1;  // of a straight segment, in [0, π); -1 for any other loop
    double length = 0;      // of a straight segment, 0 for any other loop
  };
  // A loop that is one straight segment from p to q.
  static Item StraightItem(const Box& box, const Point3& p, const Point3& q);

  explicit PairGrid(const std::vector<Item>& items);

  template <typename F>
  void ForEachPair(F&& visit) const {
    for (std::size_t c = 0; c + 1 < start_.size(); ++c) {
      const std::size_t first = start_[c];
      const std::size_t straight = straight_[c];
      const std::size_t last = start_[c + 1];
      // Loops that are not straight segments meet every later member.
      for (std::size_t a = first; a < straight; ++a) {
        for (std::size_t b = a + 1; b < last; ++b) Visit(c, a, b, visit);
      }
      // Straight segments by direction: b meets a when their directions differ
      // by more than parallel_ either way round (directions are taken modulo π).
      std::size_t from = straight;
      std::size_t to = straight;
      for (std::size_t a = straight; a < last; ++a) {
        const double d = members_[a].direction;
        from = std::max(from, a + 1);
        while (from < last && members_[from].direction - d <= parallel_) ++from;
        to = std::max(to, from);
        while (to < last && members_[to].direction - d < Pi - parallel_) ++to;
        for (std::size_t b = from; b < to; ++b) Visit(c, a, b, visit);
      }
    }
  }

 private:
  struct Member {
    Box box;
    double direction;  // of a straight segment, in [0, π)
    std::uint32_t loop;
  };

  template <typename F>
  void Visit(std::size_t c, std::size_t a, std::size_t b, F& visit) const {
    const Box& p = members_[a].box;
    const Box& q = members_[b].box;
    if (!(q.maxX + EngineTolerance >= p.minX && q.minX - EngineTolerance <= p.maxX &&
          q.maxY + EngineTolerance >= p.minY && q.minY - EngineTolerance <= p.maxY)) {
      return;
    }
    if (CellOf(std::max(p.minX, q.minX) - EngineTolerance, std::max(p.minY, q.minY) - EngineTolerance) != c) return;
    const std::size_t i = members_[a].loop;
    const std::size_t j = members_[b].loop;
    if (i < j) {
      visit(i, j);
    } else {
      visit(j, i);
    }
  }

  std::size_t Column(double x) const;
  std::size_t Row(double y) const;
  std::size_t CellOf(double x, double y) const { return Row(y) * columns_ + Column(x); }

  double originX_ = 0;
  double originY_ = 0;
  double cell_ = 1;
  std::size_t columns_ = 0;
  std::size_t rows_ = 0;
  // Straight segments whose directions differ by no more than this (either way
  // round) give no crossing; negative when no pair may be passed over.
  double parallel_ = -1;
  std::vector<std::size_t> start_;     // members of cell c: [start_[c], start_[c + 1])
  std::vector<std::size_t> straight_;  // where the straight segments of cell c begin
  std::vector<Member> members_;
};
