#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/host/resbuf.h"

// LISP values. Values are immutable once built and shared by reference counting:
// the language has no destructive list operations, so no cycle can form. nil is
// the null reference.
namespace lisp {

struct Value;
using Ref = std::shared_ptr<const Value>;

class Environment;
struct Builtin;
struct Lambda;

enum class Kind : std::uint8_t {
  Int,
  Real,
  String,
  Symbol,
  Cons,
  Ename,
  Picks,
  Subr,      // a built-in function
  Usubr,     // a function made by defun or lambda
  External,  // a function of the host or of a plug-in, called by name
};

struct Value {
  Kind kind;
  std::int32_t integer = 0;
  double real = 0;
  Ref car, cdr;  // beside kind: walking a list reads only the front of each cell
  HostString text;  // string, symbol name (upper case) or external function name
  AdsName name;
  const Builtin* builtin = nullptr;
  std::shared_ptr<const Lambda> lambda;

  explicit Value(Kind k) : kind(k) {}
  // Releases long lists without deep recursion.
  ~Value();
};

// A user function: parameters and locals are bound dynamically for the call.
struct Lambda {
  HostString name;  // empty for lambda
  std::vector<const Value*> parameters;
  std::vector<const Value*> locals;
  Ref body;  // list of forms
};

Ref MakeInt(std::int32_t v);
Ref MakeReal(double v);
Ref MakeString(HostString v);
Ref MakeName(const AdsName& n, Kind kind);
Ref Cons(Ref car, Ref cdr);
// The one symbol of a name; names are upper-cased (ASCII letters only).
Ref Intern(HostStringView name);
const Ref& True();

// Source literals are ASCII.
HostString Ascii(std::string_view text);

bool IsSymbol(const Ref& v, const Ref& symbol);
inline bool IsCons(const Ref& v) { return v && v->kind == Kind::Cons; }
inline bool IsNumber(const Ref& v) { return v && (v->kind == Kind::Int || v->kind == Kind::Real); }
inline bool IsFunction(const Ref& v) {
  return v && (v->kind == Kind::Subr || v->kind == Kind::Usubr || v->kind == Kind::External);
}
inline double NumberOf(const Ref& v) { return v->kind == Kind::Int ? v->integer : v->real; }

// Builds a proper list (or one ending in tail) from items.
Ref ListOf(std::span<const Ref> items, Ref tail = nullptr);
// The items of a list; a dotted tail is left out.
std::vector<Ref> ItemsOf(const Ref& list);

}  // namespace lisp
