#pragma once

#include <vector>

#include "platform/host/text.h"

// Drawings open in the host and the document manager.
struct Document;

HOST_API Document* curDoc();
HOST_API std::vector<Document*> HostDocuments();
HOST_API HostString DocumentFileName(const Document* doc);

// Hands a text to the document's command line as if typed. A text that ends with a
// blank runs as if Enter were typed after it; without a trailing blank it waits
// for more input and runs when the command line next gets Enter.
HOST_API int sendStringToExecute(Document* doc, HostStringView text, bool activate = true,
                                 bool wrapUpInactiveDoc = false, bool echo = true);

class HOST_API DocManagerReactor {
 public:
  virtual ~DocManagerReactor() = default;
  virtual void documentCreated(Document*) {}
  virtual void documentToBeDestroyed(Document*) {}
  virtual void documentBecameCurrent(Document*) {}
};
HOST_API void AddDocManagerReactor(DocManagerReactor* reactor);
HOST_API void RemoveDocManagerReactor(DocManagerReactor* reactor);

// Host side (the stand-in program and tests): opening a drawing sends every loaded
// plug-in the drawing-opened message; closing sends drawing-closing first.
HOST_API Document* HostOpenDocument(HostStringView path = {});
HOST_API void HostCloseDocument(Document* doc);
HOST_API void HostActivateDocument(Document* doc);
// Runs what sendStringToExecute queued for the current document.
HOST_API void HostRunPendingCommands();
