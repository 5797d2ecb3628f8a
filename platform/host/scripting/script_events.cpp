// (host-input (lisp "SOURCE")): LISP source the host runs when it reaches the
// event in the queue, as it reaches window messages: between the samples of a
// drag, for instance, to write a setting that the dragging code reads.
#include "platform/host/documents/document_lisp.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/host_state.h"
#include "platform/host/input/input.h"
#include "platform/host/scripting/scripting.h"

namespace {

const bool scriptEvent = [] {
  HostRegisterScriptEvent("lisp", [](const ResBuf* a) {
    if (!a || a->type != RTSTR || !a->value.string || a->next) return false;
    InputEvent event{InputKind::Script};
    event.text = a->value.string;
    HostQueueInput(event);
    return true;
  });
  return true;
}();

}  // namespace

void HostRunScriptEvent(const InputEvent& event) {
  if (Document* doc = curDoc()) Lisp().evalSource(*doc->lisp, event.text, false, false);
}
