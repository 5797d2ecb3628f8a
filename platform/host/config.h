#pragma once

#include "platform/host/resbuf.h"

// The configuration store ("AppData/..." entries), kept in a file; environment
// values ("ACAD" is the support path); finding files on the support path.
HOST_API int acedGetCfg(HostStringView name, HostString& value);
HOST_API int acedSetCfg(HostStringView name, HostStringView value);
HOST_API int acedGetEnv(HostStringView name, HostString& value);
HOST_API int acedSetEnv(HostStringView name, HostStringView value);
// Finds a file: as given when it holds a folder, else in the current document's
// folder, the program folder and each support-path folder. Answers the native path.
HOST_API int acedFindFile(HostStringView name, HostString& result);
