#pragma once

#include <string_view>
#include <utility>

#include "platform/host/automation/automation_controls.h"
#include "platform/host/automation/dispatch_object.h"

// The faults set with HostSetAutomationFault, shared by every automation model of
// the stand-in (the host's menu groups and toolbars, the spreadsheet program).
AutomationFault AutomationFaultOf(std::string_view object, std::string_view member);
// The member's handler as the fault set for (object, member) lets it run.
MemberHandler GuardedMember(const char* object, const char* member, MemberHandler handler);
void ClearAutomationFaults();

// An object of a model whose members (and type information, as the member
// "GetTypeInfo") pass the faults set for its kind.
class FaultableObject : public DispatchObject {
 public:
  FaultableObject(const char* kind, ITypeInfo* type) : DispatchObject(type), kind_(kind) {}

  HRESULT GetTypeInfo(unsigned index, LCID locale, ITypeInfo** info) override {
    if (info && AutomationFaultOf(kind_, "GetTypeInfo") != AutomationFault::None) {
      *info = nullptr;
      return E_FAIL;
    }
    return DispatchObject::GetTypeInfo(index, locale, info);
  }

 protected:
  void Member(DISPID id, std::uint16_t flags, const char* name, unsigned minArgs, unsigned maxArgs,
              MemberHandler handler) {
    Define(id, flags, minArgs, maxArgs, GuardedMember(kind_, name, std::move(handler)));
  }

 private:
  const char* kind_;
};
