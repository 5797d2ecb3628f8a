/*
 * Special forms receive their argument list unevaluated. FindSpecialForm maps a symbol to its
 * handler, and each handler checks its shape with Forms and evaluates the parts it needs through
 * Eval. EvalBody runs a sequence and serves PROGN, COND clauses and the loops. MakeFunction builds
 * the USUBR values of DEFUN and LAMBDA.
 */
#include <unordered_map>
#include <vector>

#include "platform/lisp/builtins.h"
#include "platform/lisp/errors.h"
#include "platform/lisp/evaluator.h"

// Forms that receive their arguments unevaluated. Forms that answer the value of
// their last evaluated expression keep its no-value mark (so (progn (princ))
// prints nothing at the console, as on the host); the others clear it.
namespace lisp {

namespace {

std::vector<Ref> Forms(const Ref& args, std::size_t min, std::size_t max) {
  std::vector<Ref> forms = ItemsOf(args);
  if (forms.size() < min) TooFewArguments();
  if (forms.size() > max) TooManyArguments();
  return forms;
}

// Rejects nil, non-symbols and T, so T can never be assigned or bound here.
const Value* SymbolArgument(const Ref& v) {
  if (!v || v->kind != Kind::Symbol || v == True()) BadArgumentType("symbolp", v);
  return v.get();
}

Ref EvalBody(Environment& env, const Value* body) {
  Ref result;
  // Cleared first, so an empty body answers nil without a stale mark; each Eval may set it again.
  env.noValue = false;
  for (; body && body->kind == Kind::Cons; body = body->cdr.get()) result = Eval(env, body->car);
  return result;
}

Ref Quote(Environment& env, const Ref& args) {
  env.noValue = false;
  return Forms(args, 1, 1)[0];
}

Ref Setq(Environment& env, const Ref& args) {
  std::vector<Ref> forms = Forms(args, 2, kAnyCount);
  // An odd count fails before any assignment, so (setq a 1 b) changes nothing.
  if (forms.size() % 2 != 0) TooFewArguments();
  Ref value;
  for (std::size_t i = 0; i < forms.size(); i += 2) {
    const Value* symbol = SymbolArgument(forms[i]);
    // Pairs run left to right, so a later value can use an earlier one: (setq a 1 b (1+ a)) sets b
    // to 2.
    value = Eval(env, forms[i + 1]);
    env.Set(symbol, value);
  }
  return value;
}

Ref Defun(Environment& env, const Ref& args) {
  std::vector<Ref> forms = Forms(args, 2, kAnyCount);
  const Value* symbol = SymbolArgument(forms[0]);
  // args->cdr is the parameter list followed by the body; DEFUN answers the symbol.
  env.Set(symbol, MakeFunction(args->cdr, symbol->text));
  env.noValue = false;
  return forms[0];
}

Ref LambdaForm(Environment& env, const Ref& args) {
  Forms(args, 1, kAnyCount);
  env.noValue = false;
  return MakeFunction(args, {});
}

Ref If(Environment& env, const Ref& args) {
  std::vector<Ref> forms = Forms(args, 2, 3);
  if (Eval(env, forms[0])) return Eval(env, forms[1]);
  if (forms.size() == 3) return Eval(env, forms[2]);
  env.noValue = false;
  return nullptr;
}

Ref Cond(Environment& env, const Ref& args) {
  for (const Ref& clause : ItemsOf(args)) {
    if (!IsCons(clause)) BadArgumentType("listp", clause);
    Ref test = Eval(env, clause->car);
    if (!test) continue;
    // A clause with only a test answers the test's value: (cond (5)) is 5.
    return clause->cdr ? EvalBody(env, clause->cdr.get()) : test;
  }
  env.noValue = false;
  return nullptr;
}

Ref Progn(Environment& env, const Ref& args) { return EvalBody(env, args.get()); }

Ref While(Environment& env, const Ref& args) {
  std::vector<Ref> forms = Forms(args, 1, kAnyCount);
  Ref result;
  bool noValue = false;
  while (Eval(env, forms[0])) {
    result = EvalBody(env, args->cdr.get());
    noValue = env.noValue;
  }
  // The mark of the last body run survives; a loop that never runs answers nil with the mark
  // cleared.
  env.noValue = noValue;
  return result;
}

Ref Repeat(Environment& env, const Ref& args) {
  std::vector<Ref> forms = Forms(args, 1, kAnyCount);
  // The count is evaluated once; a count of zero or below runs nothing and answers nil.
  Ref count = Eval(env, forms[0]);
  if (!count || count->kind != Kind::Int) BadArgumentType("fixnump:", count);
  Ref result;
  env.noValue = false;
  for (std::int32_t i = 0; i < count->integer; ++i) result = EvalBody(env, args->cdr.get());
  return result;
}

Ref Foreach(Environment& env, const Ref& args) {
  std::vector<Ref> forms = Forms(args, 2, kAnyCount);
  const Value* symbol = SymbolArgument(forms[0]);
  Ref list = Eval(env, forms[1]);
  if (list && list->kind != Kind::Cons) BadArgumentType("listp", list);
  // The variable is bound to nil through DynamicBinding for this call, and each item is then set
  // into it.
  DynamicBinding binding(env);
  binding.Bind(symbol, nullptr);
  Ref result;
  env.noValue = false;
  // The list is split into items once, before the body first runs.
  for (const Ref& item : ItemsOf(list)) {
    env.Set(symbol, item);
    result = EvalBody(env, args->cdr->cdr.get());
  }
  return result;
}

// Answers T or nil, not the deciding value; (and) is T.
Ref And(Environment& env, const Ref& args) {
  for (const Ref& form : ItemsOf(args)) {
    if (!Eval(env, form)) {
      env.noValue = false;
      return nullptr;
    }
  }
  env.noValue = false;
  return True();
}

// Stops at the first non-nil value and answers T; (or) is nil.
Ref Or(Environment& env, const Ref& args) {
  for (const Ref& form : ItemsOf(args)) {
    if (Eval(env, form)) {
      env.noValue = false;
      return True();
    }
  }
  env.noValue = false;
  return nullptr;
}

}  // namespace

SpecialForm FindSpecialForm(const Value* symbol) {
  // Built once on the first call and keyed by interned symbol objects, so a lookup compares
  // addresses and a symbol missing from the table answers nullptr.
  static const auto* table = [] {
    const std::pair<const char*, SpecialForm> forms[] = {
        {"QUOTE", Quote}, {"SETQ", Setq},     {"DEFUN", Defun},   {"LAMBDA", LambdaForm},
        {"IF", If},       {"COND", Cond},     {"PROGN", Progn},   {"WHILE", While},
        {"REPEAT", Repeat}, {"FOREACH", Foreach}, {"AND", And},   {"OR", Or},
    };
    auto* map = new std::unordered_map<const Value*, SpecialForm>();
    for (const auto& [name, form] : forms) map->emplace(Intern(Ascii(name)).get(), form);
    return map;
  }();
  auto found = table->find(symbol);
  return found == table->end() ? nullptr : found->second;
}

Ref MakeFunction(const Ref& definition, HostString name) {
  if (!IsCons(definition)) TooFewArguments();
  const Ref& parameters = definition->car;
  if (parameters && parameters->kind != Kind::Cons) BadArgumentType("listp", parameters);
  auto lambda = std::make_shared<Lambda>();
  lambda->name = std::move(name);
  bool locals = false;
  for (const Ref& parameter : ItemsOf(parameters)) {
    const Value* symbol = SymbolArgument(parameter);
    // Symbols after / are locals: (a b / c) gives parameters a and b and the local c.
    if (symbol->text == Ascii("/")) {
      locals = true;
      continue;
    }
    (locals ? lambda->locals : lambda->parameters).push_back(symbol);
  }
  lambda->body = definition->cdr;
  auto function = std::make_shared<Value>(Kind::Usubr);
  function->lambda = std::move(lambda);
  return function;
}

}  // namespace lisp
