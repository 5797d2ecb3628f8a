#pragma once

#include <cstdint>

#include "platform/host/export.h"
#include "platform/host/text.h"

// The HTML Help viewer. The stand-in shows nothing: it records each address it is
// asked to display and answers as a test has scripted: a window (the default), no
// window, or an exception thrown from inside the viewer.
namespace win {

enum : unsigned { HH_DISPLAY_TOPIC = 0 };

// Answers the viewer's window, or null when it opened none.
HOST_API void* HtmlHelp(void* owner, HostStringView address, unsigned command, std::uintptr_t data);

}  // namespace win
