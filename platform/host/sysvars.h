#pragma once

#include "platform/host/resbuf.h"

// System variables. Each has a fixed type (RTSHORT, RTREAL, RTSTR, RTPOINT,
// RT3DPOINT, RTLONG); some are kept per document. A change notifies the editor
// reactors (sysVarWillChange, sysVarChanged).
// acedGetVar fills value (type and value; a text is the caller's to free with ReleaseValue).
HOST_API int acedGetVar(HostStringView name, ResBuf* value);
HOST_API int acedSetVar(HostStringView name, const ResBuf* value);

// Host-side access for the stand-in and tests: read-only variables are set here.
HOST_API void HostDefineVar(HostStringView name, const ResBuf& value, bool perDocument, bool readOnly);
HOST_API void HostForceVar(HostStringView name, const ResBuf& value);
// The next change of the variable fails: reactors hear sysVarWillChange and then
// sysVarChanged with success false; the value stays.
HOST_API void HostFailNextVarChange(HostStringView name);
// A drawing's own value of a per-document variable, as its file gives it: taken
// without notice, and only where the value's type suits the variable.
struct Document;
HOST_API void HostTakeDrawingVariable(Document& doc, HostStringView name, const ResBuf& value);
