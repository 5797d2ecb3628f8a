// The SETVAR command, typed or sent by a command call: SETVAR NAME VALUE. A change
// the host refuses fails the command.
#include "platform/host/command_effects/command_engine.h"
#include "platform/host/host_control.h"
#include "platform/host/scripting/host_functions.h"
#include "platform/host/views/sysvars.h"

namespace {

// A typed value is text; a variable that holds a number takes it as a number.
int SetFromAnswer(HostStringView name, const CommandAnswer& answer) {
  ResBuf current;
  if (acedGetVar(name, &current) != RTNORM) return RTERROR;
  const bool text = current.type == RTSTR;
  ReleaseValue(current);
  ResBuf value;
  if (answer.type == RTSTR && text) {
    value.type = RTSTR;
    value.value.string = nullptr;
    SetString(&value, answer.text);
    const int status = acedSetVar(name, &value);
    ReleaseValue(value);
    return status;
  }
  value.type = RTREAL;
  if (answer.type == RTPOINT || answer.type == RT3DPOINT) {
    value.type = answer.type;
    for (int i = 0; i < 3; ++i) value.value.point[i] = answer.point[i];
  } else if (!answer.Number(value.value.real)) {
    return RTERROR;
  }
  return acedSetVar(name, &value);
}

CommandTask Setvar(CommandPrompts& prompts) {
  const CommandAnswer name = co_await prompts.Next();
  if (name.Empty() || name.type != RTSTR) co_return;
  const CommandAnswer value = co_await prompts.Next();
  if (value.Empty()) co_return;
  if (SetFromAnswer(name.text, value) != RTNORM) prompts.Fail();
}

// (host-fail-setvar NAME): the next change of the variable fails after its
// sysVarWillChange notification, as a change the host refuses.
ResBuf* FailSetvar(const ResBuf* args) {
  if (!args || args->type != RTSTR || !args->value.string) return nullptr;
  HostFailNextVarChange(args->value.string);
  return acutNewRb(RTT);
}

const bool defined = [] {
  HostDefineCommand("SETVAR", Setvar);
  DefineHostFunction(HostFromUtf8("host-fail-setvar"), FailSetvar);
  return true;
}();

}  // namespace
