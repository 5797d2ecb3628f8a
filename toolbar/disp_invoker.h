#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/host/automation/type_info.h"

// One callable member of an automation object, as its type information gives it.
struct DispMemberInfo {
  DISPID dispId = 0;
  std::u16string name;
  // 1 method, 2 property get, 4 property put, 8 property put by reference, 0 not callable.
  std::uint16_t kind = 0;
  VARTYPE resultType = VT_EMPTY;  // VT_EMPTY when the member answers nothing
  std::int32_t paramCount = 0;
  std::vector<VARTYPE> paramTypes;
};

// The members of one type: functions, then variable gets, then variable puts.
using DispMemberTable = std::vector<DispMemberInfo>;

// One value a caller supplies for a parameter. Which alternative a parameter type
// takes: integers (VT_I2, VT_I4, VT_INT, VT_ERROR, VT_BOOL, VT_UI1), float (VT_R4),
// double (VT_R8, VT_DATE), CY (VT_CY), wide text (VT_BSTR), interface pointers
// (VT_DISPATCH, VT_UNKNOWN), a whole VARIANT (VT_VARIANT), and a pointer for every
// by-reference and array type.
using DispArg = std::variant<std::int32_t, float, double, CY, std::u16string_view, IDispatch*, IUnknown*, VARIANT, void*>;

// While one lives, engines attached to objects of one type share the member table
// read at the first attach: every toolbar, item and collection the host hands out
// answers its kind's type information, and reading it costs calls for every member,
// name and parameter. Each table holds a reference to its type, so no other type
// comes to the same address meanwhile; both go when the scope ends. Scopes do not
// nest: one opened inside another leaves the sharing to the outer one.
class SharedMemberTables {
 public:
  SharedMemberTables();
  ~SharedMemberTables();
  SharedMemberTables(const SharedMemberTables&) = delete;
  SharedMemberTables& operator=(const SharedMemberTables&) = delete;

  std::shared_ptr<const DispMemberTable> Find(ITypeInfo* type) const;
  void Add(ITypeInfo* type, std::shared_ptr<const DispMemberTable> table);

 private:
  std::map<ITypeInfo*, std::shared_ptr<const DispMemberTable>> tables_;
};

// Calls an automation object's members by name. Attaching reads the object's type
// information into a table of members, or takes the table of its type from the
// open SharedMemberTables. A call builds its arguments from the member's
// parameter types. Success means exactly S_OK: S_FALSE and other success codes
// count as failure. Result VARIANTs handed out belong to the engine (each engine
// has its own) and stay valid until the same member is called again or the engine
// is reset.
class CDispInvoker {
 public:
  CDispInvoker();
  ~CDispInvoker();
  CDispInvoker(const CDispInvoker& other);
  CDispInvoker& operator=(const CDispInvoker& other);

  void Assign(const CDispInvoker& other);
  void Reset();
  bool Attach(IDispatch* dispatch);
  bool LoadTypeInfo();
  VARTYPE ResolveVarType(const TYPEDESC& descriptor, ITypeInfo* typeInfo);
  int FindMember(std::u16string_view name, std::uint16_t kind) const;
  const VARIANT* GetProperty(std::u16string_view name);
  const VARIANT* GetPropertyAt(int index);
  bool PutProperty(std::u16string_view name, std::span<const DispArg> values);
  const VARIANT* CallMethod(std::u16string_view name, std::span<const DispArg> values = {});
  HRESULT CallMember(int index, std::span<const DispArg> values = {});

  HRESULT LastResult() const { return lastResult; }
  const EXCEPINFO& ExcepInfo() const { return excepInfo; }
  int MemberCount() const { return static_cast<int>(results.size()); }
  const DispMemberInfo& Member(int index) const { return (*members)[static_cast<std::size_t>(index)]; }
  // The member's last answer; cleared before each call.
  const VARIANT& Result(int index) const { return results[static_cast<std::size_t>(index)]; }

 private:
  VARTYPE ResolveUserType(HREFTYPE reference, ITypeInfo* typeInfo);
  bool ReadMembers(ITypeInfo* info, const TYPEATTR& attributes, DispMemberTable& table);
  void UseMembers(std::shared_ptr<const DispMemberTable> table);
  void FreeExcepInfo();

  IDispatch* dispatch = nullptr;
  std::shared_ptr<const DispMemberTable> members;
  std::vector<VARIANT> results;  // one for each member
  HRESULT lastResult = S_OK;
  EXCEPINFO excepInfo{};  // kept only after a call that failed with DISP_E_EXCEPTION
};
