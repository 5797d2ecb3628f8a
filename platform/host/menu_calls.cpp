/*
 * Collects acedMenuCmd texts as UTF-8, in call order, until HostTakeMenuCalls hands them over and
 * empties the list.
 */
#include "platform/host/menu_calls.h"

#include <utility>

#include "platform/host/resbuf.h"

namespace {
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}
}  // namespace

int acedMenuCmd(HostStringView text) {
  Calls().push_back(HostToUtf8(text));
  return RTNORM;
}

std::vector<std::string> HostTakeMenuCalls() { return std::exchange(Calls(), {}); }
