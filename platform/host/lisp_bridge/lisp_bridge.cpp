/*
 * Links LISP to the native functions of plug-ins. acedDefun maps an upper-cased name to a code and
 * module in the current document. HostCallNative looks the name up, makes a stack NativeCall the
 * current call and sends the defining module the invoke message. During that message the plug-in
 * reads its code and arguments and answers through the acedRet functions, which all pass through
 * Answer into the caller's NativeAnswer. Symbol access and acedInvoke go to the current document's
 * LISP environment.
 */
#include "platform/host/lisp_bridge/lisp_bridge.h"

#include <optional>
#include <utility>

#include "platform/host/database/selection.h"
#include "platform/host/documents/document_lisp.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/host_state.h"
#include "platform/host/modules/entry_point.h"
#include "platform/host/modules/modules.h"
#include "platform/host/output.h"

namespace {

// The native call under way; calls nest when a native function invokes LISP.
struct NativeCall {
  int code = RTERROR;
  ResBuf* args = nullptr;  // until the plug-in takes it
  bool argsTaken = false;
  // Points at HostCallNative's argument, so it is valid only while that call runs.
  const std::function<ResBuf*()>* copyArgs = nullptr;
  NativeAnswer* answer = nullptr;
};
// Null outside a native call. Otherwise it points at HostCallNative's local NativeCall, and the
// outer call's pointer is saved so nested calls restore it.
NativeCall* call = nullptr;

// Each answer frees the one before, so the last result call wins. Outside a call, the item is
// freed and RTERROR is returned.
int Answer(ResBuf* item, bool list = false) {
  if (!call) {
    acutRelRb(item);
    return RTERROR;
  }
  // A selection set handed to LISP outlives the native reference that made it.
  for (const ResBuf* at = item; at; at = at->next)
    if (at->type == RTPICKS) HostSSHeldByLisp(at->value.name);
  acutRelRb(call->answer->chain);
  call->answer->chain = item;
  call->answer->list = list;
  return RTNORM;
}

// A copy, since the function may undefine itself while it runs.
std::optional<NativeDefinition> FindNative(HostStringView name) {
  Document* doc = curDoc();
  if (!doc) return std::nullopt;
  auto found = doc->natives.find(HostUpper(name));
  if (found == doc->natives.end()) return std::nullopt;
  return found->second;
}

}  // namespace

int acedDefun(HostStringView name, short code) {
  Document* doc = curDoc();
  Module* module = RunningModule();
  // A module is required, so definitions can be made only while the host is sending a plug-in a
  // message. Redefining a name hands it to the latest plug-in.
  if (!doc || !module || name.empty()) return RTERROR;
  doc->natives[HostUpper(name)] = NativeDefinition{code, module};
  return RTNORM;
}

int acedUndef(HostStringView name, short code) {
  Document* doc = curDoc();
  if (!doc) return RTERROR;
  auto found = doc->natives.find(HostUpper(name));
  // The code must match as well, so a plug-in cannot undefine a name it does not hold under that
  // code.
  if (found == doc->natives.end() || found->second.code != code) return RTERROR;
  doc->natives.erase(found);
  return RTNORM;
}

int acedGetFunCode() { return call ? call->code : RTERROR; }

ResBuf* acedGetArgs() {
  if (!call) return nullptr;
  if (!call->argsTaken) {
    call->argsTaken = true;
    // call->args becomes null, so the release after the message frees nothing the plug-in now
    // owns.
    return std::exchange(call->args, nullptr);
  }
  return (*call->copyArgs)();
}

int acedRetNil() { return Answer(nullptr); }
int acedRetT() { return Answer(acutNewRb(RTT)); }
int acedRetVoid() { return Answer(acutNewRb(RTVOID)); }

// LISP integers are 32-bit: the answer keeps the whole value, in the short
// form when it fits, as a LISP integer is handed to a plug-in.
int acedRetInt(int value) {
  // 40000 becomes RTLONG, while -5 stays RTSHORT.
  if (value >= -32768 && value <= 32767) {
    ResBuf* item = acutNewRb(RTSHORT);
    item->value.integer = static_cast<short>(value);
    return Answer(item);
  }
  ResBuf* item = acutNewRb(RTLONG);
  item->value.longInt = value;
  return Answer(item);
}

int acedRetReal(double value) {
  ResBuf* item = acutNewRb(RTREAL);
  item->value.real = value;
  return Answer(item);
}

int acedRetStr(HostStringView text) {
  ResBuf* item = acutNewRb(RTSTR);
  item->value.string = nullptr;
  SetString(item, text);
  return Answer(item);
}

int acedRetPoint(const double point[3]) {
  ResBuf* item = acutNewRb(RT3DPOINT);
  for (int i = 0; i < 3; ++i) item->value.point[i] = point[i];
  return Answer(item);
}

int acedRetName(const AdsName& name, short type) {
  // The type is used as given; with RTPICKS, Answer marks the set as held by LISP.
  ResBuf* item = acutNewRb(type);
  item->value.name = name;
  return Answer(item);
}

// The chain is copied, so the plug-in still owns and releases its own.
int acedRetList(const ResBuf* chain) { return Answer(CopyChain(chain), true); }

int acedGetSym(HostStringView name, ResBuf** value) {
  Document* doc = curDoc();
  if (!doc || !value) return RTERROR;
  return Lisp().getSymbol(*doc->lisp, name, value);
}

int acedPutSym(HostStringView name, const ResBuf* value) {
  Document* doc = curDoc();
  if (!doc) return RTERROR;
  return Lisp().putSymbol(*doc->lisp, name, value);
}

int acedInvoke(const ResBuf* args, ResBuf** result) {
  Document* doc = curDoc();
  if (!doc || !result) return RTERROR;
  return Lisp().invoke(*doc->lisp, args, result);
}

void acdbFail(HostStringView text) {
  HostPrintUtf8("\nApplication ERROR: ");
  acutPrintf(text);
  HostPrintUtf8("\n");
}

bool HostIsNative(HostStringView name) { return FindNative(name).has_value(); }

int HostCallNative(HostStringView name, ResBuf* args, const std::function<ResBuf*()>& copyArgs,
                   NativeAnswer& answer) {
  // The definition is copied, so acedUndef during the call cannot pull the module out from under
  // it.
  std::optional<NativeDefinition> definition = FindNative(name);
  if (!definition) {
    acutRelRb(args);
    return RTERROR;
  }
  NativeCall current{definition->code, args, false, &copyArgs, &answer};
  NativeCall* outer = call;
  call = &current;
  SendAppMessage(*definition->module, kInvkSubrMsg);
  // The outer call is restored even when the plug-in made no answer.
  call = outer;
  // This frees the arguments only when the plug-in never took them.
  acutRelRb(current.args);
  // RTNORM whatever the entry point returned; the answer itself is in answer.
  return RTNORM;
}
