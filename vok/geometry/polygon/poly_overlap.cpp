#include "vok/geometry/polygon/poly_overlap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <utility>

#include "vok/geometry/polygon/poly_line_candidates.h"
#include "vok/geometry/polygon/poly_point_cells.h"

void SplitIntoSegments(LoopSet& set) {
  const std::size_t count = set.size();
  for (std::size_t l = 0; l < count; ++l) {
    if (set[l].vertices.size() < 3) continue;
    std::vector<PolyVertex> vertices = std::move(set[l].vertices);
    set[l].vertices.assign(vertices.begin(), vertices.begin() + 2);
    for (std::size_t k = 2; k < vertices.size(); ++k) {
      PolyLoop segment;
      segment.vertices = {vertices[k - 1], vertices[k]};
      set.push_back(std::move(segment));
    }
  }
}

namespace {

bool ByKey(const IntervalEnd& a, const IntervalEnd& b) { return a.key < b.key; }

// The walk that places one interval among the ends of a union, in key order:
// an end enters the result only where it changes whether the walk is inside the
// union or the added interval.
struct UnionWalk {
  std::vector<IntervalEnd>& walked;
  bool inUnion = false;
  bool inAdded = false;
  bool inside = false;

  void Pass(IntervalEnd end, bool added) {
    (added ? inAdded : inUnion) ^= true;
    if ((inUnion || inAdded) == inside) return;
    inside = !inside;
    // Touching or overlapping ends merge; an interval shorter than the tolerance
    // vanishes.
    if (!walked.empty() && std::fabs(end.key - walked.back().key) <= EngineTolerance) {
      walked.pop_back();
    } else {
      end.mark = 0;
      walked.push_back(end);
    }
  }
};

// Adds one interval to a union by walking every end: used for the first interval
// added, while the union may still hold ends closer than the tolerance.
void AddByWalk(std::vector<IntervalEnd>& result, const IntervalEnd* added) {
  for (int e = 0; e < 2; ++e) {
    IntervalEnd end = added[e];
    end.mark = 1;
    result.insert(std::upper_bound(result.begin(), result.end(), end, ByKey), end);
  }
  std::vector<IntervalEnd> walked;
  UnionWalk walk{walked};
  for (const IntervalEnd& end : result) walk.Pass(end, end.mark == 1);
  result = std::move(walked);
}

// A union of intervals whose ends lie more than the tolerance apart, opening and
// closing ends alternating in key order: what every walk leaves. Walking such a
// union with one more interval reproduces the ends before the interval and after
// the first end behind it unchanged, so only that stretch is walked, and the
// union of n intervals costs n log n instead of the square of n.
class IntervalUnion {
 public:
  explicit IntervalUnion(const std::vector<IntervalEnd>& ends) {
    for (std::size_t e = 0; e < ends.size(); ++e) ends_.emplace_hint(ends_.end(), ends[e].key, Held{ends[e], e % 2 == 0});
  }

  void Add(const IntervalEnd& a, const IntervalEnd& b) {
    // Each new end goes behind the ends of equal key, the second behind the first.
    const IntervalEnd& first = b.key < a.key ? b : a;
    const IntervalEnd& second = b.key < a.key ? a : b;
    auto from = ends_.upper_bound(first.key);
    const auto to = ends_.upper_bound(second.key);
    walked_.clear();
    auto it = from;
    UnionWalk walk{walked_};
    bool startsOpening = true;  // whether the first end rewritten here opens an interval
    if (from != ends_.begin()) {
      --from;  // the last end before the interval may merge with its first end
      walked_.push_back(from->second.end);
      walk.inUnion = walk.inside = startsOpening = from->second.opens;
    }
    walk.Pass(first, true);
    for (; it != to; ++it) walk.Pass(it->second.end, false);
    walk.Pass(second, true);
    if (it != ends_.end()) walk.Pass((it++)->second.end, false);
    auto at = ends_.erase(from, it);
    bool opens = startsOpening;
    for (const IntervalEnd& end : walked_) {
      ends_.emplace_hint(at, end.key, Held{end, opens});
      opens = !opens;
    }
  }

  std::vector<IntervalEnd> Ends() const {
    std::vector<IntervalEnd> ends;
    ends.reserve(ends_.size());
    for (const auto& [key, held] : ends_) ends.push_back(held.end);
    return ends;
  }

 private:
  struct Held {
    IntervalEnd end;
    bool opens;
  };
  std::map<double, Held> ends_;  // keys are distinct: ends lie more than the tolerance apart
  std::vector<IntervalEnd> walked_;
};

}  // namespace

void UniteIntervals(std::vector<IntervalEnd>& ends) {
  if (ends.size() < 4) return;
  std::vector<IntervalEnd> result(ends.begin(), ends.begin() + 2);
  result[0].mark = result[1].mark = 0;
  std::sort(result.begin(), result.end(), ByKey);
  AddByWalk(result, &ends[2]);
  if (ends.size() >= 6) {
    IntervalUnion united(result);
    for (std::size_t n = 4; n + 1 < ends.size(); n += 2) united.Add(ends[n], ends[n + 1]);
    result = united.Ends();
  }
  ends = std::move(result);
}

namespace {

double Axis(const Point3& p, bool y) { return y ? p.y : p.x; }

// Ends of an arc on its circle, counter-clockwise, keyed by angle about the
// group's centre; an end at angle 0 counts as the end of a full turn.
void AddArcEnds(const Segment& arc, const Point3& centre, std::vector<IntervalEnd>& ends) {
  Point3 first = arc.from.point;
  Point3 second = arc.to;
  if (arc.from.radius < 0) std::swap(first, second);
  double secondKey = PlaneAngle(centre, second);
  if (secondKey < EngineTolerance) secondKey = TwoPi;
  ends.push_back({first, PlaneAngle(centre, first), 0});
  ends.push_back({second, secondKey, 0});
}

void WriteLineGroup(const std::vector<IntervalEnd>& ends, SegmentSet& out) {
  for (std::size_t e = 0; e + 1 < ends.size(); e += 2) {
    out.push_back({{false, ends[e].point, {}, 0}, ends[e + 1].point});
  }
}

void WriteCircleGroup(std::vector<IntervalEnd>& ends, const Point3& centre, double radius, SegmentSet& out) {
  if (ends.size() < 2) return;
  if (PointsEqual(ends.front().point, ends.back().point)) {
    if (ends.size() == 2) {
      const Point3 east{centre.x + radius, centre.y, centre.z};
      const Point3 west{centre.x - radius, centre.y, centre.z};
      out.push_back({{true, east, centre, radius}, west});
      out.push_back({{true, west, centre, radius}, east});
      return;
    }
    // The first and last intervals meet across angle 0.
    ends.front() = ends[ends.size() - 2];
    ends.resize(ends.size() - 2);
  }
  for (std::size_t e = 0; e + 1 < ends.size(); e += 2) {
    out.push_back({{true, ends[e].point, centre, radius}, ends[e + 1].point});
  }
}

}  // namespace

void RemoveOverlaps(SegmentSet& set) {
  const std::size_t n = set.size();
  // The block is order[b..n); a group's members are moved to its front by
  // exchanging places, exactly as a scan of the whole block would, so the set
  // comes out in the same order as with that scan.
  std::vector<std::uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::vector<std::uint32_t> pos = order;
  LineCandidates lines;
  std::vector<Point3> centres;          // of the arcs
  std::vector<std::uint32_t> arcOf;     // the segment of each centre
  std::vector<std::uint32_t> centreOf(n);
  for (std::size_t l = 0; l < n; ++l) {
    const Segment& s = set[l];
    if (s.from.arc) {
      centreOf[l] = static_cast<std::uint32_t>(centres.size());
      centres.push_back(s.from.centre);
      arcOf.push_back(static_cast<std::uint32_t>(l));
    } else {
      lines.Add(l, s.from.point, s.to);
    }
  }
  lines.Build();
  const PointCells<std::uint32_t> arcs(centres, arcOf);
  std::vector<Point3>().swap(centres);
  std::vector<std::uint32_t>().swap(arcOf);

  SegmentSet out;
  out.reserve(n);
  std::vector<IntervalEnd> ends;
  std::vector<std::size_t> found;
  std::size_t b = 0;
  while (b < n) {
    const Segment& r = set[order[b]];
    const PolyVertex& r0 = r.from;
    std::size_t gather = b + 1;
    const auto join = [&](std::size_t segment) {
      const std::size_t at = pos[segment];
      std::swap(order[gather], order[at]);
      pos[order[at]] = static_cast<std::uint32_t>(at);
      pos[segment] = static_cast<std::uint32_t>(gather);
      ++gather;
    };
    const auto inBlockOrder = [&]() {
      std::erase_if(found, [&](std::size_t segment) { return pos[segment] <= b; });
      std::sort(found.begin(), found.end(), [&](std::size_t x, std::size_t y) { return pos[x] < pos[y]; });
      found.erase(std::unique(found.begin(), found.end()), found.end());
    };
    ends.clear();
    found.clear();
    if (!r0.arc) {
      const Point3& r1 = r.to;
      const bool m = std::fabs(r1.y - r0.point.y) >= std::fabs(r1.x - r0.point.x);
      const double dm = Axis(r1, m) - Axis(r0.point, m);
      if (std::fabs(dm) <= EngineTolerance) {
        ++b;  // degenerate: vanishes
        continue;
      }
      const double k = (Axis(r1, !m) - Axis(r0.point, !m)) / dm;
      const double i = Axis(r0.point, !m) - k * Axis(r0.point, m);
      // The distance is measured along the minor axis, not perpendicular.
      const auto onLine = [&](const Point3& p) { return std::fabs(Axis(p, !m) - i - k * Axis(p, m)) < EngineTolerance; };
      ends.push_back({r0.point, Axis(r0.point, m), 0});
      ends.push_back({r1, Axis(r1, m), 0});
      lines.Find(r0.point, r1, found);
      inBlockOrder();
      for (const std::size_t segment : found) {
        const Segment& s = set[segment];
        if (!onLine(s.from.point) || !onLine(s.to)) continue;
        ends.push_back({s.from.point, Axis(s.from.point, m), 0});
        ends.push_back({s.to, Axis(s.to, m), 0});
        join(segment);
      }
      UniteIntervals(ends);
      WriteLineGroup(ends, out);
    } else {
      const Point3 centre = r0.centre;
      const double radius = std::fabs(r0.radius);
      AddArcEnds(r, centre, ends);
      arcs.ForNear(centreOf[order[b]], [&](const auto& near) { found.push_back(near.value); });
      inBlockOrder();
      for (const std::size_t segment : found) {
        const PolyVertex& v0 = set[segment].from;
        if (!PointsEqual(v0.centre, centre) || !(std::fabs(std::fabs(v0.radius) - radius) < EngineTolerance)) continue;
        AddArcEnds(set[segment], centre, ends);
        join(segment);
      }
      if (gather - b > 1) {
        // Intervals that pass angle 0 are cut there so that keys increase along each.
        const Point3 east{centre.x + radius, centre.y, centre.z};
        const std::size_t count = ends.size();
        for (std::size_t e = 0; e < count; e += 2) {
          if (ends[e + 1].key >= ends[e].key) continue;
          const IntervalEnd last = ends[e + 1];
          ends[e + 1] = {east, TwoPi, 0};
          ends.push_back({east, 0, 0});
          ends.push_back(last);
        }
        UniteIntervals(ends);
      }
      WriteCircleGroup(ends, centre, radius, out);
    }
    b = gather;
  }
  set = std::move(out);
}

void RemoveOverlaps(LoopSet& set) {
  SegmentSet segments = CutIntoSegments(set);
  RemoveOverlaps(segments);
  set = SegmentLoops(segments);
}
