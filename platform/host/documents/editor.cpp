/*
 * Keeps the registered editor reactors and delivers each editor event to them: HostNotifyEditor
 * maps the event to its virtual call, passing text as the command name, first LISP line or
 * variable name, and success only to SysVarChanged. Registration ignores null and duplicates, so
 * each reactor is called once per event.
 */
#include "platform/host/documents/editor.h"

#include <algorithm>
#include <vector>

#include "platform/host/host_control.h"

namespace {
std::vector<EditorReactor*>& Reactors() {
  static std::vector<EditorReactor*> reactors;
  return reactors;
}

bool Registered(EditorReactor* reactor) {
  auto& all = Reactors();
  return std::find(all.begin(), all.end(), reactor) != all.end();
}
}  // namespace

void AddEditorReactor(EditorReactor* reactor) {
  if (reactor && !Registered(reactor)) Reactors().push_back(reactor);
}

void RemoveEditorReactor(EditorReactor* reactor) { std::erase(Reactors(), reactor); }

void HostNotifyEditor(EditorEvent event, HostStringView text, bool success) {
  // A reactor may add or remove reactors (itself included) while it is notified:
  // walk a copy and skip any that left in the meantime.
  const std::vector<EditorReactor*> snapshot = Reactors();
  // Reactors added during the walk are first called on the next event.
  for (EditorReactor* reactor : snapshot) {
    if (!Registered(reactor)) continue;
    switch (event) {
      case EditorEvent::CommandWillStart: reactor->commandWillStart(text); break;
      case EditorEvent::CommandEnded: reactor->commandEnded(text); break;
      case EditorEvent::CommandCancelled: reactor->commandCancelled(text); break;
      case EditorEvent::CommandFailed: reactor->commandFailed(text); break;
      case EditorEvent::LispWillStart: reactor->lispWillStart(text); break;
      // The LISP end and cancel calls take no text, so any text given is dropped.
      case EditorEvent::LispEnded: reactor->lispEnded(); break;
      case EditorEvent::LispCancelled: reactor->lispCancelled(); break;
      case EditorEvent::SysVarWillChange: reactor->sysVarWillChange(text); break;
      case EditorEvent::SysVarChanged: reactor->sysVarChanged(text, success); break;
    }
  }
}
