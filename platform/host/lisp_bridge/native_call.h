#pragma once

#include <functional>

#include "platform/host/resbuf.h"

// How the host's LISP reaches native functions defined with acedDefun.

// What a native function answered. No result call, or acedRetNil: nil (chain
// null, list false). acedRetVoid: one RTVOID item. acedRetList: list true and the
// chain as given; LISP reads it as the list itself when the chain is exactly one
// list, otherwise as a list of its items (empty: nil). Any other result call: one item.
struct NativeAnswer {
  ResBuf* chain = nullptr;
  bool list = false;

  NativeAnswer() = default;
  NativeAnswer(const NativeAnswer&) = delete;
  NativeAnswer& operator=(const NativeAnswer&) = delete;
  ~NativeAnswer() { acutRelRb(chain); }
};

// Whether the current document has a native function of that name (case-insensitive).
HOST_API bool HostIsNative(HostStringView name);
// Calls it: sets the current function code and arguments and sends the defining
// plug-in the invoke message. The host takes args and the first acedGetArgs of
// the call hands that chain over, so an argument of a million items is not held
// twice; a later acedGetArgs answers a new chain from copyArgs. Answers RTNORM,
// or RTERROR when no such function is defined.
HOST_API int HostCallNative(HostStringView name, ResBuf* args, const std::function<ResBuf*()>& copyArgs,
                            NativeAnswer& answer);
