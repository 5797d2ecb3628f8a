/*
 * Records the address of each display-topic request in call order and answers as
 * HostSetHelpViewerAnswer last set: the address of a file-scope int as the window, null, or a
 * thrown runtime_error. The error is thrown after the address is recorded. The "help" recorder and
 * HostTakeHelpRequests drain the same list, so either one empties it for the other.
 */
#include "platform/host/desktop/html_help.h"

#include <stdexcept>
#include <utility>

#include "platform/host/desktop/desktop_control.h"
#include "platform/host/scripting/scripting.h"

namespace win {

namespace {

HelpViewerAnswer viewerAnswer = HelpViewerAnswer::Window;
std::vector<std::string> requests;
int viewerWindow;  // its address stands for the viewer's window

const bool registered = [] {
  HostRegisterRecorder("help", [] {
    ChainBuilder chain;
    for (const std::string& address : HostTakeHelpRequests()) chain.AddString(HostFromUtf8(address));
    return chain.Release();
  });
  return true;
}();

}  // namespace

void* HtmlHelp(void*, HostStringView address, unsigned command, std::uintptr_t) {
  // Other commands are neither recorded nor answered with a window.
  if (command != HH_DISPLAY_TOPIC) return nullptr;
  requests.push_back(HostToUtf8(address));
  if (viewerAnswer == HelpViewerAnswer::Exception) throw std::runtime_error("help viewer failed");
  return viewerAnswer == HelpViewerAnswer::Window ? &viewerWindow : nullptr;
}

void HostSetHelpViewerAnswer(HelpViewerAnswer answer) { viewerAnswer = answer; }

std::vector<std::string> HostTakeHelpRequests() { return std::exchange(requests, {}); }

// Restores the window answer and drops unread requests.
void HostResetHelpViewer() {
  viewerAnswer = HelpViewerAnswer::Window;
  requests.clear();
}

}  // namespace win
