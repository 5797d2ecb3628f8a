#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/lisp/lisp.h"
#include "platform/lisp/value.h"

namespace lisp {

// One document's LISP state: symbol values (one namespace, bound dynamically)
// and the evaluation in progress.
class Environment {
 public:
  Ref Get(const Value* symbol) const;
  void Set(const Value* symbol, Ref value);

  int depth = 0;            // nested evaluations, against the recursion limit
  bool noValue = false;     // the last evaluated call answered no value (RTVOID)
  // A drawing may be closed by the script that runs in it: its LISP then ends when
  // the outermost run returns (EnvironmentInUse), and reads no further expression.
  int users = 0;
  bool closed = false;

 private:
  std::unordered_map<const Value*, Ref> values_;
};

// Holds an environment for one run from outside the evaluator; the last holder
// ends a closed one.
class EnvironmentInUse {
 public:
  explicit EnvironmentInUse(Environment& env) : env_(env) { ++env_.users; }
  EnvironmentInUse(const EnvironmentInUse&) = delete;
  EnvironmentInUse& operator=(const EnvironmentInUse&) = delete;
  ~EnvironmentInUse() {
    if (--env_.users == 0 && env_.closed) delete &env_;
  }

 private:
  Environment& env_;
};

// Rebinds symbols for the life of the guard (function parameters and locals,
// foreach variables) and puts the old values back even when an error unwinds.
class DynamicBinding {
 public:
  explicit DynamicBinding(Environment& env) : env_(env) {}
  DynamicBinding(const DynamicBinding&) = delete;
  DynamicBinding& operator=(const DynamicBinding&) = delete;
  ~DynamicBinding();

  void Bind(const Value* symbol, Ref value);

 private:
  Environment& env_;
  std::vector<std::pair<const Value*, Ref>> saved_;
};

}  // namespace lisp
