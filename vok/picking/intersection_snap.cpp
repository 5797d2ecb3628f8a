// Moving a point to the nearest intersection, end, foot or circle point of the
// lines, arcs and circles of given layers (snpinters, and getinters, which asks
// for the point first).
#include <cmath>
#include <optional>
#include <vector>

#include "platform/host/database/entities.h"
#include "platform/host/database/object_snap.h"
#include "platform/host/database/selection.h"
#include "platform/host/database/transforms.h"
#include "platform/host/geometry_calls.h"
#include "platform/host/input/point_input.h"
#include "platform/host/views/sysvars.h"
#include "vok/geometry/plane_geometry.h"
#include "vok/picking/lisp_functions.h"
#include "vok/picking/picking.h"
#include "vok/picking/snap_input.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/editor/feature_switches.h"
#include "vok/spine/entity_cursor.h"
#include "vok/spine/selection_members.h"
#include "vok/spine/system_variables.h"

namespace {

// The search reads at most this many entities and keeps at most this many
// candidate points, so a crowded box costs a bounded amount of work.
constexpr std::size_t kMaxRecords = 19;
constexpr std::size_t kMaxCandidates = 19;

// OSMODE during getinters: intersection and nearest, with perpendicular for a rubber line.
constexpr short kIntersectionModes = 544;
constexpr short kRubberLineModes = 672;

Point3 P(const double p[3]) { return {p[0], p[1], p[2]}; }

void Put(const Point3& from, double to[3]) {
  to[0] = from.x;
  to[1] = from.y;
  to[2] = from.z;
}

// An entity of the search, in the UCS.
struct SnapRecord {
  bool line = false;
  bool arc = false;  // an ARC (a CIRCLE has no angles)
  Point3 p10, p11;   // a line's ends; an arc's or circle's centre in p10
  double radius = 0, start = 0, end = 0;
};

bool ReadRecord(const AdsName& entity, SnapRecord& record) {
  ResBuf* list = acdbEntGet(entity);
  if (!list) return false;
  HostString type;
  for (const ResBuf* r = list; r; r = r->next) {
    double ucs[3];
    switch (r->type) {
      case 0: type = r->value.string ? r->value.string : HostString(); break;
      case 10:
        EntityPointToUcs(entity, r->value.point, ucs);
        record.p10 = P(ucs);
        break;
      case 11:
        EntityPointToUcs(entity, r->value.point, ucs);
        record.p11 = P(ucs);
        break;
      case 40: record.radius = r->value.real; break;
      case 50: record.start = AngleToUcs(r->value.real); break;
      case 51: record.end = AngleToUcs(r->value.real); break;
      default: break;
    }
  }
  acutRelRb(list);
  record.line = type == HostFromUtf8("LINE");
  record.arc = type == HostFromUtf8("ARC");
  return true;
}

bool Within(const Point3& p, const Point3& q, double t) { return std::fabs(p.x - q.x) < t && std::fabs(p.y - q.y) < t; }

// Intersection of two lines through the host (on the segments only when teston).
bool Inters(const Point3& a1, const Point3& a2, const Point3& b1, const Point3& b2, int teston, Point3& out) {
  double p[4][3], r[3];
  Put(a1, p[0]);
  Put(a2, p[1]);
  Put(b1, p[2]);
  Put(b2, p[3]);
  if (acdbInters(p[0], p[1], p[2], p[3], teston, r) != RTNORM) return false;
  out = P(r);
  return true;
}

Point3 Polar(const Point3& from, double angle, double distance) {
  double f[3], r[3];
  Put(from, f);
  acutPolar(f, angle, distance, r);
  return P(r);
}

double Angle(const Point3& from, const Point3& to) {
  double f[3], t[3];
  Put(from, f);
  Put(to, t);
  return acutAngle(f, t);
}

double Distance(const Point3& a, const Point3& b) {
  double f[3], t[3];
  Put(a, f);
  Put(b, t);
  return acutDistance(f, t);
}

// The foot of the perpendicular from p on the line's infinite line.
bool Foot(const SnapRecord& line, const Point3& p, Point3& foot) {
  return Inters(line.p10, line.p11, p, Polar(p, Angle(line.p10, line.p11) + HalfPi, 100000), 0, foot);
}

// The point of the full circle in the direction from its centre to p.
Point3 CirclePoint(const SnapRecord& arc, const Point3& p) { return Polar(arc.p10, Angle(arc.p10, p), arc.radius); }

bool Snap(const Point3& p, const char* modes, Point3& found) {
  double at[3], r[3];
  Put(p, at);
  if (acedOsnap(at, HostFromUtf8(modes), r) != RTNORM) return false;
  found = P(r);
  return true;
}

Point3 SnapSingle(const SnapRecord& record, const Point3& p, const Point3* base, double t) {
  if (!record.line) {
    if (base) {
      Point3 far = Polar(p, Angle(*base, p), 5 * t), crossings[2];
      int n = SegmentArcCrossings(*base, far, record.p10, record.radius, record.start, record.end, record.arc,
                                  crossings);
      if (n == 2) return Distance(crossings[1], p) < Distance(crossings[0], p) ? crossings[1] : crossings[0];
      if (n == 1) return crossings[0];
    }
    return CirclePoint(record, p);
  }
  if (base) {
    Point3 x, nearest;
    if (!Inters(record.p10, record.p11, *base, p, 0, x)) return p;
    if (Within(p, x, t)) return x;
    return Snap(p, "nea", nearest) ? nearest : p;
  }
  if (Within(p, record.p10, t)) return record.p10;
  if (Within(p, record.p11, t)) return record.p11;
  Point3 foot;
  if (Foot(record, p, foot) && Within(p, foot, t)) return foot;
  return p;
}

// A pair's intersection points: at most one for two lines, at most two otherwise.
int PairPoints(const SnapRecord& a, const SnapRecord& b, Point3 out[2]) {
  if (a.line && b.line) return Inters(a.p10, a.p11, b.p10, b.p11, 1, out[0]) ? 1 : 0;
  if (a.line || b.line) {
    const SnapRecord& line = a.line ? a : b;
    const SnapRecord& arc = a.line ? b : a;
    return LineArcIntersections(line.p10, line.p11, false, arc.p10, arc.radius, arc.start, arc.end, arc.arc, out);
  }
  return ArcArcIntersections(a.p10, a.radius, a.start, a.end, a.arc, b.p10, b.radius, b.start, b.end, b.arc, out);
}

// The nearest of the points to p within the radius (the first of equal ones).
bool Nearest(const std::vector<Point3>& points, const Point3& p, double radius, Point3& chosen) {
  bool found = false;
  for (const Point3& q : points) {
    double d = Distance(q, p);
    if (d < radius) {
      chosen = q;
      radius = d;
      found = true;
    }
  }
  return found;
}

Point3 SnapAmong(const std::vector<SnapRecord>& records, const Point3& p, double t) {
  std::vector<Point3> candidates;
  for (std::size_t i = 0; i < records.size(); ++i)
    for (std::size_t j = i + 1; j < records.size(); ++j) {
      Point3 points[2];
      int n = PairPoints(records[i], records[j], points);
      if (n == 0 || candidates.size() >= kMaxCandidates) continue;
      candidates.push_back(n == 2 && Distance(points[1], p) < Distance(points[0], p) ? points[1] : points[0]);
    }
  Point3 chosen;
  if (Nearest(candidates, p, 2 * t, chosen)) return chosen;
  std::vector<Point3> nearest;
  for (const SnapRecord& r : records) {
    Point3 foot;
    if (!r.line) nearest.push_back(CirclePoint(r, p));
    else if (Foot(r, p, foot)) nearest.push_back(foot);
  }
  return Nearest(nearest, p, 2 * t, chosen) ? chosen : p;
}

Point3 SnapWithoutEntities(const Point3& p, const Point3* base, double t) {
  Point3 found;
  if (base) {
    ResBuf last;
    last.type = RT3DPOINT;
    Put(*base, last.value.point);
    acedSetVar(HostFromUtf8("LASTPOINT"), &last);
    return Snap(p, "per", found) && Within(p, found, t) ? found : p;
  }
  if (Snap(p, "int,endp", found) && Within(p, found, t)) return found;
  return Snap(p, "nea", found) ? found : p;
}

// Moves the point (UCS) to the nearest intersection of the lines, arcs and
// circles of the template's layers within the aperture, or to an end point,
// perpendicular foot or circle point of a single one, and answers it to LISP.
// base, when given, puts the snap in rubber-line mode: it looks along the line
// from base through the point. With the snap helpers off the point is answered
// unchanged.
int SnapToIntersection(const double point[3], const HostString* layerTemplate, const double* base) {
  Point3 p = P(point);
  if (!FeatureSwitches.snapHelpers) return acedRetPoint(point);
  const double t = ShortVar("APERTURE") * UnitsPerPixel();
  ResBuf* filter = acutBuildList({{0, HostFromUtf8("LINE,ARC,CIRCLE")}, {8, LayerPattern(layerTemplate)}});
  AdsName set;
  int status = SelectAround(t, point, filter, set);
  acutRelRb(filter);
  std::optional<Point3> from;
  if (base) from = P(base);
  if (status != RTNORM) {
    p = SnapWithoutEntities(p, base ? &*from : nullptr, t);
  } else {
    const std::vector<AdsName> members = SelectionMembers(set);
    acedSSFree(set);
    std::vector<SnapRecord> records;
    for (const AdsName& member : members) {
      if (records.size() == kMaxRecords) break;
      SnapRecord record;
      if (ReadRecord(member, record)) records.push_back(record);
    }
    if (members.size() == 1 && records.size() == 1) p = SnapSingle(records[0], p, base ? &*from : nullptr, t);
    else if (members.size() > 1) p = SnapAmong(records, p, t);
  }
  double answer[3];
  Put(p, answer);
  return acedRetPoint(answer);
}

}  // namespace

int snpinters(const ResBuf* args) {
  ArgReader in(args);
  double point[3], base[3];
  if (!in.Point(point)) return acedRetNil();
  HostString layerTemplate;
  bool hasTemplate = in.String(layerTemplate);
  bool hasBase = in.Point(base);
  bool rubber = in.Type(RTT);
  return SnapToIntersection(point, hasTemplate ? &layerTemplate : nullptr, hasBase && rubber ? base : nullptr);
}

int getinters(const ResBuf* args) {
  ArgReader in(args);
  HostString prompt, layerTemplate;
  double base[3];
  if (!in.String(prompt)) return acedRetNil();
  bool hasTemplate = in.String(layerTemplate);
  bool hasBase = in.Point(base);
  bool rubber = in.Type(RTT);
  InputSnapModes modes(hasBase ? kRubberLineModes : kIntersectionModes);
  double point[3];
  int status = acedGetPoint(hasBase ? base : nullptr, prompt, point);
  if (status == RTKWORD) return AnswerKeyword();
  if (status != RTNORM) return acedRetNil();
  return SnapToIntersection(point, hasTemplate ? &layerTemplate : nullptr, hasBase && rubber ? base : nullptr);
}
