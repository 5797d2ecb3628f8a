/*
 * Keeps one process-wide table of faults keyed by object and member name. GuardedMember wraps a
 * handler so that each call reads the table as it runs, so faults set or cleared later also affect
 * members already defined.
 */
#include "platform/host/automation/automation_faults.h"

#include <map>
#include <string>
#include <utility>

namespace {

std::map<std::pair<std::string, std::string>, AutomationFault, std::less<>>& Faults() {
  static std::map<std::pair<std::string, std::string>, AutomationFault, std::less<>> faults;
  return faults;
}

// The caller runs this later to fill the description, and it replaces any text already there.
HRESULT FillRaisedException(EXCEPINFO* info) {
  if (!info) return E_POINTER;
  SysFreeString(info->bstrDescription);
  info->bstrDescription = SysAllocString(u"The host refused the call.");
  return S_OK;
}

}  // namespace

AutomationFault AutomationFaultOf(std::string_view object, std::string_view member) {
  auto found = Faults().find(std::pair<std::string, std::string>(object, member));
  // Any pair not in the table means no fault.
  return found == Faults().end() ? AutomationFault::None : found->second;
}

MemberHandler GuardedMember(const char* object, const char* member, MemberHandler handler) {
  return [object, member, handler = std::move(handler)](DispatchCall& call) -> HRESULT {
    // Fail and Raise skip the handler. SFalse and WrongType run it first, then change the status
    // or overwrite the result with a double.
    switch (AutomationFaultOf(object, member)) {
      case AutomationFault::Fail: return E_FAIL;
      case AutomationFault::Raise:
        if (call.exception) {
          call.exception->scode = E_FAIL;
          call.exception->bstrSource = SysAllocString(u"AutoCAD");
          call.exception->pfnDeferredFillIn = FillRaisedException;
        }
        return DISP_E_EXCEPTION;
      case AutomationFault::SFalse: {
        const HRESULT status = handler(call);
        return FAILED(status) ? status : S_FALSE;
      }
      case AutomationFault::WrongType: {
        const HRESULT status = handler(call);
        VariantClear(call.result);
        call.result->vt = VT_R8;
        call.result->dblVal = 1.5;
        return status;
      }
      case AutomationFault::None: break;
    }
    return handler(call);
  };
}

void HostSetAutomationFault(std::string_view object, std::string_view member, AutomationFault fault) {
  const std::pair<std::string, std::string> key{std::string(object), std::string(member)};
  // None erases the entry, so the table holds only active faults.
  if (fault == AutomationFault::None)
    Faults().erase(key);
  else
    Faults()[key] = fault;
}

void ClearAutomationFaults() { Faults().clear(); }
