/*
 * Keeps each accepted acedRedraw call as a record in a function-local list. The recorder "redraw"
 * writes one list per call, in call order, and empties the list. ResetRedraws empties it without
 * reporting anything.
 */
#include "platform/host/views/redraw.h"

#include <vector>

#include "platform/host/host_state.h"
#include "platform/host/scripting/scripting.h"

namespace {

struct RedrawCall {
  bool hasEntity = false;
  AdsName entity;
  int mode = 0;
};

std::vector<RedrawCall>& Calls() {
  static std::vector<RedrawCall> calls;
  return calls;
}

// "redraw": each call as (mode ENAME), or (mode) for the whole view.
const bool recorder = [] {
  HostRegisterRecorder("redraw", [] {
    ChainBuilder chain;
    for (const RedrawCall& call : Calls()) {
      chain.OpenList();
      chain.AddInt(static_cast<short>(call.mode));
      if (call.hasEntity) chain.AddName(call.entity);
      chain.CloseList();
    }
    Calls().clear();
    return chain.Release();
  });
  return true;
}();

}  // namespace

void ResetRedraws() { Calls().clear(); }

int acedRedraw(const AdsName* entity, int mode) {
  // Modes outside 1 to 4 are refused and leave no record.
  if (mode < 1 || mode > 4) return RTERROR;
  // The entity name is copied. Without one, hasEntity stays false, so the recorder writes only
  // (mode).
  Calls().push_back({entity != nullptr, entity ? *entity : AdsName{}, mode});
  return RTNORM;
}
