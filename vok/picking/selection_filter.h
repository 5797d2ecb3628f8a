#pragma once

#include "common/result_buffers.h"
#include "vok/spine/arg_reader.h"

// A filter argument of gete and gete0, a LISP list in the host's selection-filter
// form ((code . value) ..., (code x y [z]) for a point), as the host's selection
// chain: each value converted to its group code's type as the host's ssget
// converts it, so an integer where a real or a point is expected becomes a real.
// A value with no form of its code's type (a real or a text for a colour, a
// 32-bit integer for a 16-bit group) makes the filter select nothing, as ssget's
// does.
struct SelectionFilter {
  OwnedChain chain{nullptr};
  bool hasLayer = false;  // a layer group (8) is among the groups
  bool selectsNothing = false;
};

// Reads the filter at the reader: a list of groups whose first group code lies
// from -4 to 1071. False when the element is no such list; the filter is then as
// it was, but the reader may have moved, so read with a copy.
bool ReadSelectionFilter(ArgReader& in, SelectionFilter& filter);

// Appends (code . text) to the filter's chain.
void AddTextGroup(ChainBuilder& chain, short code, HostStringView text);
