#pragma once

#include <string>

#include "platform/lisp/value.h"

// Printed forms of values, as the host's console shows them.
namespace lisp {

// prin1's form when quoted is set (strings in quotes with escapes), princ's otherwise.
HostString Print(const Ref& value, bool quoted = true);
// A real with six significant digits and always a decimal point or exponent: 2.0,
// 3.14159, 1.0e+10.
std::string FormatReal(double v);

}  // namespace lisp
