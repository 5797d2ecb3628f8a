#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "platform/lisp/environment.h"

// Built-in functions: each receives its evaluated arguments.
namespace lisp {

using BuiltinFunction = Ref (*)(Environment& env, std::span<const Ref> args);

struct Builtin {
  const char* name;
  BuiltinFunction function;
};

// The built-ins of each area, one table per file.
std::span<const Builtin> ListBuiltins();
std::span<const Builtin> PredicateBuiltins();
std::span<const Builtin> NumberBuiltins();
std::span<const Builtin> StringBuiltins();
std::span<const Builtin> OutputBuiltins();
std::span<const Builtin> HostBuiltins();
std::span<const Builtin> DrawingBuiltins();

// The function value of a built-in, or nullptr.
const Ref* FindBuiltin(const Value* symbol);

constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();

// The evaluated arguments of a built-in, with the host's checks and error texts.
class Args {
 public:
  // Checks the count: too few or too many arguments is an error.
  Args(std::span<const Ref> items, std::size_t min, std::size_t max);

  std::size_t Count() const { return items_.size(); }
  bool Has(std::size_t i) const { return i < items_.size(); }
  const Ref& operator[](std::size_t i) const { return items_[i]; }
  double Number(std::size_t i) const;
  std::int32_t Integer(std::size_t i) const;
  const HostString& String(std::size_t i) const;
  // A list (nil included).
  const Ref& List(std::size_t i) const;

 private:
  std::span<const Ref> items_;
};

inline Ref Boolean(bool v) { return v ? True() : nullptr; }

}  // namespace lisp
