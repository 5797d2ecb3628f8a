#include <cmath>
#include <numbers>

#include "platform/host/database/drawings.h"
#include "platform/host/database/selection.h"

using namespace db;

namespace {

Point3 Transformed(const double m[4][4], const Point3& p) {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// The stand-in's entities lie in the world XY plane, so their points are world
// points; sizes follow the matrix's scale of the x axis and angles (degrees in
// the database) its turn about z.
void TransformEntity(Object& o, const double m[4][4]) {
  const double scale = std::hypot(m[0][0], m[1][0]);
  const double turn = std::atan2(m[1][0], m[0][0]) * 180 / std::numbers::pi;
  const std::string type = o.Type();
  const bool sized = type == "CIRCLE" || type == "ARC" || type == "TEXT" || type == "ATTRIB";
  for (Group& g : o.groups) {
    if (const auto p = g.AsPoint(); p && g.code >= 10 && g.code <= 18)
      g = Group(g.code, Transformed(m, *p), g.PointDimension());
    if (const auto v = g.AsReal(); v && g.code == 40 && sized) g = Group(g.code, *v * scale);
    if (const auto v = g.AsReal(); v && (g.code == 50 || (g.code == 51 && type == "ARC"))) g = Group(g.code, *v + turn);
  }
}

}  // namespace

int acedXformSS(const AdsName& set, const double matrix[4][4]) {
  std::int32_t length = 0;
  if (!matrix || acedSSLength(set, length) != RTNORM) return RTERROR;
  for (std::int32_t i = 0; i < length; ++i) {
    AdsName name;
    Object* o = acedSSName(set, i, name) == RTNORM ? ObjectOfName(name) : nullptr;
    if (!o || o->erased) continue;
    TransformEntity(*o, matrix);
    ObjectChanged(*CurrentDatabase(), *o, true);
  }
  return RTNORM;
}
