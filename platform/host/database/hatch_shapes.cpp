#include "platform/host/database/hatch_shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/host/database/spline_points.h"

namespace db {
namespace {

using Groups = std::vector<const Group*>;

constexpr double kDegree = M_PI / 180;

// The boundary paths run from the path count (91) to the hatch style (75), or the
// pattern type (76) or the seed points (98) where a writer left the style out.
bool EndsBoundary(int code) { return code == 75 || code == 76 || code == 98; }

const Group* First(const Groups& groups, int code) {
  const auto found = std::find_if(groups.begin(), groups.end(), [&](const Group* g) { return g->code == code; });
  return found == groups.end() ? nullptr : *found;
}

double Real(const Groups& groups, int code, double fallback = 0) {
  const Group* g = First(groups, code);
  return g ? g->AsReal().value_or(fallback) : fallback;
}

Point3 PlanePoint(const Group& g, double elevation) {
  const Point3 p = g.AsPoint().value_or(Point3{});
  return {p.x, p.y, elevation};
}

Point3 PointOf(const Groups& groups, int code, double elevation) {
  const Group* g = First(groups, code);
  return g ? PlanePoint(*g, elevation) : Point3{0, 0, elevation};
}

std::vector<Point3> AllPoints(const Groups& groups, int code, double elevation) {
  std::vector<Point3> points;
  for (const Group* g : groups)
    if (g->code == code && g->AsPoint()) points.push_back(PlanePoint(*g, elevation));
  return points;
}

std::vector<double> AllReals(const Groups& groups, int code) {
  std::vector<double> reals;
  for (const Group* g : groups)
    if (g->code == code)
      if (const auto r = g->AsReal()) reals.push_back(*r);
  return reals;
}

// The angles of an arc or elliptical edge (degrees), counter-clockwise: a
// clockwise edge (73 = 0) keeps its angles measured clockwise, so it covers the
// counter-clockwise run from its negated end to its negated start.
std::pair<double, double> CounterClockwise(const Groups& edge) {
  const double start = Real(edge, 50) * kDegree, end = Real(edge, 51) * kDegree;
  const Group* ccw = First(edge, 73);
  if (ccw && ccw->AsInteger().value_or(1) == 0) return {-end, -start};
  return {start, end};
}

bool WholeTurn(const Groups& edge) { return std::fabs(Real(edge, 51) - Real(edge, 50)) >= 360; }

void AddEdge(const Groups& edge, double elevation, std::vector<ShapePiece>& pieces) {
  const Group* type = First(edge, 72);
  const Point3 centre = PointOf(edge, 10, elevation);
  switch (type ? type->AsInteger().value_or(0) : 0) {
    case 1: pieces.push_back(SegmentPiece(centre, PointOf(edge, 11, elevation))); return;
    case 2: {
      const auto [start, end] = CounterClockwise(edge);
      pieces.push_back(ArcPiece(centre, Real(edge, 40), start, end, WholeTurn(edge)));
      return;
    }
    case 3: {
      // Edge angles are angles of the drawn points, not the ellipse's parameters.
      const Point3 major = PointOf(edge, 11, 0);
      const double ratio = Real(edge, 40, 1);
      const Point3 minor{-major.y * ratio, major.x * ratio, 0};
      const auto parameter = [&](double angle) { return std::atan2(std::sin(angle), std::cos(angle) * ratio); };
      const auto [start, end] = CounterClockwise(edge);
      pieces.push_back(EllipsePiece(centre, major, minor, parameter(start), parameter(end), WholeTurn(edge)));
      return;
    }
    case 4: {
      SplineData spline;
      const Group* degree = First(edge, 94);
      spline.degree = degree ? degree->AsInteger().value_or(0) : 0;
      spline.knots = AllReals(edge, 40);
      spline.controls = AllPoints(edge, 10, elevation);
      spline.weights = AllReals(edge, 42);
      std::vector<Point3> points = SplinePoints(spline);
      AddChords(points.empty() ? AllPoints(edge, 11, elevation) : points, pieces);
      return;
    }
    default: return;
  }
}

// A polyline path: its vertices (10), each with the bulge (42) that follows it,
// closed as every boundary is.
void AddPolylinePath(const Groups& path, double elevation, std::vector<ShapePiece>& pieces) {
  std::vector<std::pair<Point3, double>> vertices;
  for (const Group* g : path) {
    if (g->code == 10 && g->AsPoint()) vertices.push_back({PlanePoint(*g, elevation), 0});
    if (g->code == 42 && !vertices.empty()) vertices.back().second = g->AsReal().value_or(0);
  }
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const auto& [p, bulge] = vertices[i];
    const Point3& q = vertices[(i + 1) % vertices.size()].first;
    if (i + 1 < vertices.size() || !(p == q)) pieces.push_back(BulgePiece(p, q, bulge));
  }
}

// The path's pieces as one outline, each piece's points turned to follow on
// from the last (an arc's run counter-clockwise even where the path runs
// clockwise).
std::vector<Point3> Outline(const std::vector<ShapePiece>& pieces) {
  std::vector<Point3> outline;
  const auto distance = [](const Point3& p, const Point3& q) { return std::hypot(p.x - q.x, p.y - q.y); };
  for (const ShapePiece& piece : pieces) {
    std::vector<Point3> points = PointsAlong(piece);
    if (!outline.empty() && distance(outline.back(), points.back()) < distance(outline.back(), points.front()))
      std::reverse(points.begin(), points.end());
    outline.insert(outline.end(), points.begin(), points.end());
  }
  return outline;
}

}  // namespace

std::vector<ShapePiece> HatchShape(const Object& hatch) {
  const GroupList& groups = hatch.groups;
  const auto paths = std::find_if(groups.begin(), groups.end(), [](const Group& g) { return g.code == 91; });
  const GroupList head(groups.begin(), paths);
  const double elevation = GroupPoint(head, 10).z;
  std::vector<Groups> split;
  for (auto at = paths; at != groups.end() && !EndsBoundary(at->code); ++at) {
    if (at->code == 92) split.emplace_back();
    if (!split.empty()) split.back().push_back(&*at);
  }
  std::vector<ShapePiece> pieces;
  std::vector<std::vector<Point3>> loops;
  for (const Groups& path : split) {
    std::vector<ShapePiece> own;
    if (path.front()->AsInteger().value_or(0) & 2) {
      AddPolylinePath(path, elevation, own);
    } else {
      Groups edge;
      for (const Group* g : path) {
        if (g->code == 72) {
          AddEdge(edge, elevation, own);
          edge.clear();
        }
        edge.push_back(g);
      }
      AddEdge(edge, elevation, own);
    }
    if (own.empty()) continue;
    loops.push_back(Outline(own));
    pieces.insert(pieces.end(), own.begin(), own.end());
  }
  if ((GroupInt(head, 70) & 1) && !loops.empty()) pieces.push_back(FillPiece(std::move(loops)));
  return pieces;
}

}  // namespace db
