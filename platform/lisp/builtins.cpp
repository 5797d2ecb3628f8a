/*
 * Looks up built-in functions by their interned symbol and checks the arguments a built-in
 * receives. The table is built on the first lookup from the tables of all seven areas. It maps
 * each name's symbol to a Subr value that points at its Builtin entry. Args reports wrong counts
 * and wrong types with the host's error texts.
 */
#include "platform/lisp/builtins.h"

#include <unordered_map>

#include "platform/lisp/errors.h"

namespace lisp {

const Ref* FindBuiltin(const Value* symbol) {
  // Allocated on the heap and never freed, so it survives static destruction.
  static const auto* table = [] {
    auto* map = new std::unordered_map<const Value*, Ref>();
    for (auto area : {ListBuiltins(), PredicateBuiltins(), NumberBuiltins(), StringBuiltins(), OutputBuiltins(), HostBuiltins(),
                      DrawingBuiltins()}) {
      for (const Builtin& builtin : area) {
        Ref symbol = Intern(Ascii(builtin.name));
        auto value = std::make_shared<Value>(Kind::Subr);
        value->text = symbol->text;
        value->builtin = &builtin;
        // The key is the symbol's address, so lookups rely on Intern returning one object per
        // name. If a name appears twice, emplace keeps the first.
        map->emplace(symbol.get(), std::move(value));
      }
    }
    return map;
  }();
  auto found = table->find(symbol);
  return found == table->end() ? nullptr : &found->second;
}

// Pass kAnyCount as max when there is no upper limit.
Args::Args(std::span<const Ref> items, std::size_t min, std::size_t max) : items_(items) {
  if (items.size() < min) TooFewArguments();
  if (items.size() > max) TooManyArguments();
}

double Args::Number(std::size_t i) const {
  // Indexes are not bounds-checked here. The caller relies on the min count or on Has.
  if (!IsNumber(items_[i])) BadArgumentType("numberp:", items_[i]);
  return NumberOf(items_[i]);
}

std::int32_t Args::Integer(std::size_t i) const {
  if (!items_[i] || items_[i]->kind != Kind::Int) BadArgumentType("fixnump:", items_[i]);
  return items_[i]->integer;
}

const HostString& Args::String(std::size_t i) const {
  if (!items_[i] || items_[i]->kind != Kind::String) BadArgumentType("stringp", items_[i]);
  return items_[i]->text;
}

const Ref& Args::List(std::size_t i) const {
  // A null Ref (nil) passes as a list.
  if (items_[i] && items_[i]->kind != Kind::Cons) BadArgumentType("listp", items_[i]);
  return items_[i];
}

}  // namespace lisp
