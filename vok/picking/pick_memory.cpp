#include "vok/picking/pick_memory.h"

#include "common/result_buffers.h"
#include "vok/picking/lisp_functions.h"
#include "vok/spine/arg_reader.h"

double LastPickPoint[3] = {0.0, 0.0, 0.0};

namespace {

// Within 0.1 of the last pick point on x and on y, the bounds excluded.
bool NearLastPick(const double p[3]) {
  return p[0] > LastPickPoint[0] - 0.1 && p[0] < LastPickPoint[0] + 0.1 && p[1] > LastPickPoint[1] - 0.1 &&
         p[1] < LastPickPoint[1] + 0.1;
}

}  // namespace

int p_12(const ResBuf* args) {
  ArgReader in(args);
  double p1[3], p2[3];
  if (!in.Point(p1) || !in.Point(p2)) return acedRetNil();
  const bool first = NearLastPick(p1);
  ResBuf flag;
  flag.type = first ? RTT : RTNIL;
  acedPutSym(HostFromUtf8("TFP1"), &flag);
  return RetBool(first || NearLastPick(p2));
}
