/*
 * Implements the LISP string built-ins, each reading its evaluated arguments through Args and
 * returning a fresh value. Number parsing goes through AsciiPrefix, so only the leading ASCII run
 * of a string is parsed. RTOS falls back on the drawing's unit system variables and leaves the
 * formatting to FormatUnits.
 */
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "platform/host/views/linear_units.h"
#include "platform/host/views/sysvars.h"
#include "platform/lisp/builtins.h"
#include "platform/lisp/errors.h"
#include "platform/lisp/printer.h"

// Strings and the conversions between strings and numbers. Lengths and positions
// count the generation's text units (bytes of code page 936 in the 8-bit builds).
namespace lisp {

namespace {

// Throws, so callers need no return after it; the message names the expected property and prints
// the rejected value.
[[noreturn]] void BadValue(std::string_view check, const Ref& value) {
  throw Error(Ascii("bad argument value: ") + Ascii(check) + Ascii(" ") + Print(value));
}

// The text's leading blanks skipped, then its ASCII characters up to the first other one.
std::string AsciiPrefix(const HostString& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  std::string out;
  using Unit = std::make_unsigned_t<ACHAR>;
  // Units are compared unsigned, so any code page 936 byte of 128 or above ends the prefix
  // whatever the signedness of ACHAR.
  for (; i < text.size() && static_cast<Unit>(text[i]) < 128; ++i) out += static_cast<char>(text[i]);
  return out;
}

Ref Strcat(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  HostString text;
  for (std::size_t i = 0; i < args.Count(); ++i) text += args.String(i);
  return MakeString(std::move(text));
}

Ref Strlen(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  std::size_t length = 0;
  for (std::size_t i = 0; i < args.Count(); ++i) length += args.String(i).size();
  return MakeInt(static_cast<std::int32_t>(length));
}

Ref Substr(Environment&, std::span<const Ref> items) {
  Args args(items, 2, 3);
  const HostString& text = args.String(0);
  std::int32_t start = args.Integer(1);
  if (start < 1) BadValue("positive", args[1]);
  std::size_t count = HostString::npos;
  if (args.Has(2)) {
    std::int32_t length = args.Integer(2);
    if (length < 0) BadValue("non-negative", args[2]);
    count = static_cast<std::size_t>(length);
  }
  // SUBSTR positions are 1-based: (substr "HELLO" 2 3) gives from 1 and count 3, so "ELL"; with no
  // length, count stays npos and the rest is taken.
  std::size_t from = static_cast<std::size_t>(start) - 1;
  // A start past the end returns an empty string before substr is reached.
  if (from >= text.size()) return MakeString({});
  return MakeString(text.substr(from, count));
}

Ref Strcase(Environment&, std::span<const Ref> items) {
  Args args(items, 1, 2);
  const HostString& text = args.String(0);
  // Any non-nil second argument lowers the case; nil or no second argument raises it.
  return MakeString(args.Has(1) && args[1] ? HostLower(text) : HostUpper(text));
}

Ref Itoa(Environment&, std::span<const Ref> items) {
  return MakeString(Ascii(std::to_string(Args(items, 1, 1).Integer(0))));
}

// As C's atoi: an optional sign and digits; anything else ends the number.
Ref Atoi(Environment&, std::span<const Ref> items) {
  std::string text = AsciiPrefix(Args(items, 1, 1).String(0));
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars accepts a leading minus but not a plus, so the plus is skipped here.
  if (first != last && *first == '+') ++first;
  long long v = 0;
  auto result = std::from_chars(first, last, v);
  // On overflow v is left untouched, so the sign picks the limit: "-99999999999" gives INT32_MIN.
  if (result.ec == std::errc::result_out_of_range) v = (first != last && *first == '-') ? INT32_MIN : INT32_MAX;
  // A value that fits long long but not 32 bits is clamped too: "3000000000" gives 2147483647.
  v = std::clamp<long long>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  return MakeInt(static_cast<std::int32_t>(v));
}

Ref Atof(Environment&, std::span<const Ref> items) {
  std::string text = AsciiPrefix(Args(items, 1, 1).String(0));
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  double v = 0;
  auto result = std::from_chars(first, last, v);
  // Any parse failure, such as an empty prefix, returns 0.0.
  if (result.ec != std::errc()) v = 0;
  return MakeReal(v);
}

// The drawing's unit mode and precision give the defaults.
int UnitSetting(const char* name, int fallback) {
  ResBuf* value = acutNewRb(RTNONE);
  int setting = fallback;
  // A variable that is missing or not a short leaves the fallback.
  if (acedGetVar(Ascii(name), value) == RTNORM && value->type == RTSHORT) setting = value->value.integer;
  acutRelRb(value);
  return setting;
}

Ref Rtos(Environment&, std::span<const Ref> items) {
  Args args(items, 1, 3);
  double v = args.Number(0);
  int mode = args.Has(1) ? args.Integer(1) : UnitSetting("LUNITS", 2);
  // A mode taken from LUNITS is checked as well, and is reported as a newly made integer since no
  // argument holds it.
  if (mode < 1 || mode > 5) BadValue("mode", args.Has(1) ? args[1] : MakeInt(mode));
  int precision = args.Has(2) ? args.Integer(2) : UnitSetting("LUPREC", 4);
  return MakeString(Ascii(FormatUnits(v, mode, precision)));
}

const Builtin kBuiltins[] = {
    {"STRCAT", Strcat}, {"STRLEN", Strlen}, {"SUBSTR", Substr}, {"STRCASE", Strcase},
    {"ITOA", Itoa},     {"ATOI", Atoi},     {"ATOF", Atof},     {"RTOS", Rtos},
};

}  // namespace

std::span<const Builtin> StringBuiltins() { return kBuiltins; }

}  // namespace lisp
