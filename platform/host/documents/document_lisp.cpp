/*
 * Holds the evaluator's installed calls; the deleter ends an environment through the installed
 * destroy call.
 */
#include "platform/host/documents/document_lisp.h"

namespace {

LispCalls installed{};

}  // namespace

void DocumentLispDeleter::operator()(lisp::Environment* env) const { installed.destroy(env); }

void InstallLispCalls(const LispCalls& calls) { installed = calls; }

const LispCalls& Lisp() { return installed; }
