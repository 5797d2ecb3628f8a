// The SETVAR command, typed or sent by a command call: SETVAR NAME VALUE. It is
// announced to the editor reactors like any command, around the change itself.
#include <cstdlib>

#include "platform/host/commands.h"
#include "platform/host/editor.h"
#include "platform/host/sysvars.h"
#include "platform/lisp/lisp.h"

namespace {

// A typed value is text; a variable that holds a number takes it as a number.
int SetFromToken(HostStringView name, const ResBuf& token) {
  ResBuf current;
  if (acedGetVar(name, &current) != RTNORM) return RTERROR;
  const bool text = current.type == RTSTR;
  ReleaseValue(current);
  if (token.type != RTSTR || text) return acedSetVar(name, &token);
  const std::string digits = HostToUtf8(token.value.string ? token.value.string : HostString().c_str());
  char* end = nullptr;
  ResBuf number;
  number.type = RTREAL;
  number.value.real = std::strtod(digits.c_str(), &end);
  if (digits.empty() || *end) return RTERROR;
  return acedSetVar(name, &number);
}

int Setvar(const ResBuf* args) {
  const HostString command = HostFromUtf8("SETVAR");
  HostNotifyEditor(EditorEvent::CommandWillStart, command);
  int status = RTERROR;
  if (args && args->type == RTSTR && args->value.string && args->next)
    status = SetFromToken(args->value.string, *args->next);
  HostNotifyEditor(status == RTNORM ? EditorEvent::CommandEnded : EditorEvent::CommandFailed, command);
  return status;
}

// (host-fail-setvar NAME): the next change of the variable fails after its
// sysVarWillChange notification, as a change the host refuses.
ResBuf* FailSetvar(const ResBuf* args) {
  if (!args || args->type != RTSTR || !args->value.string) return nullptr;
  HostFailNextVarChange(args->value.string);
  return acutNewRb(RTT);
}

const bool defined = [] {
  HostDefineCommandEffect(HostFromUtf8("SETVAR"), Setvar);
  lisp::DefineHostFunction(HostFromUtf8("host-fail-setvar"), FailSetvar);
  return true;
}();

}  // namespace
