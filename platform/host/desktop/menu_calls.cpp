/*
 * Records the text of each acedMenuCmd call as UTF-8, in call order, and answers RTNORM for any
 * text. The "menus" recorder and HostTakeMenuCalls drain the same list.
 */
#include "platform/host/desktop/menu_calls.h"

#include <utility>

#include "platform/host/host_control.h"
#include "platform/host/resbuf.h"
#include "platform/host/scripting/scripting.h"

namespace {
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}
}  // namespace

// No text is checked; the call never fails.
int acedMenuCmd(HostStringView text) {
  Calls().push_back(HostToUtf8(text));
  return RTNORM;
}

std::vector<std::string> HostTakeMenuCalls() { return std::exchange(Calls(), {}); }

namespace {
// "menus": the menu calls made, in order, as texts.
const bool menuRecorder = [] {
  HostRegisterRecorder("menus", [] {
    ChainBuilder chain;
    for (const std::string& call : HostTakeMenuCalls()) chain.AddString(HostFromUtf8(call));
    return chain.Release();
  });
  return true;
}();
}  // namespace
