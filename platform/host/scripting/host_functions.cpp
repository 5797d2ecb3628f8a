/*
 * Keeps host functions in one table keyed by upper-cased name, where a later definition replaces
 * an earlier one. FindHostFunction needs the name already upper-cased.
 */
#include "platform/host/scripting/host_functions.h"

#include <unordered_map>

namespace {

std::unordered_map<HostString, HostFunction>& HostFunctions() {
  static auto* functions = new std::unordered_map<HostString, HostFunction>();
  return *functions;
}

}  // namespace

void DefineHostFunction(HostStringView name, HostFunction function) {
  HostFunctions()[HostUpper(name)] = std::move(function);
}

const HostFunction* FindHostFunction(const HostString& name) {
  auto found = HostFunctions().find(name);
  return found == HostFunctions().end() ? nullptr : &found->second;
}
