#include <vector>

#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/host_state.h"
#include "platform/host/scripting/host_functions.h"
#include "platform/host/scripting/test_functions.h"
#include "platform/host/views/sysvars.h"

namespace {

// Each drawing has its own commands under way; with no drawing open the host has
// one list of its own.
std::vector<HostString>& UnderWay() {
  static std::vector<HostString> outsideDrawings;
  Document* doc = curDoc();
  return doc ? doc->commandsUnderWay : outsideDrawings;
}

void Publish() {
  HostString joined;
  for (const HostString& name : UnderWay()) joined += name;
  ResBuf names;
  names.type = RTSTR;
  names.value.string = nullptr;
  SetString(&names, joined);
  HostForceVar(HostFromUtf8("CMDNAMES"), names);
  ReleaseValue(names);
  ResBuf active;
  active.type = RTSHORT;
  active.value.integer = static_cast<short>(UnderWay().empty() ? 0 : UnderWay().size() == 1 ? 1 : 3);
  HostForceVar(HostFromUtf8("CMDACTIVE"), active);
}

// The reactors hear a transparent command by its name alone.
HostStringView GlobalName(HostStringView name) { return name.starts_with(ACHAR('\'')) ? name.substr(1) : name; }

}  // namespace

void HostBeginCommand(HostStringView name) {
  UnderWay().emplace_back(name);
  Publish();
  HostNotifyEditor(EditorEvent::CommandWillStart, GlobalName(name));
}

void HostEndInnermostCommand(EditorEvent end) {
  if (UnderWay().empty()) return;
  HostString name(GlobalName(UnderWay().back()));
  UnderWay().pop_back();
  Publish();
  HostNotifyEditor(end, name);
}

void HostEndCommand(EditorEvent end) {
  if (end == EditorEvent::CommandEnded) {
    HostEndInnermostCommand(end);
    return;
  }
  // Every level hears its own end, innermost first; a command a reactor starts
  // meanwhile is not among them.
  for (size_t levels = UnderWay().size(); levels > 0 && !UnderWay().empty(); --levels) HostEndInnermostCommand(end);
}

bool HostTransparentUnderWay() { return !UnderWay().empty() && UnderWay().back().starts_with(ACHAR('\'')); }

int HostCommandDepth() { return static_cast<int>(UnderWay().size()); }

void DefineCommandTestFunctions() {
  // (host-begin-command NAME): a host command starts and stays under way.
  DefineHostFunction(HostFromUtf8("host-begin-command"), [](const ResBuf* args) -> ResBuf* {
    if (!args || args->type != RTSTR || !args->value.string) return nullptr;
    HostBeginCommand(args->value.string);
    return acutNewRb(RTT);
  });
  // (host-end-command ["cancel" | "fail"]): the innermost command ends.
  DefineHostFunction(HostFromUtf8("host-end-command"), [](const ResBuf* args) -> ResBuf* {
    if (UnderWay().empty()) return nullptr;
    EditorEvent end = EditorEvent::CommandEnded;
    if (args && args->type == RTSTR && args->value.string) {
      HostString how = HostLower(args->value.string);
      if (how == HostFromUtf8("cancel")) end = EditorEvent::CommandCancelled;
      if (how == HostFromUtf8("fail")) end = EditorEvent::CommandFailed;
    }
    HostEndCommand(end);
    return acutNewRb(RTT);
  });
}

void ResetActiveCommands() { UnderWay().clear(); }
