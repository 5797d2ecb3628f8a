#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/lisp_bridge.h"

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
  // RTREAL, RTSHORT or RTLONG.
  bool Real(double& out);
  // RTPOINT (z = 0) or RT3DPOINT.
  bool Point(double out[3]);
  bool String(HostString& out);
  bool Name(AdsName& out, short type = RTENAME);
  // The element when it has the given type (RTT, RTNIL, RTLB, ...).
  bool Type(short type);

  const ResBuf* Current() const { return at_; }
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
