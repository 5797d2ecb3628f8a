#pragma once

#include "platform/host/text.h"

// Drawings open in the host: the current one, and text handed to a document's
// command line. Opening, closing and the document manager's notifications are the
// document manager's (document_manager.h).
struct Document;

HOST_API Document* curDoc();
HOST_API HostString DocumentFileName(const Document* doc);

// Hands a text to the document's command line as if typed. A text that ends with a
// blank runs as if Enter were typed after it; without a trailing blank it waits
// for more input and runs when the command line next gets Enter.
HOST_API int sendStringToExecute(Document* doc, HostStringView text, bool activate = true,
                                 bool wrapUpInactiveDoc = false, bool echo = true);
