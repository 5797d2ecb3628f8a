#include "platform/lisp/external_call.h"

#include <unordered_map>

#include "platform/host/native_call.h"
#include "platform/lisp/chain_conversion.h"

namespace lisp {

namespace {

std::unordered_map<HostString, HostFunction>& HostFunctions() {
  static auto* functions = new std::unordered_map<HostString, HostFunction>();
  return *functions;
}

}  // namespace

void DefineHostFunction(HostStringView name, HostFunction function) {
  HostFunctions()[HostUpper(name)] = std::move(function);
}

Ref FindExternal(const HostString& name) {
  if (!HostFunctions().contains(name) && !HostIsNative(name)) return nullptr;
  auto function = std::make_shared<Value>(Kind::External);
  function->text = name;
  return function;
}

Ref CallExternal(Environment& env, const HostString& name, std::span<const Ref> args) {
  ResBuf* chain = ValuesToChain(args);
  auto host = HostFunctions().find(name);
  if (host != HostFunctions().end()) {
    OwnedChain owned(chain);
    // A copy, since the function may define host functions itself.
    HostFunction function = host->second;
    OwnedChain answer(function(owned.chain));
    return ChainToValue(answer.chain);
  }
  NativeAnswer answer;
  // The host takes the chain and releases it before the answer becomes LISP
  // values, so a large argument and a large answer are not held together.
  if (HostCallNative(name, chain, [args] { return ValuesToChain(args); }, answer) != RTNORM)
    throw Error(Ascii("no function definition: ") + name);
  bool noValue = false;
  Ref value = AnswerToValue(answer.chain, answer.list, &noValue);
  env.noValue = noValue;
  return value;
}

}  // namespace lisp
