#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/host/lisp_bridge/lisp_bridge.h"

// A native LISP function: takes the head of its argument chain (null when there
// are no arguments) and answers through the host's result calls. The status it
// returns never reaches LISP.
using NativeFunction = int (*)(const ResBuf* args);

// Walks an argument chain. Each read tests the current element; on success it
// takes it and advances, on a missing element or another type it answers false
// and does not advance. A required argument that fails makes the caller answer
// nil; an optional one that fails is simply not taken, so the next read tests the
// same element.
class ArgReader {
 public:
  explicit ArgReader(const ResBuf* args) : at_(args) {}

  // RTSHORT, or RTREAL truncated toward zero; a real outside 16 bits is refused.
  bool Int(short& out);
  // RTSHORT, RTLONG, or RTREAL truncated toward zero within 32 bits.
  bool Long(std::int32_t& out);
  // For arguments that must be integers: RTSHORT only; a real is refused.
  bool StrictInt(short& out);
  // RTSHORT or RTLONG; a real is refused.
  bool StrictLong(std::int32_t& out);
  // RTREAL, RTSHORT or RTLONG.
  bool Real(double& out);
  // RTSHORT, RTLONG or RTREAL truncated toward zero, clamped to [lo, hi] however
  // far outside it lies; a NaN is refused.
  bool Clamped(int lo, int hi, int& out);
  // RTPOINT (z = 0) or RT3DPOINT.
  bool Point(double out[3]);
  bool String(HostString& out);
  bool Name(AdsName& out, short type = RTENAME);
  // The element when it has the given type (RTT, RTNIL, RTDOTE, ...).
  bool Type(short type);

  // Lists. OpenList takes the item that opens a list; the reads that follow take
  // its elements until AtListEnd, and CloseList takes the item that closes it. A
  // list read that fails partway leaves the reader inside the list: to try one,
  // read with a copy of the reader and keep the copy when it succeeds.
  bool OpenList() { return Type(RTLB); }
  bool CloseList() { return Type(RTLE); }
  bool AtList() const { return at_ && at_->type == RTLB; }
  // Also true at the end of the chain.
  bool AtListEnd() const { return !at_ || at_->type == RTLE; }
  // Takes the current element whole: one item, or a list through the item that
  // closes it. False at a list's end (or the chain's) and for a list that never
  // closes.
  bool SkipElement();
  // The elements from here to the end of the list the reader is in (or of the
  // chain), a nested list counting as one.
  std::size_t ElementsLeft() const;

  const ResBuf* Current() const { return at_; }
  // Takes one item, even one that opens a list (SkipElement takes the list).
  void Skip() {
    if (at_) at_ = at_->next;
  }
  bool AtEnd() const { return at_ == nullptr; }

 private:
  const ResBuf* at_;
};

// Answers the chain to LISP as a list of lists: a chain holding one list gives
// ((a b)), plain values (a b). The caller keeps and releases the chain.
int ReturnListOfLists(ResBuf* chain);

// Answers the texts as a list of strings, or nil when there are none.
int ReturnStringsOrNil(const std::vector<HostString>& texts);
