#pragma once

#include <vector>

#include "platform/host/text.h"

// Drawings open in the host and the document manager.
struct Document;

HOST_API Document* curDoc();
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
