#pragma once

#include <span>

#include "platform/lisp/environment.h"

// Evaluation: special forms, function calls and dynamic binding.
namespace lisp {

Ref Eval(Environment& env, const Ref& form);
// Calls a function with evaluated arguments. function is a function value, a
// symbol naming one, or a lambda expression as a list.
Ref Apply(Environment& env, const Ref& function, std::span<const Ref> args);
// A symbol's value: its binding, else the built-in or external function of that
// name, else nil.
Ref SymbolValue(Environment& env, const Value* symbol);

// A special form receives its unevaluated argument list.
using SpecialForm = Ref (*)(Environment& env, const Ref& args);
SpecialForm FindSpecialForm(const Value* symbol);
// A function value from a lambda list: ((params / locals) body...).
Ref MakeFunction(const Ref& definition, HostString name);

}  // namespace lisp
