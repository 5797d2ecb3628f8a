#pragma once

#include <span>
#include <vector>

#include "platform/lisp/value.h"

// LISP values to result-buffer chains and back, as the host hands values to
// native functions and takes their answers; also used for symbols and invoke.
namespace lisp {

// Integers as RTSHORT within 16 bits, else RTLONG; reals RTREAL; strings RTSTR
// (other symbols by name); T RTT; nil RTNIL; a list of exactly two or three
// numbers RTPOINT (z 0) or RT3DPOINT; other lists RTLB ... RTLE with a dotted
// tail after RTDOTE; entity names RTENAME; selection sets RTPICKS. Functions have
// no chain form: an error.
void AppendValue(ChainBuilder& chain, const Ref& value);
ResBuf* ValuesToChain(std::span<const Ref> values);

// The values of a chain in order: RTLB/RTLE nest lists, RTDOTE makes the next
// value the tail, RTPOINT is a list of 2 reals and RT3DPOINT of 3, DXF groups are
// (code . value) or (code x y z). Unbalanced markers are tolerated: a stray RTLE
// is skipped and open lists are closed at the end. noValue is set for RTVOID.
std::vector<Ref> ChainValues(const ResBuf* chain, bool* noValue = nullptr);
// One value from a chain (acedPutSym): nil when empty, the value of a one-value
// chain, else the list of the values.
Ref ChainToValue(const ResBuf* chain);
// A native function's answer (NativeAnswer's rule). For a list answer: the list
// itself when the chain is exactly one list, else the list of its values.
Ref AnswerToValue(const ResBuf* chain, bool list, bool* noValue = nullptr);

// A chain released at the end of the scope.
struct OwnedChain {
  ResBuf* chain;
  explicit OwnedChain(ResBuf* c) : chain(c) {}
  OwnedChain(const OwnedChain&) = delete;
  OwnedChain& operator=(const OwnedChain&) = delete;
  ~OwnedChain() { acutRelRb(chain); }
};

}  // namespace lisp
