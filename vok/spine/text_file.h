#pragma once

#include "platform/host/text.h"

// A code-page-936 text file named by a host path, read whole into the build's text type.
bool ReadHostTextFile(HostStringView path, HostString& out);
