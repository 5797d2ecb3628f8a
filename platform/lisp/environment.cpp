/*
 * Symbol values live in one map per environment. DynamicBinding saves each old value before
 * rebinding and restores them when it ends, and DestroyEnvironment leaves deletion to the last
 * EnvironmentInUse holder.
 */
#include "platform/lisp/environment.h"

namespace lisp {

Ref Environment::Get(const Value* symbol) const {
  auto found = values_.find(symbol);
  return found == values_.end() ? nullptr : found->second;
}

void Environment::Set(const Value* symbol, Ref value) {
  // nil and unbound are the same to the language.
  if (value)
    values_[symbol] = std::move(value);
  else
    values_.erase(symbol);
}

DynamicBinding::~DynamicBinding() {
  // Restoring newest first means a symbol bound twice in one guard gets back its value from before
  // the first Bind.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) env_.Set(it->first, std::move(it->second));
}

void DynamicBinding::Bind(const Value* symbol, Ref value) {
  saved_.emplace_back(symbol, env_.Get(symbol));
  env_.Set(symbol, std::move(value));
}

std::unique_ptr<Environment> CreateEnvironment() { return std::make_unique<Environment>(); }

void DestroyEnvironment(Environment* env) {
  if (env && env->users > 0)
    env->closed = true;
  else
    delete env;
}

}  // namespace lisp
