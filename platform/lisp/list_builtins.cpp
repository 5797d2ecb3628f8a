/*
 * Implements the LISP list primitives as built-ins, listed in kBuiltins and exposed by
 * ListBuiltins. Most of them copy a list's items into a vector with ItemsOf, work on the vector,
 * and build a new list with ListOf. car and cdr of nil give nil, while any other atom is a bad
 * argument type. eval, apply and mapcar call back into the evaluator.
 */
#include <vector>

#include "platform/lisp/builtins.h"
#include "platform/lisp/errors.h"
#include "platform/lisp/evaluator.h"
#include "platform/lisp/predicates.h"

// List access and construction, and the functions that apply functions.
namespace lisp {

namespace {

// Returns a reference into its argument. The builtins copy it into their Ref result.
const Ref& CarOf(const Ref& v) {
  if (!v) return v;
  if (v->kind != Kind::Cons) BadArgumentType("consp", v);
  return v->car;
}

const Ref& CdrOf(const Ref& v) {
  if (!v) return v;
  if (v->kind != Kind::Cons) BadArgumentType("consp", v);
  return v->cdr;
}

Ref Car(Environment&, std::span<const Ref> items) { return CarOf(Args(items, 1, 1)[0]); }
Ref Cdr(Environment&, std::span<const Ref> items) { return CdrOf(Args(items, 1, 1)[0]); }
// Composes from the inside out: for (1 2 3), cdr gives (2 3) and car of that gives 2.
Ref Cadr(Environment&, std::span<const Ref> items) { return CarOf(CdrOf(Args(items, 1, 1)[0])); }
Ref Cddr(Environment&, std::span<const Ref> items) { return CdrOf(CdrOf(Args(items, 1, 1)[0])); }
Ref Caddr(Environment&, std::span<const Ref> items) { return CarOf(CdrOf(CdrOf(Args(items, 1, 1)[0]))); }

Ref ConsFunction(Environment&, std::span<const Ref> items) {
  Args args(items, 2, 2);
  return Cons(args[0], args[1]);
}

Ref List(Environment&, std::span<const Ref> items) { return ListOf(items); }

Ref Append(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  std::vector<Ref> all;
  for (std::size_t i = 0; i < args.Count(); ++i)
    for (const Ref& item : ItemsOf(args.List(i))) all.push_back(item);
  return ListOf(all);
}

Ref Reverse(Environment&, std::span<const Ref> items) {
  Args args(items, 1, 1);
  Ref reversed;
  // Consing each item onto the growing result reverses the order: (1 2 3) builds (1), then (2 1),
  // then (3 2 1).
  for (const Ref& item : ItemsOf(args.List(0))) reversed = Cons(item, std::move(reversed));
  return reversed;
}

Ref Length(Environment&, std::span<const Ref> items) {
  Args args(items, 1, 1);
  return MakeInt(static_cast<std::int32_t>(ItemsOf(args.List(0)).size()));
}

Ref Nth(Environment&, std::span<const Ref> items) {
  Args args(items, 2, 2);
  std::int32_t n = args.Integer(0);
  const Value* at = args.List(1).get();
  // Steps down n cells. A negative n skips the loop and answers nil, as does an index past the
  // end: (nth 3 '(a b c)) runs out of cells.
  for (; n > 0 && at && at->kind == Kind::Cons; --n) at = at->cdr.get();
  if (n < 0 || !at || at->kind != Kind::Cons) return nullptr;
  return at->car;
}

Ref Last(Environment&, std::span<const Ref> items) {
  Args args(items, 1, 1);
  std::vector<Ref> all = ItemsOf(args.List(0));
  // Answers the last item, not the last cons: (last '(1 2)) is 2.
  return all.empty() ? nullptr : all.back();
}

Ref Assoc(Environment&, std::span<const Ref> items) {
  Args args(items, 2, 2);
  for (const Ref& item : ItemsOf(args.List(1)))
    if (IsCons(item) && Equal(item->car, args[0], 0)) return item;
  return nullptr;
}

Ref Member(Environment&, std::span<const Ref> items) {
  Args args(items, 2, 2);
  Ref at = args.List(1);
  // Answers the tail that starts at the match, so (member 2 '(1 2 3)) is (2 3). The walk stops at
  // the first non-cons tail.
  for (; IsCons(at); at = at->cdr)
    if (Equal(at->car, args[0], 0)) return at;
  return nullptr;
}

// (subst new old list): the list with every top-level item equal to old replaced by new.
Ref Subst(Environment&, std::span<const Ref> items) {
  Args args(items, 3, 3);
  std::vector<Ref> all = ItemsOf(args.List(2));
  for (Ref& item : all)
    if (Equal(item, args[1], 0)) item = args[0];
  return ListOf(all);
}

Ref EvalFunction(Environment& env, std::span<const Ref> items) { return Eval(env, Args(items, 1, 1)[0]); }

Ref ApplyFunction(Environment& env, std::span<const Ref> items) {
  Args args(items, 2, 2);
  std::vector<Ref> arguments = ItemsOf(args.List(1));
  return Apply(env, args[0], arguments);
}

Ref Mapcar(Environment& env, std::span<const Ref> items) {
  Args args(items, 2, kAnyCount);
  std::vector<Ref> lists;
  for (std::size_t i = 1; i < args.Count(); ++i) lists.push_back(args.List(i));
  std::vector<Ref> results;
  while (true) {
    std::vector<Ref> arguments;
    for (Ref& list : lists) {
      // Ends at the shortest list: (mapcar '+ '(1 2) '(10 20 30)) calls + twice and answers (11
      // 22).
      if (!IsCons(list)) return ListOf(results);
      arguments.push_back(list->car);
      list = list->cdr;
    }
    // Apply accepts a function value, a symbol naming one, or a lambda expression as a list, so
    // each of these forms works as the first argument.
    results.push_back(Apply(env, args[0], arguments));
  }
}

const Builtin kBuiltins[] = {
    {"CAR", Car},       {"CDR", Cdr},         {"CADR", Cadr},       {"CDDR", Cddr},
    {"CADDR", Caddr},   {"CONS", ConsFunction}, {"LIST", List},     {"APPEND", Append},
    {"REVERSE", Reverse}, {"LENGTH", Length}, {"NTH", Nth},         {"LAST", Last},
    {"ASSOC", Assoc},   {"MEMBER", Member},   {"EVAL", EvalFunction}, {"APPLY", ApplyFunction},
    {"MAPCAR", Mapcar}, {"SUBST", Subst},
};

}  // namespace

std::span<const Builtin> ListBuiltins() { return kBuiltins; }

}  // namespace lisp
