#pragma once

#include <span>

#include "platform/lisp/environment.h"

// Functions outside LISP: those the host stand-in adds (DefineHostFunction) and
// the native functions plug-ins define (HostIsNative). Both are called with their
// arguments as a chain and answer a chain.
namespace lisp {

// A function value for the name when the host or a plug-in defines it, else nullptr.
Ref FindExternal(const HostString& name);
Ref CallExternal(Environment& env, const HostString& name, std::span<const Ref> args);

}  // namespace lisp
