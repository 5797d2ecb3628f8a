/*
 * Lisp entry points. vr_ptopl returns the signed distance, the segment index and the foot of a
 * chain's segment nearest a point. vr_setscl stores the transform that vr_sclp then applies to one
 * point, converting through the host's plane system.
 */
#include <cmath>
#include <new>

#include "vok/geometry/lisp_functions.h"
#include "vok/geometry/point_args.h"
#include "vok/geometry/polygon/poly_nearest.h"
#include "vok/geometry/polygon/vertex_list_lisp.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/coordinate_systems.h"

namespace {

// Set by vr_setscl, read by vr_sclp; shared by all drawings for the module's life.
PointTransform g_transform;

bool ObjectToWorldByHost(const Point3& normal, Point3& p) {
  const double direction[3] = {normal.x, normal.y, normal.z};
  const double in[3] = {p.x, p.y, p.z};
  double out[3];
  // Converts from the plane system of the normal into world coordinates through the host.
  if (!TransPoint(in, PlaneSystem(direction), SystemArgument(CoordinateSystem::World), out)) return false;
  p = {out[0], out[1], out[2]};
  return true;
}

}  // namespace

int vr_ptopl(const ResBuf* args) {
  ArgReader in(args);
  Point3 p;
  if (!ReadPoint(in, p)) return RTERROR;
  try {
    PolyLoop loop;
    if (ListToLoop(in, false, loop) != RTNORM) return RTERROR;
    // The point is moved onto the first vertex's level before the search.
    p.z = loop.vertices[0].point.z;
    const NearestResult nearest = NearestSegment(p, loop);
    if (!nearest.found) return acedRetNil();
    ChainBuilder answer;
    answer.AddReal(nearest.distance);
    // Indices that fit a 16-bit integer are returned as a short, and larger ones as a 32-bit long.
    if (nearest.segment <= 32767) {
      answer.AddInt(static_cast<short>(nearest.segment));
    } else {
      answer.AddLong(static_cast<std::int32_t>(nearest.segment));
    }
    AddPoint(answer, nearest.foot);
    acedRetList(answer.Head());
    return RTNORM;
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}

int vr_setscl(const ResBuf* args) {
  ArgReader in(args);
  double inverse = 0;
  // An argument that cannot be read as a real, or one that truncates to 0 such as 0.7, leaves the
  // transform forward.
  g_transform.inverse = in.Real(inverse) && std::trunc(inverse) != 0;
  // Each field is kept the moment it is read: a call that stops early leaves the
  // fields before it changed.
  if (!ReadPoint(in, g_transform.scale)) return acedRetNil();
  if (!ReadPoint(in, g_transform.normal)) return acedRetNil();
  if (!in.Real(g_transform.angle)) return acedRetNil();
  if (!ReadPoint(in, g_transform.base)) return acedRetNil();
  return acedRetT();
}

int vr_sclp(const ResBuf* args) {
  ArgReader in(args);
  Point3 p;
  Point3 out;
  if (!ReadPoint(in, p) || !TransformPoint(g_transform, p, ObjectToWorldByHost, out)) return acedRetNil();
  return ReturnPoint(out);
}
