#include "platform/lisp/errors.h"

#include "platform/lisp/lisp.h"
#include "platform/lisp/printer.h"

namespace lisp {

namespace {
// Deep enough for any real program; shallow enough that the nested C++ frames of
// one level (a few hundred bytes each, more under sanitizers) stay well inside
// the main thread's stack.
constexpr int kMaxNesting = 1500;
}  // namespace

void Fail(std::string_view message) { throw Error(Ascii(message)); }

void BadArgumentType(std::string_view check, const Ref& value) {
  throw Error(Ascii("bad argument type: ") + Ascii(check) + Ascii(" ") + Print(value));
}

void TooFewArguments() { Fail("too few arguments"); }

void TooManyArguments() { Fail("too many arguments"); }

NestingGuard::NestingGuard(int& depth) : depth_(depth) {
  if (depth_ >= kMaxNesting) Fail("stack overflow");
  ++depth_;
}

}  // namespace lisp
