#pragma once

#include <exception>
#include <memory>
#include <string>

#include "platform/host/resbuf.h"

// The host's LISP: a reader and evaluator per document. It calls the host: native
// functions defined through acedDefun through the bridge (HostCallNative), the
// host's own functions through DefineHostFunction's table. The host calls it only
// through the calls it installs (platform/host/documents/document_lisp.h).
namespace lisp {
class Environment;
HOST_API void DestroyEnvironment(Environment* env);
}  // namespace lisp

// Lets files that know Environment only by name own one.
template <>
struct std::default_delete<lisp::Environment> {
  void operator()(lisp::Environment* env) const { lisp::DestroyEnvironment(env); }
};

namespace lisp {

HOST_API std::unique_ptr<Environment> CreateEnvironment();

// Reads and evaluates each top-level expression of source in turn. An error prints
// "\n; 错误: <text>" on the command line and ends that expression only; a text
// that cannot be read ends the whole source. When echo is set, the value of each
// expression is printed as the console does (its prin1 form, nothing for no
// value; the console's prompt starts the next line). When notify is set, each expression is bracketed by the editor
// notifications LispWillStart (with the first line of its text) and LispEnded, or
// LispCancelled when it failed. Answers false when an expression failed.
HOST_API bool EvalSource(Environment& env, HostStringView source, bool echo, bool notify = false);
// (load ...) of a file in code page 936, by native path. Answers false when the
// file cannot be read or one of its expressions failed (which ends the load).
HOST_API bool LoadFile(Environment& env, const std::string& nativePath);

// Symbol values as chains: nil or unset is nullptr. Answer RTNORM, or RTERROR for a
// name that is not a symbol or a value without a chain form.
HOST_API int GetSymbol(Environment& env, HostStringView name, ResBuf** value);
HOST_API int PutSymbol(Environment& env, HostStringView name, const ResBuf* value);
// Calls the function the first item (a text) names with the other items as
// arguments; the answer is one value as a new chain (RTNIL for nil). An error is
// printed and answers RTERROR.
HOST_API int Invoke(Environment& env, const ResBuf* args, ResBuf** result);

// An error that ends the current top-level expression.
class HOST_API Error : public std::exception {
 public:
  explicit Error(HostString message, bool cancelled = false)
      : message_(std::move(message)), cancelled_(cancelled) {}
  const char* what() const noexcept override { return "lisp error"; }
  const HostString& Message() const { return message_; }
  bool Cancelled() const { return cancelled_; }

 private:
  HostString message_;
  bool cancelled_;
};

}  // namespace lisp
