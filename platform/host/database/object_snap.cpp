/*
 * Finds the object snap point nearest a UCS point. The mode words become a bit set, and every
 * entity drawn across the aperture square, including block contents where their references place
 * them, is reduced to placed shape pieces. Each piece is tagged with the number of the drawing it
 * came from. PiecePoints and Intersections turn the pieces into candidate points in world
 * coordinates. Candidates are measured on the display, and only centres may lie outside the
 * square. The winner is converted back to the UCS.
 */
#include "platform/host/database/object_snap.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/host/database/drawings.h"
#include "platform/host/database/entity_hits.h"
#include "platform/host/database/entity_shapes.h"
#include "platform/host/database/transforms.h"
#include "platform/host/views/sysvars.h"

using namespace db;

namespace {

// Each mode is its own bit, so modes combine with OR and are tested with AND.
enum Mode : unsigned {
  kEnd = 1, kMid = 2, kCentre = 4, kNode = 8, kQuadrant = 16, kIntersection = 32,
  kInsertion = 64, kPerpendicular = 128, kTangent = 256, kNearest = 512,
};

unsigned ParseModes(HostStringView words) {
  static const struct {
    const char* word;
    unsigned mode;
  } kWords[] = {{"ENDP", kEnd},        {"MID", kMid},           {"CEN", kCentre},       {"NOD", kNode},
                {"QUA", kQuadrant},    {"INT", kIntersection},  {"INS", kInsertion},    {"PER", kPerpendicular},
                {"TAN", kTangent},     {"NEA", kNearest}};
  // A trailing comma is appended so the loop also catches the last word: "endp,mid" becomes
  // "ENDP,MID," and yields kEnd|kMid. A word must equal a table entry exactly after upper-casing,
  // so "END" adds nothing, and a repeated word has no further effect.
  std::string text = HostToUtf8(HostUpper(words)) + ",";
  unsigned modes = 0;
  for (std::size_t from = 0, comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1) {
    std::string word = text.substr(from, comma - from);
    for (const auto& w : kWords)
      if (word == w.word) modes |= w.mode;
  }
  return modes;
}

// The codes follow acedTrans: 0 is world and 1 is the UCS. out starts as a copy of the input, so
// it holds the untransformed point if the call writes nothing.
Point3 Convert(const double in[3], short from, short to) {
  ResBuf a, b;
  a.type = b.type = RTSHORT;
  a.value.integer = from;
  b.value.integer = to;
  double out[3] = {in[0], in[1], in[2]};
  acedTrans(in, &a, &b, 0, out);
  return {out[0], out[1], out[2]};
}

Point3 OnCircle(const ShapePiece& arc, double angle) {
  // The point at the given angle on the piece's circle, at the height of its centre.
  return {arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle), arc.centre.z};
}

double AngleFrom(const Point3& c, const Point3& p) { return std::atan2(p.y - c.y, p.x - c.x); }

// Where the segment holds the foot of the perpendicular from p, its parameter.
double FootParameter(const ShapePiece& s, const Point3& p) {
  // Projects p onto the line through a and b, so 0 is a and 1 is b. For a=(0,0), b=(2,0), p=(1,5):
  // (1*2)/4 = 0.5. A zero-length segment gives 0.
  double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, length2 = dx * dx + dy * dy;
  return length2 == 0 ? 0 : ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2;
}

Point3 AtParameter(const ShapePiece& s, double t) {
  return {s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y), s.a.z + t * (s.b.z - s.a.z)};
}

// Solves |a + t(b-a) - centre|² = r² for t. Roots must lie in [0,1] and their angle about the
// centre must lie on the arc. A tangent line (disc 0) adds the same point twice, which the
// nearest-point choice does not mind.
void SegmentCircle(const ShapePiece& s, const ShapePiece& arc, std::vector<Point3>& out) {
  double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  double fx = s.a.x - arc.centre.x, fy = s.a.y - arc.centre.y;
  double qa = dx * dx + dy * dy, qb = 2 * (fx * dx + fy * dy), qc = fx * fx + fy * fy - arc.radius * arc.radius;
  double disc = qb * qb - 4 * qa * qc;
  // A zero-length segment or a line that misses the circle adds nothing.
  if (qa == 0 || disc < 0) return;
  for (double sign : {-1.0, 1.0}) {
    double t = (-qb + sign * std::sqrt(disc)) / (2 * qa);
    if (t >= 0 && t <= 1 && OnArc(arc, std::atan2(fy + t * dy, fx + t * dx))) out.push_back(AtParameter(s, t));
  }
}

void Intersections(const ShapePiece& p, const ShapePiece& q, std::vector<Point3>& out) {
  using K = ShapePiece::Kind;
  if (p.kind == K::Segment && q.kind == K::Segment) {
    double rx = p.b.x - p.a.x, ry = p.b.y - p.a.y, sx = q.b.x - q.a.x, sy = q.b.y - q.a.y;
    // A zero cross product means the segments are parallel or collinear, and then no point is
    // added.
    double cross = rx * sy - ry * sx;
    if (cross == 0) return;
    // t is the parameter along p and u the parameter along q; the point counts only when it lies
    // within both segments.
    double t = ((q.a.x - p.a.x) * sy - (q.a.y - p.a.y) * sx) / cross;
    double u = ((q.a.x - p.a.x) * ry - (q.a.y - p.a.y) * rx) / cross;
    if (t >= 0 && t <= 1 && u >= 0 && u <= 1) out.push_back(AtParameter(p, t));
  } else if (p.kind == K::Segment && q.kind == K::Arc) {
    SegmentCircle(p, q, out);
  } else if (p.kind == K::Arc && q.kind == K::Segment) {
    SegmentCircle(q, p, out);
  } else if (p.kind == K::Arc && q.kind == K::Arc) {
    double dx = q.centre.x - p.centre.x, dy = q.centre.y - p.centre.y, d = std::hypot(dx, dy);
    // Concentric circles, circles too far apart, and one circle inside the other give no points.
    if (d == 0 || d > p.radius + q.radius || d < std::fabs(p.radius - q.radius)) return;
    // along is the distance from p's centre to the common chord, and h is half that chord; max(0,
    // …) keeps rounding from making the square root negative.
    double along = (d * d + p.radius * p.radius - q.radius * q.radius) / (2 * d);
    double h = std::sqrt(std::max(0.0, p.radius * p.radius - along * along));
    double mx = p.centre.x + along * dx / d, my = p.centre.y + along * dy / d;
    for (double sign : {-1.0, 1.0}) {
      Point3 x{mx - sign * h * dy / d, my + sign * h * dx / d, p.centre.z};
      // Each of the two circle crossings must lie on both arcs. The work is in plan only, and the
      // height is taken from p.
      if (OnArc(p, AngleFrom(p.centre, x)) && OnArc(q, AngleFrom(q.centre, x))) out.push_back(x);
    }
  }
}

// The piece's snap points; centres go to `centres`, which count wherever they lie.
void PiecePoints(const ShapePiece& piece, unsigned modes, const Point3& pick, const Point3& last,
                 std::vector<Point3>& out, std::vector<Point3>& centres) {
  using K = ShapePiece::Kind;
  switch (piece.kind) {
    case K::Node:
      // A point entity also serves the nearest mode, since the node itself is the nearest point on
      // it.
      if (modes & (kNode | kNearest)) out.push_back(piece.a);
      return;
    case K::Insertion:
      if (modes & kInsertion) out.push_back(piece.a);
      return;
    case K::Box:
    // These kinds offer no snap points.
    case K::Ellipse:
    case K::Fill:
      return;
    case K::Segment: {
      if (modes & kEnd) out.insert(out.end(), {piece.a, piece.b});
      if (modes & kMid) out.push_back(AtParameter(piece, 0.5));
      double foot = FootParameter(piece, last);
      // The perpendicular foot from the last point counts only when it falls within the segment,
      // while nearest clamps the foot to the segment's ends.
      if ((modes & kPerpendicular) && foot >= 0 && foot <= 1) out.push_back(AtParameter(piece, foot));
      if (modes & kNearest) out.push_back(AtParameter(piece, std::clamp(FootParameter(piece, pick), 0.0, 1.0)));
      return;
    }
    case K::Arc: {
      // A full circle has no ends and no midpoint.
      if ((modes & kEnd) && !piece.full) out.insert(out.end(), {piece.a, piece.b});
      if ((modes & kMid) && !piece.full) {
        double span = piece.end - piece.start;
        // Handles arcs that cross angle 0: start 3π/2, end π/2 gives span -π, so 2π is added to
        // make π, and the midpoint lands at 2π, which is angle 0.
        if (span <= 0) span += 2 * M_PI;
        out.push_back(OnCircle(piece, piece.start + span / 2));
      }
      if (modes & kCentre) centres.push_back(piece.centre);
      std::vector<double> angles;
      // The quadrant points at 0, π/2, π and 3π/2 are kept only where the arc covers them.
      if (modes & kQuadrant)
        for (int k = 0; k < 4; ++k) angles.push_back(k * M_PI / 2);
      double toLast = AngleFrom(piece.centre, last), distance = std::hypot(last.x - piece.centre.x, last.y - piece.centre.y);
      if (modes & kPerpendicular) angles.insert(angles.end(), {toLast, toLast + M_PI});
      if ((modes & kTangent) && distance > piece.radius) {
        // The tangent points from the last point lie acos(r/d) either side of the direction to it.
        // With d = 2r the spread is π/3. A last point on or inside the circle adds none.
        double spread = std::acos(piece.radius / distance);
        angles.insert(angles.end(), {toLast - spread, toLast + spread});
      }
      for (double angle : angles)
        if (OnArc(piece, angle)) out.push_back(OnCircle(piece, angle));
      if (modes & kNearest) {
        double toPick = AngleFrom(piece.centre, pick);
        if (OnArc(piece, toPick)) {
          out.push_back(OnCircle(piece, toPick));
        } else {
          // When the pick's direction falls outside the arc, the nearer end is used; a tie goes to
          // the start.
          bool startNearer = std::hypot(pick.x - piece.a.x, pick.y - piece.a.y) <= std::hypot(pick.x - piece.b.x, pick.y - piece.b.y);
          out.push_back(startNearer ? piece.a : piece.b);
        }
      }
      return;
    }
  }
}

}  // namespace

int acedOsnap(const double point[3], HostStringView modeWords, double result[3]) {
  Database* db = CurrentDatabase();
  unsigned modes = ParseModes(modeWords);
  // Returns RTERROR when there is no drawing, no point, or no recognised mode word.
  if (!db || !point || modes == 0) return RTERROR;
  Point3 shown = UcsToDisplay(point);
  ResBuf aperture;
  // The half side is the APERTURE in pixels (10 if it cannot be read as a short) times the drawing
  // units per pixel. For example, 10 pixels at 0.5 units each gives a square 10 units wide.
  double half = (acedGetVar(HostFromUtf8("APERTURE"), &aperture) == RTNORM && aperture.type == RTSHORT
                     ? aperture.value.integer
                     : 10) *
                UnitsPerPixel();
  const double lo[2] = {shown.x - half, shown.y - half}, hi[2] = {shown.x + half, shown.y + half};
  Point3 pick = Convert(point, 1, 0);
  ResBuf lastPoint;
  // Without a readable LASTPOINT, perpendicular and tangent snaps work from the UCS origin.
  double lastUcs[3] = {0, 0, 0};
  if (acedGetVar(HostFromUtf8("LASTPOINT"), &lastPoint) == RTNORM && lastPoint.type == RT3DPOINT)
    for (int i = 0; i < 3; ++i) lastUcs[i] = lastPoint.value.point[i];
  Point3 last = Convert(lastUcs, 1, 0);

  // The pieces drawn under the aperture where they are drawn, each with the number
  // of the drawing of an entity it came from (an entity of a block is drawn once
  // for each reference); a reference met adds its own insertion point.
  std::vector<std::pair<std::size_t, ShapePiece>> pieces;
  std::size_t drawings = 0;
  const DisplayBox box = ScreenBox(lo, hi);
  const auto add = [&](const std::vector<ShapePiece>& drawn) {
    for (const ShapePiece& piece : drawn) pieces.push_back({drawings, piece});
    ++drawings;
  };
  // A fill offers no snap point, as the host's fills offer none while OSNAPHATCH
  // is 0, its default; a reference met by one still offers its insertion point.
  const std::function<bool(const Hit&)> each = [&](const Hit& hit) {
    // A HATCH still adds an empty drawing so that the drawing count rises, which is what lets its
    // enclosing reference add its insertion point.
    add(hit.entity->Type() == "HATCH" ? std::vector<ShapePiece>{}
                                      : Placed(EntityShape(*db, *hit.entity), hit.placement));
    return false;
  };
  for (const Object* o : Entities(*db)) {
    if (o->owner || o->erased) continue;
    const std::size_t before = drawings;
    ForEachHit(*db, *o, box, each);
    // The reference's own shape, as its own drawing, is added only when something within it was
    // met.
    if (drawings > before && IsBlockReference(*o)) add(EntityShape(*db, *o));
  }
  std::vector<Point3> candidates, centres;
  for (const auto& [drawing, piece] : pieces) PiecePoints(piece, modes, pick, last, candidates, centres);
  // Intersections are tried only between pieces of different drawings, so the pieces of one
  // polyline or one block placement do not cross each other. Every pair is tested, so the cost
  // grows with the square of the number of pieces.
  if (modes & kIntersection)
    for (std::size_t i = 0; i < pieces.size(); ++i)
      for (std::size_t j = i + 1; j < pieces.size(); ++j)
        if (pieces[i].first != pieces[j].first) Intersections(pieces[i].second, pieces[j].second, candidates);

  bool found = false;
  double best = 0;
  Point3 chosen;
  // Centres are appended last, so the tail of centres.size() items marks them.
  candidates.insert(candidates.end(), centres.begin(), centres.end());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Point3& c = candidates[i];
    Point3 d = WorldToDisplay(c);
    // For example, with 5 other points and 2 centres (7 in total), indices 5 and 6 satisfy i + 2
    // >= 7.
    bool centre = i + centres.size() >= candidates.size();
    if (!centre && (d.x < lo[0] || d.x > hi[0] || d.y < lo[1] || d.y > hi[1])) continue;
    double distance = std::hypot(d.x - shown.x, d.y - shown.y);
    // A strict comparison means that, among candidates at equal distance, the first one found
    // wins.
    if (!found || distance < best) {
      found = true;
      best = distance;
      chosen = c;
    }
  }
  if (!found) return RTERROR;
  const double world[3] = {chosen.x, chosen.y, chosen.z};
  Point3 ucs = Convert(world, 0, 1);
  result[0] = ucs.x;
  result[1] = ucs.y;
  result[2] = ucs.z;
  return RTNORM;
}
