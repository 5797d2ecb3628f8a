#pragma once

#include "platform/host/text.h"

// Editor reactors: notifications of commands, LISP evaluation and system-variable
// changes. Reactors may be added or removed during a notification.
class HOST_API EditorReactor {
 public:
  virtual ~EditorReactor() = default;
  virtual void commandWillStart(HostStringView /*name*/) {}
  virtual void commandEnded(HostStringView /*name*/) {}
  virtual void commandCancelled(HostStringView /*name*/) {}
  virtual void commandFailed(HostStringView /*name*/) {}
  virtual void lispWillStart(HostStringView /*firstLine*/) {}
  virtual void lispEnded() {}
  virtual void lispCancelled() {}
  virtual void sysVarWillChange(HostStringView /*name*/) {}
  virtual void sysVarChanged(HostStringView /*name*/, bool /*success*/) {}
};

HOST_API void AddEditorReactor(EditorReactor* reactor);
HOST_API void RemoveEditorReactor(EditorReactor* reactor);
