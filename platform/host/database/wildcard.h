#pragma once

#include "platform/host/resbuf.h"

// Wildcard match as the host does it: # digit, @ letter, . other, * any run,
// ? any one, ~ not (first), [...] [~...] classes, ` escape, commas separate
// alternatives. Case matters. RTNORM on a match, else RTERROR.
HOST_API int acutWcMatch(HostStringView text, HostStringView pattern);
