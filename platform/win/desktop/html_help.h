#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/export.h"
#include "platform/host/text.h"

// The HTML Help viewer. The stand-in shows nothing: it records each address it is
// asked to display and answers as a test has scripted: a window (the default), no
// window, or an exception thrown from inside the viewer.
namespace win {

enum : unsigned { HH_DISPLAY_TOPIC = 0 };

// Answers the viewer's window, or null when it opened none.
HOST_API void* HtmlHelp(void* owner, HostStringView address, unsigned command, std::uintptr_t data);

// Host side.
enum class HelpViewerAnswer { Window, None, Exception };
HOST_API void HostSetHelpViewerAnswer(HelpViewerAnswer answer);
// The addresses displayed since the last take (UTF-8); (host-recorded "help")
// answers them as a list of texts.
HOST_API std::vector<std::string> HostTakeHelpRequests();
// The viewer answers with a window again and has shown nothing.
HOST_API void HostResetHelpViewer();

}  // namespace win
