// The boundary construction on random segments and arcs and on two degenerate
// inputs (many overlapping segments on one line; tens of thousands of parallel
// lines crossed by a few), with its peak memory, and GEOS node + polygonize on
// the same straight segments for comparison.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "bench/support/peak_memory.h"
#include "bench/support/seconds.h"
#include "vok/geometry/polygon/poly_boundary.h"

namespace {

struct Input {
  std::vector<PolyLoop> curves;
  std::vector<double> lines;  // x1 y1 x2 y2 of the straight curves
};

void AddCurve(Input& input, const Point3& p, const Point3& q, double bulge) {
  std::vector<VertexItem> items = {{VertexItem::Kind::Point, p, 0}, {VertexItem::Kind::Point, q, 0}};
  if (bulge != 0) items.insert(items.begin() + 1, {VertexItem::Kind::Number, {}, bulge});
  PolyLoop loop;
  std::size_t used;
  ReadVertexItems(items, false, loop, used);
  input.curves.push_back(std::move(loop));
  if (bulge == 0) input.lines.insert(input.lines.end(), {p.x, p.y, q.x, q.y});
}

enum class Kind {
  Segments,         // random segments
  SegmentsAndArcs,  // every fifth curve an arc
  Collinear,        // overlapping segments on one line, crossed by a few
  Hatch,            // parallel lines crossed by a few
};

// Fixed seed. Random input: the field grows with n so that crossings per
// segment stay alike.
Input MakeInput(std::size_t n, Kind kind) {
  std::mt19937_64 random(20240611);
  Input input;
  if (kind == Kind::Segments || kind == Kind::SegmentsAndArcs) {
    const double field = 2500 * std::sqrt(static_cast<double>(n));
    std::uniform_real_distribution<double> coordinate(0, field), length(500, 5000), angle(0, 2 * M_PI), bulge(-1, 1);
    for (std::size_t k = 0; k < n; ++k) {
      const double x = coordinate(random), y = coordinate(random), l = length(random), a = angle(random);
      const double b = bulge(random);
      AddCurve(input, {x, y, 0}, {x + l * std::cos(a), y + l * std::sin(a), 0},
               kind == Kind::SegmentsAndArcs && k % 5 == 0 ? b : 0);
    }
    return input;
  }
  // A slanted line (or family of lines), so that no axis is special and, for the
  // hatch, every line's box overlaps every other's.
  const double c = std::cos(0.7), s = std::sin(0.7);
  const auto at = [&](double along, double across) {
    return Point3{along * c - across * s, along * s + across * c, 0};
  };
  const double size = static_cast<double>(n);
  if (kind == Kind::Collinear) {
    // Ends spread along the line so that the union keeps many separate stretches.
    std::uniform_real_distribution<double> start(0, size), length(0.2, 2.5);
    for (std::size_t k = 0; k < n; ++k) {
      const double a = start(random), b = a + length(random);
      AddCurve(input, at(k % 2 ? a : b, 0), at(k % 2 ? b : a, 0), 0);
    }
    for (int k = 0; k < 20; ++k) AddCurve(input, at(size * k / 20, -5), at(size * k / 20 + 1, 5), 0);
    return input;
  }
  // Lines one unit apart and about as long as the hatch is wide.
  std::uniform_real_distribution<double> jitter(-0.1 * size, 0.1 * size);
  for (std::size_t k = 0; k < n; ++k) {
    const double across = static_cast<double>(k);
    const double from = -size / 2 + jitter(random);
    const double to = size / 2 + jitter(random);
    AddCurve(input, at(from, across), at(to, across), 0);
  }
  for (int k = 0; k < 5; ++k) AddCurve(input, at(-size / 3 + size * k / 6, -10), at(-size / 3 + size * k / 6 + 50, size + 10), 0);
  return input;
}

std::size_t RunEngine(std::vector<PolyLoop> curves) {
  LoopSet result;
  BoundaryLoops(curves, result, {}, false);
  return result.size();
}

void BM_Boundary(benchmark::State& state, Kind kind) {
  const Input input = MakeInput(static_cast<std::size_t>(state.range(0)), kind);
  std::size_t loops = 0;
  std::size_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<PolyLoop> curves = input.curves;
    peak_memory::Reset();
    state.ResumeTiming();
    loops = RunEngine(std::move(curves));
    peak = std::max(peak, peak_memory::PeakSinceReset());
  }
  state.counters["loops"] = static_cast<double>(loops);
  state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
  state.counters["peak_bytes_per_segment"] = static_cast<double>(peak) / static_cast<double>(state.range(0));
}

// The number of polygons, or nothing when GEOS fails on the input (its noding
// gives up on some inputs of many overlapping segments).
std::optional<std::size_t> RunGeos(GEOSContextHandle_t h, const std::vector<double>& lines) {
  std::vector<GEOSGeometry*> geoms;
  for (std::size_t k = 0; k + 3 < lines.size(); k += 4) {
    GEOSCoordSequence* cs = GEOSCoordSeq_create_r(h, 2, 2);
    GEOSCoordSeq_setXY_r(h, cs, 0, lines[k], lines[k + 1]);
    GEOSCoordSeq_setXY_r(h, cs, 1, lines[k + 2], lines[k + 3]);
    geoms.push_back(GEOSGeom_createLineString_r(h, cs));
  }
  GEOSGeometry* all = GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, geoms.data(), static_cast<unsigned>(geoms.size()));
  GEOSGeometry* noded = GEOSNode_r(h, all);
  std::optional<std::size_t> count;
  if (noded) {
    const GEOSGeometry* in[] = {noded};
    if (GEOSGeometry* polygons = GEOSPolygonize_r(h, in, 1)) {
      count = static_cast<std::size_t>(GEOSGetNumGeometries_r(h, polygons));
      GEOSGeom_destroy_r(h, polygons);
    }
    GEOSGeom_destroy_r(h, noded);
  }
  GEOSGeom_destroy_r(h, all);
  return count;
}

// GEOS on the straight input, with the engine's time on the same input as a ratio.
void BM_GeosNodePolygonize(benchmark::State& state, Kind kind) {
  const Input input = MakeInput(static_cast<std::size_t>(state.range(0)), kind);
  GEOSContextHandle_t h = GEOS_init_r();
  std::optional<std::size_t> polygons;
  for (auto _ : state) polygons = RunGeos(h, input.lines);
  if (!polygons) {
    GEOS_finish_r(h);
    state.SkipWithError("GEOS could not node this input");
    return;
  }
  const double geos = Seconds([&] { RunGeos(h, input.lines); });
  const double engine = Seconds([&] { RunEngine(input.curves); });
  GEOS_finish_r(h);
  state.counters["polygons"] = static_cast<double>(*polygons);
  state.counters["engine_over_geos"] = engine / geos;
}

}  // namespace

BENCHMARK_CAPTURE(BM_Boundary, segments_and_arcs, Kind::SegmentsAndArcs)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Boundary, segments, Kind::Segments)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Boundary, collinear, Kind::Collinear)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Boundary, hatch, Kind::Hatch)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GeosNodePolygonize, segments, Kind::Segments)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GeosNodePolygonize, collinear, Kind::Collinear)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GeosNodePolygonize, hatch, Kind::Hatch)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
