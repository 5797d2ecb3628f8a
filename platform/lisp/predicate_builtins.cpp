/*
 * Builtins that test values and their types, plus Eq and Equal, which are used beyond this file;
 * PredicateBuiltins hands out the name table. Equal starts a depth counter that EqualAt passes
 * down and hands to a NestingGuard at every level.
 */
#include <cmath>

#include "platform/lisp/builtins.h"
#include "platform/lisp/errors.h"
#include "platform/lisp/evaluator.h"
#include "platform/lisp/predicates.h"

// Tests of values and their types.
namespace lisp {

namespace {

bool EqualAt(const Ref& a, const Ref& b, double fuzz, int& depth) {
  NestingGuard guard(depth);
  const Value* x = a.get();
  const Value* y = b.get();
  // Walks along the cdr without recursion so long lists are no deeper than short ones.
  while (x && y && x->kind == Kind::Cons && y->kind == Kind::Cons) {
    if (!EqualAt(x->car, y->car, fuzz, depth)) return false;
    x = x->cdr.get();
    y = y->cdr.get();
  }
  // Both lists ending together is a match; a nil against anything else is not.
  if (!x || !y) return x == y;
  // Numbers match across kinds when within fuzz: (equal 1 1.0) is T, and (equal 1.0 1.05 0.1) is T
  // since 0.05 is at most 0.1.
  if ((x->kind == Kind::Int || x->kind == Kind::Real) && (y->kind == Kind::Int || y->kind == Kind::Real)) {
    double u = x->kind == Kind::Int ? x->integer : x->real;
    double v = y->kind == Kind::Int ? y->integer : y->real;
    return std::fabs(u - v) <= fuzz;
  }
  if (x->kind != y->kind) return false;
  switch (x->kind) {
    case Kind::String: return x->text == y->text;
    case Kind::Ename:
    case Kind::Picks: return x->name == y->name;
    case Kind::External: return x->text == y->text;
    // Symbols and all remaining kinds match only as the same object.
    default: return x == y;
  }
}

Ref Not(Environment&, std::span<const Ref> items) { return Boolean(!Args(items, 1, 1)[0]); }

Ref Atom(Environment&, std::span<const Ref> items) { return Boolean(!IsCons(Args(items, 1, 1)[0])); }

Ref Listp(Environment&, std::span<const Ref> items) {
  const Ref& v = Args(items, 1, 1)[0];
  // nil counts as a list.
  return Boolean(!v || IsCons(v));
}

Ref Numberp(Environment&, std::span<const Ref> items) { return Boolean(IsNumber(Args(items, 1, 1)[0])); }

Ref Type(Environment&, std::span<const Ref> items) {
  const Ref& v = Args(items, 1, 1)[0];
  if (!v) return nullptr;
  // Indexed by Kind's value, so this order must follow Kind's enumerators.
  const char* names[] = {"INT", "REAL", "STR", "SYM", "LIST", "ENAME", "PICKSET", "SUBR", "USUBR", "EXRXSUBR"};
  return Intern(Ascii(names[static_cast<int>(v->kind)]));
}

Ref Boundp(Environment& env, std::span<const Ref> items) {
  const Ref& v = Args(items, 1, 1)[0];
  if (!v || v->kind != Kind::Symbol) BadArgumentType("symbolp", v);
  // A symbol whose value is nil answers nil, the same as an unset one.
  return Boolean(SymbolValue(env, v.get()) != nullptr);
}

Ref EqFunction(Environment&, std::span<const Ref> items) {
  Args args(items, 2, 2);
  return Boolean(Eq(args[0], args[1]));
}

Ref EqualFunction(Environment&, std::span<const Ref> items) {
  Args args(items, 2, 3);
  // Without the third argument the tolerance is 0, so numbers must be equal in value.
  double fuzz = args.Has(2) ? args.Number(2) : 0;
  return Boolean(Equal(args[0], args[1], fuzz));
}

const Builtin kBuiltins[] = {
    {"NOT", Not},       {"NULL", Not},    {"ATOM", Atom},         {"LISTP", Listp},
    {"NUMBERP", Numberp}, {"TYPE", Type}, {"BOUNDP", Boundp},     {"EQ", EqFunction},
    {"EQUAL", EqualFunction},
};

}  // namespace

// Kinds must agree, so (eq 1 1.0) is nil while (eq 1 1) is T even for two separate objects.
bool Eq(const Ref& a, const Ref& b) {
  if (a == b) return true;
  if (!a || !b || a->kind != b->kind) return false;
  switch (a->kind) {
    case Kind::Int: return a->integer == b->integer;
    case Kind::Real: return a->real == b->real;
    case Kind::Ename:
    case Kind::Picks: return a->name == b->name;
    default: return false;
  }
}

bool Equal(const Ref& a, const Ref& b, double fuzz) {
  int depth = 0;
  return EqualAt(a, b, fuzz, depth);
}

std::span<const Builtin> PredicateBuiltins() { return kBuiltins; }

}  // namespace lisp
