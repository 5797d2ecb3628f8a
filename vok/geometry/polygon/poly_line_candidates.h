#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "vok/geometry/polygon/poly_records.h"

// Finds the straight segments that may lie on the line of a given segment: a
// superset of those whose two ends lie within 1e-4 of that line, to be checked
// by the caller.
//
// Both ends of such a member lie within 1e-4 of the line, so a member of length L
// is within asin(2e-4 / L) of the line's direction. Segments are kept by length
// class; within a class only the directions that class allows are searched, and
// among those only the lines whose offset from a common origin can match, so that
// tens of thousands of parallel lines do not all answer every search.
class LineCandidates {
 public:
  void Add(std::size_t loop, const Point3& p, const Point3& q);
  // Indexes what was added; Find may be called from then on.
  void Build();
  void Find(const Point3& p, const Point3& q, std::vector<std::size_t>& out) const;

 private:
  struct Added {
    std::size_t loop;
    Point3 p;
    Point3 q;
  };
  struct Entry {
    std::int64_t bin;  // direction over the class's window
    double offset;     // signed distance of the line from the origin
    double direction;  // in [0, π)
    std::size_t loop;
  };
  static bool ByBinAndOffset(const Entry& x, const Entry& y) {
    return x.bin != y.bin ? x.bin < y.bin : x.offset < y.offset;
  }
  struct Class {
    double window = 0;          // direction tolerance; 0 when any direction may join
    std::vector<Entry> sorted;  // by bin, then offset
  };

  std::vector<Added> added_;
  std::map<int, Class> classes_;
  Point3 origin_;
  double reach_ = 0;  // greatest distance of a segment's middle from the origin
  bool byOffset_ = true;  // false when offsets overflow: directions alone decide
};
