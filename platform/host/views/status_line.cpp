// The status line shows MODEMACRO; the stand-in records every text written to it.
#include <string>
#include <utility>
#include <vector>

#include "platform/host/host_state.h"
#include "platform/host/scripting/scripting.h"

namespace {

std::vector<HostString>& Written() {
  static std::vector<HostString> texts;
  return texts;
}

// "status": the MODEMACRO texts written, in order.
const bool statusRecorder = [] {
  HostRegisterRecorder("status", [] {
    ChainBuilder chain;
    for (const HostString& text : std::exchange(Written(), {})) chain.AddString(text);
    return chain.Release();
  });
  return true;
}();

}  // namespace

void RecordStatusLine(HostStringView text) { Written().emplace_back(text); }

void ResetStatusLine() { Written().clear(); }
