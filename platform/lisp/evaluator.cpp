/*
 * Eval answers nil and non-symbol atoms as they are, looks symbols up through SymbolValue, and
 * hands a list either to a special form with its unevaluated tail or, after evaluating the
 * arguments left to right, to Call. Call runs a built-in, a lambda under a DynamicBinding, or an
 * external function. Apply takes functions given as values. Evaluating a list and each Apply count
 * against the nesting limit.
 */
#include "platform/lisp/evaluator.h"

#include <vector>

#include "platform/lisp/builtins.h"
#include "platform/lisp/errors.h"
#include "platform/lisp/external_call.h"
#include "platform/lisp/printer.h"

namespace lisp {

namespace {

// A binding wins only when it holds a function, so a defun shadows a built-in of the same name. A
// non-function binding is passed over, not rejected.
Ref FunctionOf(Environment& env, const Value* symbol) {
  Ref value = env.Get(symbol);
  if (IsFunction(value)) return value;
  if (const Ref* builtin = FindBuiltin(symbol)) return *builtin;
  if (Ref external = FindExternal(symbol->text)) return external;
  throw Error(Ascii("no function definition: ") + symbol->text);
}

Ref CallLambda(Environment& env, const Value& function, std::span<const Ref> args) {
  // The call keeps its definition alive should the body redefine the function.
  std::shared_ptr<const Lambda> lambda = function.lambda;
  if (args.size() < lambda->parameters.size()) TooFewArguments();
  if (args.size() > lambda->parameters.size()) TooManyArguments();
  DynamicBinding binding(env);
  for (std::size_t i = 0; i < args.size(); ++i) binding.Bind(lambda->parameters[i], args[i]);
  // Locals start as nil, which Set stores by erasing the entry, and they unwind with the
  // parameters.
  for (const Value* local : lambda->locals) binding.Bind(local, nullptr);
  Ref result;
  // Cleared so that an empty body answers nil with a value; otherwise noValue is left by the last
  // body expression.
  env.noValue = false;
  for (const Value* at = lambda->body.get(); at && at->kind == Kind::Cons; at = at->cdr.get())
    result = Eval(env, at->car);
  return result;
}

Ref Call(Environment& env, const Ref& function, std::span<const Ref> args) {
  switch (function->kind) {
    case Kind::Subr: return function->builtin->function(env, args);
    case Kind::Usubr: return CallLambda(env, *function, args);
    // Any other kind reaching here is taken as External, and its text is the host or native
    // function name.
    default: return CallExternal(env, function->text, args);
  }
}

}  // namespace

Ref SymbolValue(Environment& env, const Value* symbol) {
  // Checked before the environment, so T answers itself even when it has been bound.
  if (symbol == True().get()) return True();
  if (Ref value = env.Get(symbol)) return value;
  if (const Ref* builtin = FindBuiltin(symbol)) return *builtin;
  return FindExternal(symbol->text);
}

Ref Eval(Environment& env, const Ref& form) {
  // Cleared first so an atom, or a special form that does not set it, counts as answering a value.
  env.noValue = false;
  if (!form) return nullptr;
  if (form->kind == Kind::Symbol) return SymbolValue(env, form.get());
  if (form->kind != Kind::Cons) return form;
  NestingGuard guard(env.depth);
  const Ref& head = form->car;
  Ref function;
  if (head && head->kind == Kind::Symbol) {
    if (SpecialForm special = FindSpecialForm(head.get())) return special(env, form->cdr);
    function = FunctionOf(env, head.get());
  } else {
    function = Eval(env, head);
    if (!IsFunction(function)) throw Error(Ascii("bad function: ") + Print(function));
  }
  std::vector<Ref> args;
  for (const Value* at = form->cdr.get(); at && at->kind == Kind::Cons; at = at->cdr.get())
    args.push_back(Eval(env, at->car));
  // Evaluating the arguments may have set noValue. It is cleared so that only the called function
  // decides it.
  env.noValue = false;
  return Call(env, function, args);
}

Ref Apply(Environment& env, const Ref& function, std::span<const Ref> args) {
  NestingGuard guard(env.depth);
  env.noValue = false;
  if (IsFunction(function)) return Call(env, function, args);
  if (function && function->kind == Kind::Symbol) return Call(env, FunctionOf(env, function.get()), args);
  if (IsCons(function) && IsSymbol(function->car, Intern(Ascii("LAMBDA"))))
    return Call(env, MakeFunction(function->cdr, {}), args);
  throw Error(Ascii("bad function: ") + Print(function));
}

}  // namespace lisp
