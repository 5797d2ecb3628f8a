/*
 * Builtins for arithmetic, rounding, trigonometry and comparison, handed out as a table of names
 * and functions through NumberBuiltins. The arithmetic ones share Fold. Fold checks its arguments,
 * then runs an all-integer pass through IntegerStep or a double pass through RealStep. Min and max
 * share Extreme. The ordering predicates share Chain, and Chain and Same (behind = and /=) both
 * rest on Compare.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <type_traits>

#include "platform/lisp/builtins.h"
#include "platform/lisp/errors.h"
#include "platform/lisp/printer.h"

// Arithmetic and comparison. Integers are 32-bit and wrap around on overflow, as
// the host's do; an operation with any real answers a real.
namespace lisp {

namespace {

constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();

// Keeps the low 32 bits as two's complement: 2147483647 + 1 arrives as 2147483648 and comes back
// as -2147483648.
std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

bool AllIntegers(std::span<const Ref> items) {
  for (const Ref& item : items)
    if (item->kind != Kind::Int) return false;
  return true;
}

// Calls Number on each argument and discards the values, so whatever Number checks is applied to
// every argument before any arithmetic starts.
void CheckNumbers(const Args& args) {
  for (std::size_t i = 0; i < args.Count(); ++i) args.Number(i);
}

enum class Op { Add, Subtract, Multiply, Divide, Remainder };

// Each step widens to 64 bits and then wraps, so (/ -2147483648 -1) gives 2147483648 and wraps
// back to -2147483648. Division truncates toward zero, so (/ -7 2) is -3. The remainder takes the
// dividend's sign, so (rem -7 2) is -1.
std::int32_t IntegerStep(Op op, std::int32_t a, std::int32_t b) {
  switch (op) {
    case Op::Add: return Wrap(std::int64_t{a} + b);
    case Op::Subtract: return Wrap(std::int64_t{a} - b);
    case Op::Multiply: return Wrap(std::int64_t{a} * b);
    case Op::Divide:
      if (b == 0) Fail("divide by zero");
      return Wrap(std::int64_t{a} / b);
    case Op::Remainder:
      if (b == 0) Fail("divide by zero");
      return static_cast<std::int32_t>(std::int64_t{a} % b);
  }
  return 0;
}

// Zero divisors fail here too, so (/ 1.0 0) is an error rather than an infinity; the remainder is
// fmod's, with the dividend's sign.
double RealStep(Op op, double a, double b) {
  switch (op) {
    case Op::Add: return a + b;
    case Op::Subtract: return a - b;
    case Op::Multiply: return a * b;
    case Op::Divide:
      if (b == 0) Fail("divide by zero");
      return a / b;
    case Op::Remainder:
      if (b == 0) Fail("divide by zero");
      return std::fmod(a, b);
  }
  return 0;
}

// (op) is 0 and (op x) is x, except (- x), the negation.
Ref Fold(std::span<const Ref> items, Op op) {
  Args args(items, 0, kAnyCount);
  CheckNumbers(args);
  if (args.Count() == 0) return MakeInt(0);
  // Single-argument forms other than - fall through to the loops, which then fold nothing: (/ 5)
  // answers 5 and (* 2.5) answers 2.5.
  if (args.Count() == 1 && op == Op::Subtract)
    return args[0]->kind == Kind::Int ? MakeInt(Wrap(-std::int64_t{args[0]->integer})) : MakeReal(-args[0]->real);
  // One real anywhere makes the whole fold real from the first argument on: (+ 1 2.5) gives 3.5,
  // and (/ 7 2.0) gives 3.5 while (/ 7 2) gives 3.
  if (AllIntegers(items)) {
    std::int32_t v = args[0]->integer;
    for (std::size_t i = 1; i < args.Count(); ++i) v = IntegerStep(op, v, args[i]->integer);
    return MakeInt(v);
  }
  double v = NumberOf(args[0]);
  for (std::size_t i = 1; i < args.Count(); ++i) v = RealStep(op, v, NumberOf(args[i]));
  return MakeReal(v);
}

Ref Plus(Environment&, std::span<const Ref> items) { return Fold(items, Op::Add); }
Ref Minus(Environment&, std::span<const Ref> items) { return Fold(items, Op::Subtract); }
Ref Times(Environment&, std::span<const Ref> items) { return Fold(items, Op::Multiply); }
Ref Divide(Environment&, std::span<const Ref> items) { return Fold(items, Op::Divide); }
Ref Rem(Environment&, std::span<const Ref> items) { return Fold(items, Op::Remainder); }

// Shared by 1+ and 1-; integers wrap, so (1+ 2147483647) is -2147483648, and reals simply add the
// delta.
Ref Step(std::span<const Ref> items, std::int32_t delta) {
  Args args(items, 1, 1);
  args.Number(0);
  if (args[0]->kind == Kind::Int) return MakeInt(Wrap(std::int64_t{args[0]->integer} + delta));
  return MakeReal(args[0]->real + delta);
}

Ref OnePlus(Environment&, std::span<const Ref> items) { return Step(items, 1); }
Ref OneMinus(Environment&, std::span<const Ref> items) { return Step(items, -1); }

Ref Abs(Environment&, std::span<const Ref> items) {
  Args args(items, 1, 1);
  args.Number(0);
  // The magnitude is taken in 64 bits and wrapped, so (abs -2147483648) answers -2147483648.
  if (args[0]->kind == Kind::Int) return MakeInt(Wrap(std::llabs(std::int64_t{args[0]->integer})));
  return MakeReal(std::fabs(args[0]->real));
}

Ref Fix(Environment&, std::span<const Ref> items) {
  Args args(items, 1, 1);
  // Truncates toward zero: 2.7 gives 2 and -2.7 gives -2; an integer argument comes back as the
  // same object.
  double v = std::trunc(args.Number(0));
  if (args[0]->kind == Kind::Int) return args[0];
  // Beyond 32 bits the host answers the truncated real.
  if (v < kMinInt || v > std::numeric_limits<std::int32_t>::max()) return MakeReal(v);
  return MakeInt(static_cast<std::int32_t>(v));
}

Ref Float(Environment&, std::span<const Ref> items) { return MakeReal(Args(items, 1, 1).Number(0)); }

// Compares every argument as a double, and only a strict improvement moves best, so the first of
// equal values wins. With one real among the arguments the winner comes back as a real: (max 3
// 2.0) is 3.0.
Ref Extreme(std::span<const Ref> items, bool max) {
  Args args(items, 0, kAnyCount);
  CheckNumbers(args);
  if (args.Count() == 0) return MakeInt(0);
  std::size_t best = 0;
  for (std::size_t i = 1; i < args.Count(); ++i)
    if (max ? NumberOf(args[i]) > NumberOf(args[best]) : NumberOf(args[i]) < NumberOf(args[best])) best = i;
  if (AllIntegers(items)) return args[best];
  return MakeReal(NumberOf(args[best]));
}

Ref Min(Environment&, std::span<const Ref> items) { return Extreme(items, false); }
Ref Max(Environment&, std::span<const Ref> items) { return Extreme(items, true); }

Ref Sqrt(Environment&, std::span<const Ref> items) {
  Args args(items, 1, 1);
  double v = args.Number(0);
  if (v < 0) throw Error(Ascii("function undefined for argument: ") + Print(args[0]));
  return MakeReal(std::sqrt(v));
}

Ref Sin(Environment&, std::span<const Ref> items) { return MakeReal(std::sin(Args(items, 1, 1).Number(0))); }
Ref Cos(Environment&, std::span<const Ref> items) { return MakeReal(std::cos(Args(items, 1, 1).Number(0))); }

Ref Atan(Environment&, std::span<const Ref> items) {
  Args args(items, 1, 2);
  // Two arguments give atan2 with the first as y, which keeps the quadrant: (atan 1 -1) is about
  // 2.356.
  if (args.Has(1)) return MakeReal(std::atan2(args.Number(0), args.Number(1)));
  return MakeReal(std::atan(args.Number(0)));
}

// -1, 0 or 1 for two numbers or two strings.
int Compare(const Ref& a, const Ref& b) {
  if (IsNumber(a) && IsNumber(b)) {
    double x = NumberOf(a), y = NumberOf(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // Strings compare unit by unit as unsigned values, so units above 127 sort after ASCII, and a
  // proper prefix sorts first: "ab" is less than "abc".
  if (a && b && a->kind == Kind::String && b->kind == Kind::String) {
    using Unit = std::make_unsigned_t<ACHAR>;
    std::basic_string_view<ACHAR> x = a->text, y = b->text;
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
      if (x[i] != y[i]) return static_cast<Unit>(x[i]) < static_cast<Unit>(y[i]) ? -1 : 1;
    return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
  }
  // Anything else is an argument-type error naming the argument that is neither number nor string,
  // b when a is one: (< 1 'x) blames x.
  BadArgumentType("numberp:", IsNumber(a) || (a && a->kind == Kind::String) ? b : a);
}

template <typename Holds>
Ref Chain(std::span<const Ref> items, Holds holds) {
  Args args(items, 1, kAnyCount);
  bool all = true;
  // Holds is evaluated before the &&, so every pair is compared even after a failure and a bad
  // argument late in the chain still raises its error: (< 2 1 'x) is an error, not nil.
  for (std::size_t i = 1; i < args.Count(); ++i) all = holds(Compare(args[i - 1], args[i])) && all;
  // A single argument is compared with itself only to check its type: (< 5) is T, (< 'x) is an
  // error.
  if (args.Count() == 1) Compare(args[0], args[0]);
  return Boolean(all);
}

// = and /= compare numbers by value and texts by their characters; any other
// values are the same only when they are the same object, as eq tells.
bool Same(const Ref& a, const Ref& b) {
  bool text = a && b && a->kind == Kind::String && b->kind == Kind::String;
  // (= 1 1.0) is T; a number against a string falls to identity and answers nil.
  if ((IsNumber(a) && IsNumber(b)) || text) return Compare(a, b) == 0;
  return a == b;
}

Ref Equals(Environment&, std::span<const Ref> items) {
  Args args(items, 1, kAnyCount);
  bool all = true;
  // Equals and NotEquals check only neighbouring pairs: (/= 1 2 1) is T, and a single argument is
  // T with no type check at all.
  for (std::size_t i = 1; i < args.Count(); ++i) all = Same(args[i - 1], args[i]) && all;
  return Boolean(all);
}
Ref NotEquals(Environment&, std::span<const Ref> items) {
  Args args(items, 1, kAnyCount);
  bool all = true;
  for (std::size_t i = 1; i < args.Count(); ++i) all = !Same(args[i - 1], args[i]) && all;
  return Boolean(all);
}
Ref Less(Environment&, std::span<const Ref> items) {
  return Chain(items, [](int c) { return c < 0; });
}
Ref Greater(Environment&, std::span<const Ref> items) {
  return Chain(items, [](int c) { return c > 0; });
}
Ref LessOrEqual(Environment&, std::span<const Ref> items) {
  return Chain(items, [](int c) { return c <= 0; });
}
Ref GreaterOrEqual(Environment&, std::span<const Ref> items) {
  return Chain(items, [](int c) { return c >= 0; });
}

const Builtin kBuiltins[] = {
    {"+", Plus},       {"-", Minus},     {"*", Times},     {"/", Divide},      {"REM", Rem},
    {"1+", OnePlus},   {"1-", OneMinus}, {"ABS", Abs},     {"FIX", Fix},       {"FLOAT", Float},
    {"MIN", Min},      {"MAX", Max},     {"SQRT", Sqrt},   {"SIN", Sin},       {"COS", Cos},
    {"ATAN", Atan},    {"=", Equals},    {"/=", NotEquals}, {"<", Less},       {">", Greater},
    {"<=", LessOrEqual}, {">=", GreaterOrEqual},
};

}  // namespace

std::span<const Builtin> NumberBuiltins() { return kBuiltins; }

}  // namespace lisp
