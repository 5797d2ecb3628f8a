#pragma once

#include "platform/lisp/value.h"

// Identity and equality of values.
namespace lisp {

// eq: the same object, or the same symbol, number or entity name.
bool Eq(const Ref& a, const Ref& b);
// equal: the same structure; numbers may differ by fuzz.
bool Equal(const Ref& a, const Ref& b, double fuzz);

}  // namespace lisp
