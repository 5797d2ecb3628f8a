#pragma once

#include "platform/host/text.h"

// The host's application object: the registry key of the running product
// (relative to HKEY_CURRENT_USER; empty when the release is not installed) and
// the command line the host was started with, program first.
HOST_API HostString acrxProductKey();
HOST_API HostString acedAppCommandLine();
