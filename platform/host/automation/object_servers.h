#pragma once

#include <functional>
#include <string_view>

#include "platform/host/automation/dispatch.h"

// Programs that serve automation objects under a program name ("Excel.Application"),
// as the system's class registry finds them. A server registers itself from its
// own source file; creating an object starts a new one.
using ObjectFactory = std::function<HRESULT(IDispatch** object)>;
HOST_API void RegisterObjectServer(std::u16string_view programName, ObjectFactory factory);

// A new object of the program registered under the name, with one reference for
// the caller; REGDB_E_CLASSNOTREG when no program has that name, else the
// program's own failure. *object is null on failure.
HOST_API HRESULT CreateDispatchObject(std::u16string_view programName, IDispatch** object);
