#include "platform/host/input/input.h"

#include <deque>

#include "platform/host/host_control.h"

namespace {
std::deque<InputEvent>& Queue() {
  static std::deque<InputEvent> queue;
  return queue;
}
}  // namespace

void HostQueueInput(const InputEvent& event) { Queue().push_back(event); }

bool HostNextInput(InputEvent& event) {
  HostPumpMessages(false);
  if (Queue().empty()) return false;
  event = Queue().front();
  Queue().pop_front();
  if (event.kind == InputKind::RightClick) HostDeliverMessageEvent(event);
  return true;
}

void HostPumpMessages(bool atPrompt) {
  while (!Queue().empty()) {
    InputKind kind = Queue().front().kind;
    if (kind != InputKind::Message && kind != InputKind::Script && !(atPrompt && kind == InputKind::RightClick)) return;
    InputEvent event = Queue().front();
    Queue().pop_front();
    if (kind == InputKind::Script)
      HostRunScriptEvent(event);
    else
      HostDeliverMessageEvent(event);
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
  // The host looks for Esc as it pumps: the messages queued before it go first.
  HostPumpMessages(false);
  if (Queue().empty() || Queue().front().kind != InputKind::UserBreak) return 0;
  Queue().pop_front();
  return 1;
}
