/*
 * Keeps every status-bar progress meter call as one line of text in a file-local list. The
 * recorder "progress" and HostTakeProgressCalls both hand out the lines in call order and leave
 * the list empty.
 */
#include "platform/host/views/progress_meter.h"

#include <utility>

#include "platform/host/host_control.h"
#include "platform/host/scripting/scripting.h"

namespace {

std::vector<std::string> calls;

const bool registered = [] {
  HostRegisterRecorder("progress", [] {
    ChainBuilder chain;
    for (const std::string& call : HostTakeProgressCalls()) chain.AddString(HostFromUtf8(call));
    return chain.Release();
  });
  return true;
}();

}  // namespace

int acedSetStatusBarProgressMeter(HostStringView label, int minPos, int maxPos) {
  // A label "Saving" with range 0 to 100 is recorded as "meter Saving 0 100".
  calls.push_back("meter " + HostToUtf8(label) + " " + std::to_string(minPos) + " " + std::to_string(maxPos));
  return 0;
}

int acedSetStatusBarProgressMeterPos(int pos) {
  calls.push_back("position " + std::to_string(pos));
  return 0;
}

void acedRestoreStatusBar() { calls.push_back("restore"); }

std::vector<std::string> HostTakeProgressCalls() { return std::exchange(calls, {}); }
