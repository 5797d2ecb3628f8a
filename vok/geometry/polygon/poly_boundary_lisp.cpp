#include <new>

#include "platform/host/input/input.h"
#include "platform/host/output.h"
#include "vok/geometry/lisp_functions.h"
#include "vok/geometry/polygon/poly_boundary.h"
#include "vok/geometry/polygon/vertex_list_lisp.h"
#include "vok/spine/arg_reader.h"

namespace {

// True when the user pressed Esc, which is reported on the command line.
bool CheckUserBreak() {
  if (!acedUsrBrk()) return false;
  acutPrintf(HostFromUtf8("*取消*"));
  return true;
}

// The 8-bit builds poll once more, after cutting and before chaining.
constexpr bool kPollBeforeChaining = HOST_GEN <= 16;

}  // namespace

int vr_bpoly(const ResBuf* args) {
  ArgReader in(args);
  if (!in.OpenList()) return acedRetNil();
  try {
    LoopSet curves;
    // Sized once rather than grown, which would briefly hold the input set twice.
    curves.reserve(in.ElementsLeft());
    while (in.AtList()) {
      PolyLoop loop;
      if (ListToLoop(in, false, loop) == RTERROR) return RTERROR;
      curves.push_back(std::move(loop));
    }
    if (!in.CloseList()) return acedRetNil();
    LoopSet loops;
    if (!BoundaryLoops(curves, loops, CheckUserBreak, kPollBeforeChaining)) return RTCAN;
    if (loops.empty()) return acedRetNil();
    ChainBuilder answer;
    for (const PolyLoop& loop : loops) {
      answer.OpenList();
      LoopToList(loop, answer);
      answer.CloseList();
    }
    acedRetList(answer.Head());
    return RTNORM;
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}
