#pragma once

#include <memory>

#include "platform/host/resbuf.h"

// A document's LISP as the host reaches it: the host runs typed expressions and
// script events in the current document's LISP and answers acedGetSym, acedPutSym
// and acedInvoke from it. The evaluator (platform/lisp) sits above the host calls
// its functions make, so the host knows its environments by name only and calls
// them through the functions the evaluator installs when the host library loads.
namespace lisp {
class Environment;
}

// Ends a document's LISP with the evaluator's own call.
struct DocumentLispDeleter {
  void operator()(lisp::Environment* env) const;
};
using DocumentLisp = std::unique_ptr<lisp::Environment, DocumentLispDeleter>;

// The evaluator's calls, as lisp.h describes them.
struct LispCalls {
  lisp::Environment* (*create)();
  void (*destroy)(lisp::Environment* env);
  bool (*evalSource)(lisp::Environment& env, HostStringView source, bool echo, bool notify);
  int (*getSymbol)(lisp::Environment& env, HostStringView name, ResBuf** value);
  int (*putSymbol)(lisp::Environment& env, HostStringView name, const ResBuf* value);
  int (*invoke)(lisp::Environment& env, const ResBuf* args, ResBuf** result);
};
void InstallLispCalls(const LispCalls& calls);
const LispCalls& Lisp();
