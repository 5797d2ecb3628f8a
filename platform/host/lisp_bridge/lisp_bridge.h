#pragma once

#include "platform/host/resbuf.h"

// The LISP bridge: native functions defined by plug-ins, their arguments and
// answers, LISP symbols of the current document and calls into LISP.

// Defines a native LISP function in the current document for the plug-in whose
// code is running (the one the host is sending a message to). The host sends that
// plug-in the invoke message with the code when LISP calls the function.
HOST_API int acedDefun(HostStringView name, short code);
HOST_API int acedUndef(HostStringView name, short code);
// The function code of the native call under way, or RTERROR outside one.
HOST_API int acedGetFunCode();
// The argument chain of the native call under way, for the caller to release: the
// first call takes the chain LISP built for the call, a later one gets a new one.
HOST_API ResBuf* acedGetArgs();

// Answers of a native function. The host copies what it is given; the last call
// made during the function counts; no call at all answers nil.
HOST_API int acedRetNil();
HOST_API int acedRetT();
HOST_API int acedRetVoid();
HOST_API int acedRetInt(int value);
HOST_API int acedRetReal(double value);
HOST_API int acedRetStr(HostStringView text);
HOST_API int acedRetPoint(const double point[3]);
HOST_API int acedRetName(const AdsName& name, short type);
HOST_API int acedRetList(const ResBuf* chain);

// Symbols of the current document's LISP environment. acedGetSym answers a copy
// of the value (nullptr and RTNORM for nil/unset); acedPutSym sets it.
HOST_API int acedGetSym(HostStringView name, ResBuf** value);
HOST_API int acedPutSym(HostStringView name, const ResBuf* value);

// Calls a LISP function (user-defined or native of any plug-in); the first item of
// args names it. The answer is a new chain the caller releases.
HOST_API int acedInvoke(const ResBuf* args, ResBuf** result);

// The failure report of an application: printed on the command line as the host does.
HOST_API void acdbFail(HostStringView text);
