#include "platform/host/output.h"
#include "platform/lisp/builtins.h"
#include "platform/lisp/printer.h"

// Printing on the command line. A second argument (a file) is accepted and
// ignored: the stand-in's LISP has no files.
namespace lisp {

namespace {

Ref Write(Environment& env, std::span<const Ref> items, bool quoted) {
  Args args(items, 0, 2);
  if (!args.Has(0)) {
    // (princ) answers the symbol without a name, which the console does not show.
    env.noValue = true;
    return nullptr;
  }
  acutPrintf(Print(args[0], quoted));
  return args[0];
}

Ref Princ(Environment& env, std::span<const Ref> items) { return Write(env, items, false); }
Ref Prin1(Environment& env, std::span<const Ref> items) { return Write(env, items, true); }

Ref PrintFunction(Environment& env, std::span<const Ref> items) {
  Args args(items, 0, 2);
  acutPrintf(Ascii("\n"));
  Ref value = Write(env, items, true);
  acutPrintf(Ascii(" "));
  return value;
}

Ref Terpri(Environment&, std::span<const Ref> items) {
  Args(items, 0, 0);
  acutPrintf(Ascii("\n"));
  return nullptr;
}

Ref Prompt(Environment&, std::span<const Ref> items) {
  acutPrintf(Args(items, 1, 1).String(0));
  return nullptr;
}

const Builtin kBuiltins[] = {
    {"PRINC", Princ}, {"PRIN1", Prin1}, {"PRINT", PrintFunction}, {"TERPRI", Terpri}, {"PROMPT", Prompt},
};

}  // namespace

std::span<const Builtin> OutputBuiltins() { return kBuiltins; }

}  // namespace lisp
