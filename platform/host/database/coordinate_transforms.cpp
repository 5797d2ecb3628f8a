/*
 * Converts points between the world system, the user system held in UCSORG, UCSXDIR and UCSYDIR,
 * the display system held in TARGET, VIEWDIR and VIEWTWIST, and the own system of an extrusion
 * direction or an entity. It also writes those variables back. Each system is built as a Frame of
 * an origin and unit axes. acedTrans expands a point from one frame into world and then projects
 * it onto the other frame's axes. The user and display frames are read from the host variables on
 * every call, so HostSetUcs and HostSetView take effect on the next transform.
 */
#include <cmath>

#include "platform/host/database/drawings.h"
#include "platform/host/database/transforms.h"
#include "platform/host/host_control.h"
#include "platform/host/host_state.h"
#include "platform/host/views/sysvars.h"

namespace {

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec Unit(Vec a) {
  double n = std::sqrt(Dot(a, a));
  // A zero vector has no direction, so it becomes the world z axis instead of being divided by
  // zero; for example, Unit({3,0,4}) is {0.6,0,0.8}.
  return n > 0 ? (1.0 / n) * a : Vec{0, 0, 1};
}

// A coordinate system as its origin and axes in world coordinates.
struct Frame {
  Vec origin, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
};

// The published arbitrary-axis rule: the x axis of an extrusion direction's system.
Frame ObjectFrame(Vec normal) {
  Frame f;
  f.z = Unit(normal);
  // When both x and y of the normal are under 1/64, world y crossed with it gives the x axis;
  // otherwise world z is used. For normal {0,0,1} this is {0,1,0}×{0,0,1} = {1,0,0}, so the own
  // system of the plain extrusion is the world.
  const double limit = 1.0 / 64.0;
  Vec ax = (std::fabs(f.z.x) < limit && std::fabs(f.z.y) < limit) ? Cross({0, 1, 0}, f.z)
                                                                    : Cross({0, 0, 1}, f.z);
  f.x = Unit(ax);
  // Crossing z with x completes a right-handed system; Unit here only absorbs rounding.
  f.y = Unit(Cross(f.z, f.x));
  return f;
}

Vec VarPoint(const char* name, Vec fallback) {
  ResBuf value;
  // Falls back when the variable is absent or holds neither point type; a 2D point gets z 0.
  if (HostGetStoredVar(HostFromUtf8(name), &value) != RTNORM ||
      (value.type != RT3DPOINT && value.type != RTPOINT))
    return fallback;
  return {value.value.point[0], value.value.point[1], value.type == RT3DPOINT ? value.value.point[2] : 0};
}

double VarReal(const char* name) {
  ResBuf value;
  // An absent or non-real variable counts as 0, which for VIEWTWIST means no twist.
  if (acedGetVar(HostFromUtf8(name), &value) != RTNORM || value.type != RTREAL) return 0;
  return value.value.real;
}

Frame UcsFrame() {
  Frame f;
  f.origin = VarPoint("UCSORG", {0, 0, 0});
  f.x = Unit(VarPoint("UCSXDIR", {1, 0, 0}));
  f.y = Unit(VarPoint("UCSYDIR", {0, 1, 0}));
  // z is derived as x × y rather than read from a variable.
  f.z = Unit(Cross(f.x, f.y));
  return f;
}

// The display system of a view: its direction's own system turned by the twist,
// with the target as origin.
Frame ViewFrame(Vec target, Vec direction, double twist) {
  Frame f = ObjectFrame(direction);
  // Rotates x and y about z by the twist. x goes into a temporary because the next line still
  // needs the unrotated f.x. With a twist of π/2, x becomes the old -y and y becomes the old x.
  Vec x = std::cos(twist) * f.x - std::sin(twist) * f.y;
  f.y = std::sin(twist) * f.x + std::cos(twist) * f.y;
  f.x = x;
  f.origin = target;
  return f;
}

Frame DisplayFrame() {
  return ViewFrame(VarPoint("TARGET", {0, 0, 0}), VarPoint("VIEWDIR", {0, 0, 1}), VarReal("VIEWTWIST"));
}

// Entities whose points the host keeps in world coordinates: their own system is
// the world whatever their extrusion direction.
bool StoredInWorld(const db::Object& object) {
  static const char* const kWorldTypes[] = {"LINE",   "POINT",  "3DFACE", "VIEWPORT", "MTEXT", "ELLIPSE",
                                            "SPLINE", "LEADER", "XLINE",  "RAY",      "REGION"};
  std::string type = object.Type();
  for (const char* t : kWorldTypes)
    if (type == t) return true;
  // 3D polylines and meshes, and their vertices.
  if (type == "POLYLINE") return (db::GroupInt(object.groups, 70) & (8 | 16 | 64)) != 0;
  if (type == "VERTEX") return (db::GroupInt(object.groups, 70) & (32 | 64 | 128)) != 0;
  return false;
}

// Turns an acedTrans system argument into a frame. An RTSHORT gives 0 world, 1 user, or 2 and 3
// display. An RT3DPOINT is an extrusion direction. An RTENAME gives world for the kinds
// StoredInWorld lists, and otherwise the system of its group 210, which defaults to +z. Returns
// false for null, other codes or types, or a name with no object.
bool FrameOf(const ResBuf* system, Frame& frame) {
  if (!system) return false;
  switch (system->type) {
    case RTSHORT:
      switch (system->value.integer) {
        case 0: frame = Frame{}; return true;
        case 1: frame = UcsFrame(); return true;
        case 2:
        case 3: frame = DisplayFrame(); return true;
        default: return false;
      }
    case RT3DPOINT:
      frame = ObjectFrame({system->value.point[0], system->value.point[1], system->value.point[2]});
      return true;
    case RTENAME: {
      db::Object* object = db::ObjectOfName(system->value.name);
      if (!object) return false;
      if (StoredInWorld(*object)) {
        frame = Frame{};
        return true;
      }
      const db::Group* normal = db::FindGroup(object->groups, 210);
      const auto n = normal ? normal->AsPoint() : std::nullopt;
      frame = ObjectFrame(n ? Vec{n->x, n->y, n->z} : Vec{0, 0, 1});
      return true;
    }
    default: return false;
  }
}

void ForcePoint(const char* name, const double p[3]) {
  ResBuf value;
  value.type = RT3DPOINT;
  for (int i = 0; i < 3; ++i) value.value.point[i] = p[i];
  HostForceVar(HostFromUtf8(name), value);
}

}  // namespace

// A nonzero disp treats the point as a displacement: the axes are applied but neither origin is,
// so a vector keeps its length.
int acedTrans(const double point[3], const ResBuf* from, const ResBuf* to, int disp, double result[3]) {
  Frame a, b;
  if (!point || !FrameOf(from, a) || !FrameOf(to, b)) return RTERROR;
  Vec world = point[0] * a.x + point[1] * a.y + point[2] * a.z;
  if (!disp) world = world + a.origin;
  Vec local = disp ? world : world - b.origin;
  // Projecting onto b's axes inverts the expansion because they are unit and mutually
  // perpendicular. For example, from world to a user system with origin {10,0,0} and world axes,
  // the point {12,3,0} gives {2,3,0}.
  result[0] = Dot(local, b.x);
  result[1] = Dot(local, b.y);
  result[2] = Dot(local, b.z);
  return RTNORM;
}

void HostDisplayToWorld(const double display[3], const double target[3], const double direction[3], double twist,
                        double world[3]) {
  const Frame f = ViewFrame({target[0], target[1], target[2]}, {direction[0], direction[1], direction[2]}, twist);
  // Runs the display projection backwards: display coordinates are expanded along the view frame's
  // axes from the target.
  const Vec w = f.origin + display[0] * f.x + display[1] * f.y + display[2] * f.z;
  world[0] = w.x;
  world[1] = w.y;
  world[2] = w.z;
}

double acutAngle(const double p1[3], const double p2[3]) {
  double a = std::atan2(p2[1] - p1[1], p2[0] - p1[0]);
  // atan2 returns (-π, π]; adding 2π maps the result into [0, 2π), so the angle from {0,0} to
  // {0,-1} is 3π/2.
  return a < 0 ? a + 2 * M_PI : a;
}

void HostSetUcs(const double origin[3], const double xAxis[3], const double yAxis[3]) {
  ForcePoint("UCSORG", origin);
  ForcePoint("UCSXDIR", xAxis);
  ForcePoint("UCSYDIR", yAxis);
  // WORLDUCS becomes 1 only when origin and axes are exactly the world ones; any rounding in the
  // inputs makes it 0.
  bool world = origin[0] == 0 && origin[1] == 0 && origin[2] == 0 && xAxis[0] == 1 && xAxis[1] == 0 &&
               xAxis[2] == 0 && yAxis[0] == 0 && yAxis[1] == 1 && yAxis[2] == 0;
  ResBuf flag;
  flag.type = RTSHORT;
  flag.value.integer = world ? 1 : 0;
  HostForceVar(HostFromUtf8("WORLDUCS"), flag);
}

void HostSetView(const double target[3], const double direction[3], double twist) {
  ForcePoint("TARGET", target);
  ForcePoint("VIEWDIR", direction);
  ResBuf value;
  value.type = RTREAL;
  value.value.real = twist;
  HostForceVar(HostFromUtf8("VIEWTWIST"), value);
}
