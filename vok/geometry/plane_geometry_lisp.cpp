#include <optional>
#include <vector>

#include "platform/host/geometry_calls.h"
#include "vok/geometry/lisp_functions.h"
#include "vok/geometry/outline_area.h"
#include "vok/geometry/plane_geometry.h"
#include "vok/geometry/point_args.h"
#include "vok/spine/arg_reader.h"

namespace {

struct ArcRange {
  bool isArc = false;
  double start = 0, end = 0;
};

// The optional start and end angle after a radius: a start without an end is an
// error; anything but a number in either place makes it a full circle.
std::optional<ArcRange> ReadArcRange(ArgReader& in) {
  ArcRange range;
  if (in.AtEnd()) return range;
  if (!in.Real(range.start)) return range;
  if (in.AtEnd()) return std::nullopt;
  range.isArc = in.Real(range.end);
  return range;
}

// The first circle of axa: a start or end that is not a number is skipped unless
// it is already the next centre.
bool ReadLeadingAngle(ArgReader& in, double& angle) {
  if (in.Real(angle)) return true;
  if (!IsPointItem(in.Current())) in.Skip();
  return false;
}

Point3 Flat(Point3 p) {
  p.z = 0;
  return p;
}

// The points of an intersection array, last first, as LISP receives them.
int ReturnPoints(const Point3 out[2], int count, const double* z = nullptr) {
  if (count == 0) return acedRetNil();
  ChainBuilder chain;
  for (int i = count - 1; i >= 0; --i) {
    Point3 p = out[i];
    if (z) p.z = *z;
    AddPoint(chain, p);
  }
  return acedRetList(chain.Head());
}

}  // namespace

int p_l(const ResBuf* args) {
  ArgReader in(args);
  Point3 p, a, b;
  if (!ReadPoint(in, p) || !ReadPoint(in, a) || !ReadPoint(in, b)) return acedRetNil();
  return acedRetReal(PointLineDistance(p, a, b));
}

int lxa(const ResBuf* args) {
  ArgReader in(args);
  Point3 a, b, c;
  double r;
  if (!ReadPoint(in, a) || !ReadPoint(in, b)) return acedRetNil();
  const bool infinite = in.Type(RTT);
  if (!ReadPoint(in, c) || !in.Real(r)) return acedRetNil();
  const auto range = ReadArcRange(in);
  if (!range) return acedRetNil();
  Point3 out[2];
  const int n =
      LineArcIntersections(Flat(a), Flat(b), infinite, Flat(c), r, range->start, range->end, range->isArc, out);
  return ReturnPoints(out, n, &c.z);
}

int lxa1(const ResBuf* args) {
  ArgReader in(args);
  Point3 a, b, c;
  double r;
  if (!ReadPoint(in, a) || !ReadPoint(in, b) || !ReadPoint(in, c) || !in.Real(r)) return acedRetNil();
  const auto range = ReadArcRange(in);
  if (!range) return acedRetNil();
  Point3 out[2];
  const int n = SegmentArcCrossings(Flat(a), Flat(b), Flat(c), r, range->start, range->end, range->isArc, out);
  return ReturnPoints(out, n, &c.z);
}

int axa(const ResBuf* args) {
  ArgReader in(args);
  Point3 c1, c2;
  double r1, r2, s1 = 0, e1 = 0;
  if (!ReadPoint(in, c1) || !in.Real(r1) || in.AtEnd()) return acedRetNil();
  bool isArc1 = ReadLeadingAngle(in, s1);
  if (in.AtEnd()) return acedRetNil();
  isArc1 = ReadLeadingAngle(in, e1) && isArc1;
  if (!ReadPoint(in, c2) || !in.Real(r2)) return acedRetNil();
  const auto range = ReadArcRange(in);
  if (!range) return acedRetNil();
  Point3 out[2];
  const int n = ArcArcIntersections(c1, r1, s1, e1, isArc1, c2, r2, range->start, range->end, range->isArc, out);
  return ReturnPoints(out, n);
}

int parea(const ResBuf* args) {
  ArgReader in(args);
  Point3 first;
  if (!ReadPoint(in, first)) return acedRetNil();
  std::vector<OutlineSide> sides;
  while (!in.AtEnd()) {
    OutlineSide side;
    const bool bulged = in.Real(side.bulge);
    if (bulged && in.AtEnd()) {
      // A last bulge closes the outline with an arc back to the first point.
      side.end = first;
    } else if (!ReadPoint(in, side.end)) {
      return acedRetNil();
    }
    sides.push_back(side);
  }
  return acedRetReal(OutlineArea(first, sides));
}

int midp(const ResBuf* args) {
  ArgReader in(args);
  Point3 a, b;
  if (!ReadPoint(in, a) || !ReadPoint(in, b)) return acedRetNil();
  return ReturnPoint(Midpoint(a, b));
}

// Lines that are not perpendicular within 1e-5 get nil on purpose: the LISP
// callers take nil as "not a corner".
int interst(const ResBuf* args) {
  ArgReader in(args);
  Point3 a, b, c, d;
  if (!ReadPoint(in, a) || !ReadPoint(in, b) || !ReadPoint(in, c) || !ReadPoint(in, d)) return acedRetNil();
  const int onSegments = in.Type(RTNIL) ? 0 : 1;
  if (!NearlyPerpendicular(a, b, c, d)) return acedRetNil();
  const double pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z}, pc[3] = {c.x, c.y, c.z},
               pd[3] = {d.x, d.y, d.z};
  double at[3];
  if (acdbInters(pa, pb, pc, pd, onSegments, at) != RTNORM) return acedRetNil();
  return acedRetPoint(at);
}
