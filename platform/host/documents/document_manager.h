#pragma once

#include "platform/host/export.h"

// The document manager's notifications: a drawing opened, about to close, or made
// current.
struct Document;

class HOST_API DocManagerReactor {
 public:
  virtual ~DocManagerReactor() = default;
  virtual void documentCreated(Document*) {}
  virtual void documentToBeDestroyed(Document*) {}
  virtual void documentBecameCurrent(Document*) {}
};
HOST_API void AddDocManagerReactor(DocManagerReactor* reactor);
HOST_API void RemoveDocManagerReactor(DocManagerReactor* reactor);
