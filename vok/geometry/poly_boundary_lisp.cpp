#include <new>

#include "platform/host/input.h"
#include "platform/host/output.h"
#include "vok/geometry/poly_boundary.h"
#include "vok/geometry/vertex_list_lisp.h"
#include "vok/module/lisp_functions.h"

namespace {

// True when the user pressed Esc, which is reported on the command line.
bool CheckUserBreak() {
  if (!acedUsrBrk()) return false;
  acutPrintf(HostFromUtf8("*取消*"));
  return true;
}

// The items of the list that opens at args, a nested list counting as one: the
// input set is sized once rather than grown, which would briefly hold it twice.
std::size_t ListLength(const ResBuf* args) {
  std::size_t length = 0;
  int depth = 0;
  for (const ResBuf* item = args->next; item; item = item->next) {
    if (item->type == RTLE) {
      if (depth == 0) break;
      --depth;
      continue;
    }
    if (depth == 0) ++length;
    if (item->type == RTLB) ++depth;
  }
  return length;
}

// The 8-bit builds poll once more, after cutting and before chaining.
constexpr bool kPollBeforeChaining = HOST_GEN <= 16;

}  // namespace

int vr_bpoly(const ResBuf* args) {
  if (!args || args->type != RTLB) return acedRetNil();
  try {
    LoopSet curves;
    curves.reserve(ListLength(args));
    const ResBuf* cursor = args->next;
    while (cursor && cursor->type == RTLB) {
      PolyLoop loop;
      if (ListToLoop(cursor, false, loop) == RTERROR) return RTERROR;
      curves.push_back(std::move(loop));
    }
    if (!cursor || cursor->type != RTLE) return acedRetNil();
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
