// The boundary construction against GEOS on straight segments: after noding,
// every polygon GEOS polygonize forms is one enclosed region, which the engine
// answers as a counter-clockwise loop; the clockwise loops are the outlines of the
// connected parts and together enclose what the regions cover.
// A hole joined to its region's shell by a bridge is walked by the region's loop,
// which then encloses the shell less the hole, unless the loop closed where it
// first came back to its start: the hole then is a clockwise loop of its own and
// the region's loop encloses the shell less the other holes only.
#include <gtest/gtest.h>

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "tests/vok/geometry/polygon/poly_fixtures.h"

namespace {

struct Seg {
  double x1, y1, x2, y2;
};

class Geos {
 public:
  Geos() : h_(GEOS_init_r()) {}
  ~Geos() { GEOS_finish_r(h_); }
  GEOSContextHandle_t h_;
};

// Union-find over node coordinates, which GEOS gives bit-identical where noded
// lines meet.
class Components {
 public:
  std::size_t Node(double x, double y) {
    const auto [it, added] = ids_.try_emplace({x, y}, parent_.size());
    if (added) parent_.push_back(parent_.size());
    return it->second;
  }
  std::size_t Find(std::size_t n) {
    while (parent_[n] != n) n = parent_[n] = parent_[parent_[n]];
    return n;
  }
  void Join(std::size_t a, std::size_t b) { parent_[Find(a)] = Find(b); }

 private:
  std::map<std::pair<double, double>, std::size_t> ids_;
  std::vector<std::size_t> parent_;
};

double RingArea(GEOSContextHandle_t h, const GEOSGeometry* ring, double& x0, double& y0) {
  const GEOSCoordSequence* cs = GEOSGeom_getCoordSeq_r(h, ring);
  unsigned size = 0;
  GEOSCoordSeq_getSize_r(h, cs, &size);
  double area = 0;
  double px = 0, py = 0;
  for (unsigned k = 0; k < size; ++k) {
    double x, y;
    GEOSCoordSeq_getXY_r(h, cs, k, &x, &y);
    if (k == 0) {
      x0 = x;
      y0 = y;
    } else {
      area += (px * y - x * py) / 2;
    }
    px = x;
    py = y;
  }
  return std::fabs(area);
}

struct Region {
  double shell;
  std::vector<double> holes;  // hanging on the shell by bridges

  // What the region's loop may enclose: the shell less some of its holes.
  std::vector<double> Answers() const {
    std::vector<double> answers{shell};
    if (holes.size() > 10) {
      answers.push_back(shell - std::accumulate(holes.begin(), holes.end(), 0.0));
      return answers;
    }
    for (const double hole : holes) {
      const std::size_t n = answers.size();
      for (std::size_t k = 0; k < n; ++k) answers.push_back(answers[k] - hole);
    }
    return answers;
  }
};

struct Expected {
  std::vector<Region> regions;
};

Expected FromGeos(const std::vector<Seg>& segments) {
  Geos geos;
  GEOSContextHandle_t h = geos.h_;
  std::vector<GEOSGeometry*> lines;
  for (const Seg& s : segments) {
    GEOSCoordSequence* cs = GEOSCoordSeq_create_r(h, 2, 2);
    GEOSCoordSeq_setXY_r(h, cs, 0, s.x1, s.y1);
    GEOSCoordSeq_setXY_r(h, cs, 1, s.x2, s.y2);
    lines.push_back(GEOSGeom_createLineString_r(h, cs));
  }
  GEOSGeometry* all = GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, lines.data(), static_cast<unsigned>(lines.size()));
  // The union nodes the lines and dissolves collinear overlaps.
  GEOSGeometry* noded = GEOSUnaryUnion_r(h, all);
  Components components;
  for (int g = 0; g < GEOSGetNumGeometries_r(h, noded); ++g) {
    const GEOSCoordSequence* cs = GEOSGeom_getCoordSeq_r(h, GEOSGetGeometryN_r(h, noded, g));
    unsigned size = 0;
    GEOSCoordSeq_getSize_r(h, cs, &size);
    std::size_t previous = 0;
    for (unsigned k = 0; k < size; ++k) {
      double x, y;
      GEOSCoordSeq_getXY_r(h, cs, k, &x, &y);
      const std::size_t node = components.Node(x, y);
      if (k > 0) components.Join(previous, node);
      previous = node;
    }
  }
  const GEOSGeometry* input[] = {noded};
  GEOSGeometry* polygons = GEOSPolygonize_r(h, input, 1);
  Expected expected;
  for (int p = 0; p < GEOSGetNumGeometries_r(h, polygons); ++p) {
    const GEOSGeometry* polygon = GEOSGetGeometryN_r(h, polygons, p);
    double x, y;
    Region region;
    region.shell = RingArea(h, GEOSGetExteriorRing_r(h, polygon), x, y);
    const std::size_t shell = components.Find(components.Node(x, y));
    for (int r = 0; r < GEOSGetNumInteriorRings_r(h, polygon); ++r) {
      const double hole = RingArea(h, GEOSGetInteriorRingN_r(h, polygon, r), x, y);
      if (components.Find(components.Node(x, y)) == shell) region.holes.push_back(hole);
    }
    expected.regions.push_back(region);
  }
  GEOSGeom_destroy_r(h, polygons);
  GEOSGeom_destroy_r(h, noded);
  GEOSGeom_destroy_r(h, all);
  return expected;
}

bool Near(double a, double b, double scale) {
  return std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b)) + 1e-12 * scale;
}

void CompareWithGeos(const std::vector<Seg>& segments, double extent, const std::string& name) {
  LoopSet curves;
  for (const Seg& s : segments) curves.push_back(Chain({{s.x1, s.y1}, {s.x2, s.y2}}));
  const LoopSet loops = Boundaries(std::move(curves));
  std::vector<double> regions;
  double outlines = 0;
  for (const PolyLoop& loop : loops) {
    ASSERT_TRUE(PointsEqualXY(loop.vertices.front().point, loop.vertices.back().point)) << name;
    const double area = LoopArea(loop);
    if (area > 0) {
      regions.push_back(area);
    } else {
      outlines -= area;
    }
  }
  const Expected expected = FromGeos(segments);
  const double scale = extent * extent;
  ASSERT_EQ(regions.size(), expected.regions.size()) << name;
  // Each region's loop matched with a region that allows its area.
  std::vector<std::pair<double, std::size_t>> answers;
  for (std::size_t r = 0; r < expected.regions.size(); ++r)
    for (const double a : expected.regions[r].Answers()) answers.push_back({a, r});
  std::sort(answers.begin(), answers.end());
  std::vector<char> matched(expected.regions.size(), 0);
  double covered = 0;
  std::sort(regions.begin(), regions.end());
  for (const double area : regions) {
    // The nearest unmatched answer within the tolerance.
    const double slack = 1e-6 * area + 1e-12 * scale;
    auto best = answers.end();
    for (auto at = std::lower_bound(answers.begin(), answers.end(), std::make_pair(area - slack, std::size_t{0}));
         at != answers.end() && at->first <= area + slack; ++at) {
      if (!matched[at->second] && (best == answers.end() || std::fabs(at->first - area) < std::fabs(best->first - area)))
        best = at;
    }
    ASSERT_TRUE(best != answers.end()) << name << ": no region of area " << area;
    matched[best->second] = 1;
    covered += area;
  }
  // Regions and outlines enclose the same: every clockwise loop stands for what
  // the loops on its left cover.
  EXPECT_TRUE(Near(outlines, covered, scale)) << name << ": " << outlines << " against " << covered;
}

TEST(GeosOracle, RandomSegments) {
  // Long random segments in a large field: crossings lie far apart compared with
  // the engine's 1e-4, so the tolerance never decides a case.
  for (unsigned seed = 1; seed <= 200; ++seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> coordinate(0, 1e5);
    std::uniform_real_distribution<double> length(500, 12000);
    std::uniform_real_distribution<double> angle(0, 2 * M_PI);
    const std::size_t n = 10 * seed;
    std::vector<Seg> segments;
    for (std::size_t k = 0; k < n; ++k) {
      const double x = coordinate(random), y = coordinate(random), l = length(random), a = angle(random);
      segments.push_back({x, y, x + l * std::cos(a), y + l * std::sin(a)});
    }
    CompareWithGeos(segments, 1.2e5, "seed " + std::to_string(seed));
  }
}

TEST(GeosOracle, StructuredCases) {
  std::vector<std::pair<std::string, std::vector<Seg>>> cases;
  std::vector<Seg> grid;  // squares given each on its own: shared sides overlap
  for (int i = 0; i < 12; ++i) {
    for (int j = 0; j < 12; ++j) {
      grid.push_back({double(i), double(j), i + 1.0, double(j)});
      grid.push_back({i + 1.0, double(j), i + 1.0, j + 1.0});
      grid.push_back({i + 1.0, j + 1.0, double(i), j + 1.0});
      grid.push_back({double(i), j + 1.0, double(i), double(j)});
    }
  }
  cases.push_back({"grid of squares", grid});
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> c(0, 40);
    std::vector<Seg> rectangles;
    for (int r = 0; r < 25; ++r) {
      int x1 = c(random), x2 = c(random), y1 = c(random), y2 = c(random);
      if (x1 == x2 || y1 == y2) continue;
      rectangles.push_back({double(x1), double(y1), double(x2), double(y1)});
      rectangles.push_back({double(x2), double(y1), double(x2), double(y2)});
      rectangles.push_back({double(x2), double(y2), double(x1), double(y2)});
      rectangles.push_back({double(x1), double(y2), double(x1), double(y1)});
    }
    cases.push_back({"rectangles " + std::to_string(seed), rectangles});
  }
  cases.push_back({"collinear overlaps",
                   {{0, 0, 6, 0}, {4, 0, 10, 0}, {10, 0, 10, 8}, {10, 8, 0, 8}, {0, 8, 0, 0}, {2, 0, 3, 0}, {0, 4, 10, 4}, {5, 4, 7, 4}}});
  cases.push_back({"T-junctions", {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}, {5, 0, 5, 10}, {5, 5, 10, 5}, {0, 3, 5, 3}}});
  cases.push_back({"dangling segments",
                   {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}, {2, 2, 4, 4}, {5, 0, 5, 3}, {10, 5, 14, 5}, {20, 20, 25, 21}, {3, 3, 8, 1}}});
  for (const auto& [name, segments] : cases) CompareWithGeos(segments, 50, name);
}

}  // namespace
