#pragma once

#include <string>

#include "platform/host/text.h"

// Command-line output. Shown on the console (UTF-8) and recorded for tests.
// Texts are printed as they stand: never used as a format.
HOST_API void acutPrintf(HostStringView text);
HOST_API void HostPrintUtf8(std::string_view utf8);
