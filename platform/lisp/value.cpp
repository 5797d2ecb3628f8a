/*
 * Builds LISP values, interns symbols and converts between lists and vectors of items. Each value
 * is made through make_shared, and the destructor releases cells through one per-thread queue, so
 * a long list is freed by a loop instead of by recursion.
 */
#include "platform/lisp/value.h"

#include <unordered_map>

namespace lisp {

namespace {
// Cells waiting to be released while an outer release is draining them.
thread_local std::vector<Ref>* pendingRelease = nullptr;
}  // namespace

Value::~Value() {
  if (!car && !cdr) return;
  // A list a million cells long would otherwise release itself one nested
  // destructor call per cell and overflow the stack.
  std::vector<Ref> local;
  // The outermost destructor with children drains the queue; a destructor run during the drain
  // only queues its car and cdr and returns, so the stack holds at most one nested destructor.
  const bool drains = pendingRelease == nullptr;
  if (drains) pendingRelease = &local;
  if (car) pendingRelease->push_back(std::move(car));
  if (cdr) pendingRelease->push_back(std::move(cdr));
  if (!drains) return;
  while (!local.empty()) {
    Ref next = std::move(local.back());
    local.pop_back();
    next.reset();
  }
  // Cleared only after the loop, so destructors run by the resets keep queuing into local.
  pendingRelease = nullptr;
}

Ref MakeInt(std::int32_t v) {
  auto value = std::make_shared<Value>(Kind::Int);
  value->integer = v;
  return value;
}

Ref MakeReal(double v) {
  auto value = std::make_shared<Value>(Kind::Real);
  value->real = v;
  return value;
}

Ref MakeString(HostString v) {
  auto value = std::make_shared<Value>(Kind::String);
  value->text = std::move(v);
  return value;
}

Ref MakeName(const AdsName& n, Kind kind) {
  auto value = std::make_shared<Value>(kind);
  value->name = n;
  return value;
}

Ref Cons(Ref car, Ref cdr) {
  auto value = std::make_shared<Value>(Kind::Cons);
  value->car = std::move(car);
  value->cdr = std::move(cdr);
  return value;
}

Ref Intern(HostStringView name) {
  // Entries are never removed, so a name always maps to the same Ref and IsSymbol can compare
  // pointers.
  static auto* symbols = new std::unordered_map<HostString, Ref>();
  HostString key = HostUpper(name);
  auto found = symbols->find(key);
  if (found != symbols->end()) return found->second;
  auto symbol = std::make_shared<Value>(Kind::Symbol);
  symbol->text = key;
  return symbols->emplace(std::move(key), std::move(symbol)).first->second;
}

const Ref& True() {
  static const Ref t = Intern(Ascii("T"));
  return t;
}

HostString Ascii(std::string_view text) { return HostString(text.begin(), text.end()); }

bool IsSymbol(const Ref& v, const Ref& symbol) { return v.get() == symbol.get(); }

Ref ListOf(std::span<const Ref> items, Ref tail) {
  Ref list = std::move(tail);
  // Built from the back, each Cons putting one item in front: items {A, B} with tail nil give (A
  // B).
  for (auto it = items.rbegin(); it != items.rend(); ++it) list = Cons(*it, std::move(list));
  return list;
}

std::vector<Ref> ItemsOf(const Ref& list) {
  std::vector<Ref> items;
  for (const Value* at = list.get(); at && at->kind == Kind::Cons; at = at->cdr.get()) items.push_back(at->car);
  return items;
}

}  // namespace lisp
