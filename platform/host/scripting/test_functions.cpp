// The host-... functions that tests and scripts use to drive the stand-in from LISP.
#include "platform/host/scripting/test_functions.h"

#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/input/input.h"
#include "platform/host/paths.h"
#include "platform/host/scripting/host_functions.h"

namespace {

ResBuf* True() { return acutNewRb(RTT); }

ResBuf* Integer(int value) {
  ResBuf* item = acutNewRb(RTSHORT);
  item->value.integer = static_cast<short>(value);
  return item;
}

}  // namespace

void DefineHostTestFunctions() {
  // (host-open-drawing [path]): opens a drawing and makes it current; nil when
  // the drawing cannot be read.
  DefineHostFunction(HostFromUtf8("host-open-drawing"), [](const ResBuf* args) -> ResBuf* {
    HostString path = args && args->type == RTSTR ? HostString(args->value.string) : HostString();
    return HostOpenDocument(path) ? True() : nullptr;
  });
  // (host-activate-drawing n): makes the n-th open drawing (from 0) current.
  DefineHostFunction(HostFromUtf8("host-activate-drawing"), [](const ResBuf* args) -> ResBuf* {
    auto docs = HostDocuments();
    if (!args || args->type != RTSHORT || args->value.integer < 0 ||
        static_cast<size_t>(args->value.integer) >= docs.size())
      return nullptr;
    HostActivateDocument(docs[args->value.integer]);
    return True();
  });
  // (host-close-drawing): closes the current drawing once the running expression
  // has returned, as the host closes a drawing that a script runs in.
  DefineHostFunction(HostFromUtf8("host-close-drawing"), [](const ResBuf*) -> ResBuf* {
    if (!curDoc()) return nullptr;
    HostCloseDocumentLater(curDoc());
    return True();
  });
  DefineHostFunction(HostFromUtf8("host-drawing-count"), [](const ResBuf*) -> ResBuf* {
    return Integer(static_cast<int>(HostDocuments().size()));
  });
  // (host-command-line "TEXT"): the command line the host reports as its own.
  DefineHostFunction(HostFromUtf8("host-command-line"), [](const ResBuf* args) -> ResBuf* {
    if (!args || args->type != RTSTR) return nullptr;
    HostSetCommandLine(HostToUtf8(args->value.string));
    return True();
  });
  // (host-user-break): queues an Esc press.
  DefineHostFunction(HostFromUtf8("host-user-break"), [](const ResBuf*) -> ResBuf* {
    HostQueueInput(InputEvent{InputKind::UserBreak});
    return True();
  });
}
