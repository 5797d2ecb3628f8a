// Driving the automation model from LISP: the "toolbars" recorder and the
// host-... functions that move toolbars and make members misbehave.
#include <string>

#include "platform/host/automation/automation_controls.h"
#include "platform/host/scripting/host_functions.h"
#include "platform/host/scripting/scripting.h"

namespace {

const char* const kDockWords[] = {"top", "bottom", "left", "right", "floating"};

bool Text(const ResBuf* item, std::string& out) {
  if (!item || item->type != RTSTR || !item->value.string) return false;
  out = HostToUtf8(item->value.string);
  return true;
}

bool Integer(const ResBuf* item, int& out) {
  if (!item) return false;
  if (item->type == RTSHORT) out = item->value.integer;
  else if (item->type == RTLONG) out = item->value.longInt;
  else return false;
  return true;
}

// (host-toolbar-move NAME DOCK LEFT TOP [ROWS]): DOCK 0 top, 1 bottom, 2 left,
// 3 right, 4 floating; answers T, or nil when there is no such toolbar.
ResBuf* MoveToolbar(const ResBuf* args) {
  std::string name;
  int dock = 0, left = 0, top = 0, rows = 1;
  const ResBuf* at = args;
  if (!Text(at, name) || !Integer(at = at->next, dock) || !Integer(at = at->next, left) ||
      !Integer(at = at->next, top))
    return nullptr;
  if (at->next && !Integer(at->next, rows)) return nullptr;
  return HostMoveToolbar(name, dock, left, top, rows) ? acutNewRb(RTT) : nullptr;
}

// (host-automation-fault OBJECT MEMBER HOW): HOW is "fail", "raise", "s-false",
// "wrong-type", or nil to let the member work again.
ResBuf* SetFault(const ResBuf* args) {
  std::string object, member, how;
  if (!Text(args, object) || !Text(args->next, member)) return nullptr;
  AutomationFault fault = AutomationFault::None;
  if (Text(args->next->next, how)) {
    if (how == "fail") fault = AutomationFault::Fail;
    else if (how == "raise") fault = AutomationFault::Raise;
    else if (how == "s-false") fault = AutomationFault::SFalse;
    else if (how == "wrong-type") fault = AutomationFault::WrongType;
    else return nullptr;
  }
  HostSetAutomationFault(object, member, fault);
  return acutNewRb(RTT);
}

// (host-remove-menu-group NAME)
ResBuf* RemoveGroup(const ResBuf* args) {
  std::string name;
  return Text(args, name) && HostRemoveMenuGroup(name) ? acutNewRb(RTT) : nullptr;
}

// (host-automation-application HOW): HOW "interface" (the host's own form), "coclass"
// (type information of a coclass whose default source interface follows its default
// interface) or "none" (no application object).
ResBuf* SetApplication(const ResBuf* args) {
  std::string how;
  if (!Text(args, how) || (how != "interface" && how != "coclass" && how != "none")) return nullptr;
  HostSetApplicationAvailable(how != "none");
  HostSetApplicationCoclass(how == "coclass");
  return acutNewRb(RTT);
}

// The "toolbars" recorder: the toolbars the host shows now, each as
// (NAME DOCK LEFT TOP ROWS (ITEM ...)) with DOCK "top", "bottom", "left", "right"
// or "floating", a button as (NAME HELP MACRO SMALL-BITMAP LARGE-BITMAP) and a
// separator as "--".
ResBuf* TakeToolbarsRecord() {
  ChainBuilder chain;
  for (const HostToolbarView& toolbar : HostToolbars()) {
    if (!toolbar.visible) continue;
    chain.OpenList();
    chain.AddString(HostFromUtf8(toolbar.name));
    chain.AddString(HostFromUtf8(kDockWords[toolbar.dockStatus]));
    chain.AddLong(toolbar.left);
    chain.AddLong(toolbar.top);
    chain.AddLong(toolbar.floatingRows);
    chain.OpenList();
    for (const HostToolbarItemView& item : toolbar.items) {
      if (item.separator) {
        chain.AddString(HostFromUtf8("--"));
        continue;
      }
      chain.OpenList();
      for (const std::string* text : {&item.name, &item.help, &item.macro, &item.smallBitmap, &item.largeBitmap})
        chain.AddString(HostFromUtf8(*text));
      chain.CloseList();
    }
    chain.CloseList();
    chain.CloseList();
  }
  return chain.Release();
}

const bool defined = [] {
  DefineHostFunction(HostFromUtf8("host-toolbar-move"), MoveToolbar);
  DefineHostFunction(HostFromUtf8("host-automation-fault"), SetFault);
  DefineHostFunction(HostFromUtf8("host-remove-menu-group"), RemoveGroup);
  DefineHostFunction(HostFromUtf8("host-automation-application"), SetApplication);
  HostRegisterRecorder("toolbars", TakeToolbarsRecord);
  return true;
}();

}  // namespace

