#pragma once

#include "platform/host/resbuf.h"

// System variables. Each has a fixed type (RTSHORT, RTREAL, RTSTR, RTPOINT,
// RT3DPOINT, RTLONG); some are kept per document. A change notifies the editor
// reactors (sysVarWillChange, sysVarChanged).
// acedGetVar fills value (type and value; a text is the caller's to free with ReleaseValue).
HOST_API int acedGetVar(HostStringView name, ResBuf* value);
HOST_API int acedSetVar(HostStringView name, const ResBuf* value);
