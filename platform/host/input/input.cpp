#include "platform/host/input/input.h"

#include <algorithm>
#include <deque>

#include "platform/host/host_control.h"
#include "platform/host/host_state.h"

namespace {
std::deque<InputEvent>& Queue() {
  static std::deque<InputEvent> queue;
  return queue;
}
}  // namespace

void HostQueueInput(const InputEvent& event) { Queue().push_back(event); }

bool HostNextInput(InputEvent& event) {
  for (;;) {
    HostPumpMessages(false);
    if (Queue().empty()) return false;
    event = Queue().front();
    Queue().pop_front();
    if (event.kind == InputKind::RightClick) HostDeliverMessageEvent(event);
    // An Esc a filter consumed never reaches the host.
    if (event.kind != InputKind::UserBreak || HostDeliverMessageEvent(event)) return true;
  }
}

void HostPumpMessages(bool atPrompt) {
  while (!Queue().empty()) {
    InputKind kind = Queue().front().kind;
    // At a prompt of its own the host takes an Esc: it cancels the innermost
    // command under way, and at the command prompt the command line drops it, so
    // no later input call or break poll meets it.
    const bool esc = atPrompt && kind == InputKind::UserBreak;
    if (kind != InputKind::Message && kind != InputKind::Script && !(atPrompt && kind == InputKind::RightClick) &&
        !esc)
      return;
    InputEvent event = Queue().front();
    Queue().pop_front();
    if (kind == InputKind::Script)
      HostRunScriptEvent(event);
    else if (HostDeliverMessageEvent(event) && esc && HostCommandDepth() > 0) HostCancelInnermostCommand();
  }
}

bool HostPeekInput(InputEvent& event) {
  if (Queue().empty()) return false;
  event = Queue().front();
  return true;
}

bool HostTakeInput(InputEvent& event) {
  if (Queue().empty()) return false;
  event = Queue().front();
  Queue().pop_front();
  return true;
}

bool HostInputPending() { return !Queue().empty(); }

void HostClearInput() { Queue().clear(); }

int acedUsrBrk() {
  // The host looks for Esc among the window messages: those queued before it go
  // first, and the input typed ahead (points, picks, text) stays for the input
  // calls to come. Without an Esc queued only the messages at the head go.
  const auto isEsc = [](const InputEvent& event) { return event.kind == InputKind::UserBreak; };
  if (std::ranges::none_of(Queue(), isEsc)) {
    HostPumpMessages(false);
    return 0;
  }
  std::deque<InputEvent> typedAhead;
  while (!Queue().empty() && !isEsc(Queue().front())) {
    InputEvent event = Queue().front();
    Queue().pop_front();
    if (event.kind == InputKind::Script) HostRunScriptEvent(event);
    else if (event.kind == InputKind::Message) HostDeliverMessageEvent(event);
    else typedAhead.push_back(event);
  }
  InputEvent esc;
  const bool found = HostTakeInput(esc);
  Queue().insert(Queue().begin(), typedAhead.begin(), typedAhead.end());
  // The filters see the Esc key; one that consumes it leaves the host no break.
  return found && HostDeliverMessageEvent(esc) ? 1 : 0;
}
