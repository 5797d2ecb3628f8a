// The host-... functions with which tests and scripts set up the help viewer, the
// clipboard and the screen from LISP.
#include "platform/host/desktop/desktop_control.h"
#include "platform/host/scripting/host_functions.h"
#include "platform/host/scripting/test_functions.h"

namespace {

ResBuf* True() { return acutNewRb(RTT); }

}  // namespace

void DefineDesktopTestFunctions() {
  // (host-help-viewer "window"|"none"|"exception"): how the help viewer answers from now on.
  DefineHostFunction(HostFromUtf8("host-help-viewer"), [](const ResBuf* args) -> ResBuf* {
    if (!args || args->type != RTSTR) return nullptr;
    const std::string answer = HostToUtf8(HostLower(args->value.string));
    if (answer == "window") win::HostSetHelpViewerAnswer(win::HelpViewerAnswer::Window);
    else if (answer == "none") win::HostSetHelpViewerAnswer(win::HelpViewerAnswer::None);
    else if (answer == "exception") win::HostSetHelpViewerAnswer(win::HelpViewerAnswer::Exception);
    else return nullptr;
    return True();
  });
  // (host-clipboard-busy T-or-nil): another program holds the clipboard open, or no longer.
  DefineHostFunction(HostFromUtf8("host-clipboard-busy"), [](const ResBuf* args) -> ResBuf* {
    win::HostSetClipboardBusy(args && args->type != RTNIL);
    return True();
  });
  // (host-screen-dpi X Y): the screen's resolution in dots per inch.
  DefineHostFunction(HostFromUtf8("host-screen-dpi"), [](const ResBuf* args) -> ResBuf* {
    if (!args || args->type != RTSHORT || !args->next || args->next->type != RTSHORT) return nullptr;
    win::HostSetScreenDpi(args->value.integer, args->next->value.integer);
    return True();
  });
}
