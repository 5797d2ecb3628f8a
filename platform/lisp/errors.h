#pragma once

#include <string_view>

#include "platform/lisp/value.h"

// The errors that end a top-level expression, with the host's short English texts.
namespace lisp {

[[noreturn]] void Fail(std::string_view message);
// "bad argument type: <check> <value>", e.g. check "numberp:" or "stringp".
[[noreturn]] void BadArgumentType(std::string_view check, const Ref& value);
[[noreturn]] void TooFewArguments();
[[noreturn]] void TooManyArguments();

// Bounds the nesting of recursive walks (evaluation, printing, comparing,
// converting) so that a deep expression or structure is an error, not a crash.
class NestingGuard {
 public:
  explicit NestingGuard(int& depth);
  ~NestingGuard() { --depth_; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace lisp
