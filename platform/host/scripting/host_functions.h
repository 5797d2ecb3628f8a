#pragma once

#include <functional>

#include "platform/host/resbuf.h"

// Functions the host stand-in adds to LISP (the host-... functions of tests and
// scripts, and initget), called with the evaluated arguments as a chain. The
// answer chain is read as one value when it holds one, else as the list of its
// items (nullptr is nil), and released by the evaluator.
using HostFunction = std::function<ResBuf*(const ResBuf* args)>;
HOST_API void DefineHostFunction(HostStringView name, HostFunction function);
// The function of that upper-case name, or nullptr.
const HostFunction* FindHostFunction(const HostString& name);
