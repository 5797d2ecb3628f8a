// A plug-in for the LISP tests: native functions that answer through each of the
// host's result calls, so the tests see how LISP reads every kind of answer.
#include <utility>

#include "platform/host/lisp_bridge/lisp_bridge.h"
#include "platform/host/modules/linker.h"

namespace {

const char* const kNames[] = {"probe-echo", "probe-echo-list", "probe-ename", "probe-dxf", "probe-args-again"};

// (probe-echo x): answers x through the result call of its type; no argument is
// no value (acedRetVoid).
void Echo(const ResBuf* args) {
  if (!args) {
    acedRetVoid();
    return;
  }
  switch (args->type) {
    case RTSHORT: acedRetInt(args->value.integer); break;
    case RTLONG: acedRetInt(args->value.longInt); break;
    case RTREAL: acedRetReal(args->value.real); break;
    case RTSTR: acedRetStr(args->value.string); break;
    case RTPOINT:
    case RT3DPOINT: acedRetPoint(args->value.point); break;
    case RTT: acedRetT(); break;
    case RTENAME: acedRetName(args->value.name, RTENAME); break;
    default: acedRetNil(); break;
  }
}

void Dxf() {
  const double point[3] = {1, 2, 3};
  ResBuf* chain = acutBuildList({{0, HostFromUtf8("LINE")},
                                 {8, HostFromUtf8("0")},
                                 {10, std::array<double, 3>{point[0], point[1], point[2]}},
                                 {40, 2.5},
                                 {62, 1}});
  acedRetList(chain);
  acutRelRb(chain);
}

void Invoke() {
  ResBuf* args = acedGetArgs();
  switch (acedGetFunCode()) {
    case 0: Echo(args); break;
    case 1: acedRetList(args); break;
    // (probe-ename [t]): an entity name, or with t a selection set.
    case 2: acedRetName(AdsName{{0x7ff1, 2}}, args && args->type == RTT ? RTPICKS : RTENAME); break;
    case 3: Dxf(); break;
    // (probe-args-again x ...): the list of its arguments as a second acedGetArgs
    // gives them, after the first chain is gone.
    case 4: {
      acutRelRb(std::exchange(args, nullptr));
      ResBuf* again = acedGetArgs();
      acedRetList(again);
      acutRelRb(again);
      break;
    }
    default: break;
  }
  acutRelRb(args);
}

}  // namespace

PLUGIN_EXPORT int acrxEntryPoint(int message, AppHandle app) {
  switch (message) {
    case kInitAppMsg:
      unlockApplication(app);
      registerAppMDIAware(app);
      break;
    case kLoadDwgMsg:
      for (short code = 0; code < 5; ++code) acedDefun(HostFromUtf8(kNames[code]), code);
      break;
    case kInvkSubrMsg: Invoke(); break;
    default: break;
  }
  return kRetOK;
}
