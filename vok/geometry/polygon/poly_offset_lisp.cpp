/*
 * Lisp entry points that read a chain and either replace its arcs by chords (vr_mesh) or offset
 * its segments (vr_offset). Both return the result as a vertex list.
 */
#include <new>
#include <vector>

#include "common/result_buffers.h"
#include "vok/geometry/lisp_functions.h"
#include "vok/geometry/polygon/poly_offset.h"
#include "vok/geometry/polygon/vertex_list_lisp.h"
#include "vok/spine/arg_reader.h"

namespace {

int ReturnLoop(const PolyLoop& loop) {
  ChainBuilder answer;
  LoopToList(loop, answer);
  acedRetList(answer.Head());
  return RTNORM;
}

// A 2D point gives two distances, a 3D point three, a list all its numbers.
bool ReadDistances(ArgReader& in, std::vector<double>& distances) {
  const ResBuf* item = in.Current();
  if (IsPointItem(item)) {
    // Example: the 2D point (1.5 2.0) offsets segment 0 by 1.5 and every later segment by 2.0,
    // since the last distance repeats.
    distances.assign(item->value.point, item->value.point + (item->type == RTPOINT ? 2 : 3));
    return true;
  }
  if (!in.OpenList()) return false;
  double distance;
  while (in.Real(distance)) distances.push_back(distance);
  // An empty list fails, and the call then returns nil.
  return in.CloseList() && !distances.empty();
}

}  // namespace

int vr_mesh(const ResBuf* args) {
  // A missing argument returns nil rather than an error.
  if (!args || args->type == RTNIL) return acedRetNil();
  try {
    PolyLoop loop;
    ArgReader in(args);
    if (ListToLoop(in, false, loop) != RTNORM) return RTERROR;
    MeshLoop(loop);
    return ReturnLoop(loop);
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}

int vr_offset(const ResBuf* args) {
  try {
    PolyLoop loop;
    ArgReader in(args);
    if (ListToLoop(in, false, loop) != RTNORM) return RTERROR;
    std::vector<double> distances;
    if (!ReadDistances(in, distances)) return acedRetNil();
    PolyLoop moved;
    OffsetLoop(loop, distances, moved);
    return ReturnLoop(moved);
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}
