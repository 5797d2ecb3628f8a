#include "platform/lisp/external_call.h"

#include "platform/host/lisp_bridge/native_call.h"
#include "platform/host/scripting/host_functions.h"
#include "platform/lisp/chain_conversion.h"

namespace lisp {

Ref FindExternal(const HostString& name) {
  if (!FindHostFunction(name) && !HostIsNative(name)) return nullptr;
  auto function = std::make_shared<Value>(Kind::External);
  function->text = name;
  return function;
}

Ref CallExternal(Environment& env, const HostString& name, std::span<const Ref> args) {
  ResBuf* chain = ValuesToChain(args);
  if (const HostFunction* host = FindHostFunction(name)) {
    OwnedChain owned(chain);
    // A copy, since the function may define host functions itself.
    HostFunction function = *host;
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
