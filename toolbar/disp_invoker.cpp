/*
 * Calls members of an automation object by name, using the description read from its type
 * information. Attach takes a reference to the IDispatch and has LoadTypeInfo build a member
 * table. The table has one entry per function and a get and a put entry per variable, each with
 * its DISPID, invoke kind and resolved parameter types. CallMember converts the caller's DispArg
 * values into reversed VARIANT arguments and calls Invoke. It keeps each member's result in a slot
 * of its own, and GetProperty and CallMethod return pointers into those slots. While a
 * SharedMemberTables object is the open scope, tables are cached per ITypeInfo pointer and reused
 * by later invokers of the same type.
 */
#include "toolbar/disp_invoker.h"

#include <climits>

#include "platform/host/automation/com_runtime.h"
#include "platform/host/text.h"

namespace {

// The tables of the scope that is open, or none.
SharedMemberTables*& OpenTables() {
  // Only one scope is open at a time; LoadTypeInfo consults and fills only this one.
  static SharedMemberTables* open = nullptr;
  return open;
}

// Frees a type description's parts on every way out of a scope.
struct HeldType {
  ITypeInfo* info = nullptr;
  TYPEATTR* attributes = nullptr;
  // Attributes are released through info before info itself, so attributes must never be set
  // without info.
  ~HeldType() {
    if (attributes) info->ReleaseTypeAttr(attributes);
    if (info) info->Release();
  }
};

bool IsByRefValue(VARTYPE type) {
  // Arrays are excluded; for example VT_BYREF|VT_I4 passes, VT_BYREF|VT_VARIANT (12) is inside the
  // range and passes, and VT_BYREF|VT_DECIMAL (14) fails.
  if ((type & VT_BYREF) == 0 || (type & VT_ARRAY) != 0) return false;
  const VARTYPE base = type & ~VT_BYREF;
  return (base >= VT_I2 && base <= VT_UNKNOWN) || base == VT_UI1;
}

bool IsArray(VARTYPE type) {
  if ((type & VT_ARRAY) == 0) return false;
  const VARTYPE base = type & ~(VT_ARRAY | VT_BYREF);
  // A bare VT_ARRAY with base VT_EMPTY is accepted because ResolveVarType yields it for a
  // SAFEARRAY without an element descriptor.
  return base == VT_EMPTY || (base >= VT_I2 && base <= VT_UNKNOWN) || base == VT_UI1;
}

template <typename T>
const T* As(const DispArg* value) {
  // A null value or a value of another alternative both give null, so callers treat a missing and
  // a mismatched value alike.
  return value ? std::get_if<T>(value) : nullptr;
}

// Fills one argument of the type already set in it. Answers whether the type takes
// a value from the caller; a value of another kind, or none, leaves the argument
// holding only its type (an empty VARIANT for a VT_VARIANT parameter).
bool FillArgument(VARIANT& arg, const DispArg* value, std::vector<BSTR>& made) {
  // A true answer consumes the caller's value even when its kind did not fit. Only a type this
  // switch cannot fill answers false, and then CallMember hands the same value to the next
  // parameter.
  const VARTYPE type = arg.vt;
  const std::int32_t* integer = As<std::int32_t>(value);
  switch (type) {
    case VT_I2:
      // Truncates to 16 bits; 70000 becomes 4464.
      if (integer) arg.iVal = static_cast<std::int16_t>(*integer);
      return true;
    case VT_I4:
    case VT_INT:
      if (integer) arg.lVal = *integer;
      return true;
    case VT_ERROR:
      if (integer) arg.scode = *integer;
      return true;
    case VT_BOOL:
      // Any nonzero integer becomes VARIANT_TRUE (-1), so 2 and 1 pass alike.
      if (integer) arg.boolVal = *integer ? VARIANT_TRUE : VARIANT_FALSE;
      return true;
    case VT_UI1:
      // Keeps the low 8 bits; 300 becomes 44.
      if (integer) arg.bVal = static_cast<std::uint8_t>(*integer);
      return true;
    case VT_R4:
      if (auto* f = As<float>(value)) arg.fltVal = *f;
      return true;
    case VT_R8:
    case VT_DATE:
      if (auto* d = As<double>(value)) arg.dblVal = *d;
      return true;
    case VT_CY:
      if (auto* c = As<CY>(value)) arg.cyVal = *c;
      return true;
    case VT_BSTR:
      // The copy is recorded in made so CallMember frees it after Invoke returns.
      if (auto* text = As<std::u16string_view>(value)) made.push_back(arg.bstrVal = SysAllocString(*text));
      return true;
    case VT_DISPATCH:
      // No reference is added here; the caller's pointer must outlive the call.
      if (auto* object = As<IDispatch*>(value)) arg.pdispVal = *object;
      return true;
    case VT_UNKNOWN:
      if (auto* object = As<IDispatch*>(value)) arg.punkVal = *object;
      // An IDispatch* or an IUnknown* value both fill a VT_UNKNOWN parameter; only one of them can
      // be held.
      if (auto* object = As<IUnknown*>(value)) arg.punkVal = *object;
      return true;
    case VT_VARIANT:
      // Passed whole and shallow: the callee sees the caller's own type and value.
      if (auto* whole = As<VARIANT>(value)) arg = *whole;
      else arg.vt = VT_EMPTY;
      return true;
    case VT_BYREF | VT_BOOL:
      if (auto* pointer = As<void*>(value)) {
        // The caller's 32-bit flag becomes a VARIANT_BOOL in its first 16 bits.
        auto* flag = static_cast<std::int32_t*>(*pointer);
        // A flag of 7 becomes 0xFFFF and 0 stays 0; the caller's integer is rewritten before the
        // call is made.
        if (flag) *flag = *flag ? 0xFFFF : 0;
        arg.byref = flag;
      }
      return true;
    default:
      // Types such as VT_DECIMAL or VT_RECORD are left unfilled and do not consume a value.
      if (!IsByRefValue(type) && !IsArray(type)) return false;
      if (auto* pointer = As<void*>(value)) arg.byref = *pointer;
      return true;
  }
}

}  // namespace

SharedMemberTables::SharedMemberTables() {
  // A second object constructed while another is open does not become open, and LoadTypeInfo never
  // sees its tables.
  if (!OpenTables()) OpenTables() = this;
}

SharedMemberTables::~SharedMemberTables() {
  if (OpenTables() == this) OpenTables() = nullptr;
  // Drops the reference Add took on each type, which kept its pointer from being reused as a key
  // for another type.
  for (auto& [type, table] : tables_) type->Release();
}

std::shared_ptr<const DispMemberTable> SharedMemberTables::Find(ITypeInfo* type) const {
  // Keys are ITypeInfo pointers, so a type is found only by the same interface pointer.
  const auto found = tables_.find(type);
  return found == tables_.end() ? nullptr : found->second;
}

void SharedMemberTables::Add(ITypeInfo* type, std::shared_ptr<const DispMemberTable> table) {
  type->AddRef();
  tables_.emplace(type, std::move(table));
}

// Each invoker initialises COM for its thread and the destructor balances it, so copies pair their
// calls too.
CDispInvoker::CDispInvoker() { CoInitialize(nullptr); }

CDispInvoker::~CDispInvoker() {
  Reset();
  CoUninitialize();
}

// Delegating to the default constructor keeps the CoInitialize and CoUninitialize counts matched
// for copies.
CDispInvoker::CDispInvoker(const CDispInvoker& other) : CDispInvoker() { Assign(other); }

CDispInvoker& CDispInvoker::operator=(const CDispInvoker& other) {
  if (this != &other) Assign(other);
  return *this;
}

void CDispInvoker::Assign(const CDispInvoker& other) {
  if (this == &other) return;
  Reset();
  dispatch = other.dispatch;
  if (dispatch) dispatch->AddRef();
  // The member table is shared, but the copy starts with empty results of its own.
  UseMembers(other.members);
}

// Every member's result starts empty.
void CDispInvoker::UseMembers(std::shared_ptr<const DispMemberTable> table) {
  // Old results are cleared first so any string or interface they hold is released before the
  // vector is refilled.
  for (VARIANT& result : results) VariantClear(&result);
  members = std::move(table);
  VARIANT empty;
  VariantInit(&empty);
  // One result slot per member, so Result(i) lines up with Member(i).
  results.assign(members ? members->size() : 0, empty);
}

void CDispInvoker::FreeExcepInfo() {
  SysFreeString(excepInfo.bstrSource);
  SysFreeString(excepInfo.bstrDescription);
  SysFreeString(excepInfo.bstrHelpFile);
  // Zeroing also clears the deferred fill-in pointer, so a later CallMember cannot run a stale
  // one.
  excepInfo = EXCEPINFO{};
}

void CDispInvoker::Reset() {
  lastResult = S_OK;
  FreeExcepInfo();
  if (dispatch) dispatch->Release();
  dispatch = nullptr;
  UseMembers(nullptr);
}

bool CDispInvoker::Attach(IDispatch* object) {
  Reset();
  // After Reset a null object leaves the invoker empty and answers false.
  if (!object) return false;
  object->AddRef();
  dispatch = object;
  // A false answer still leaves the object held, with an empty member table.
  return LoadTypeInfo();
}

bool CDispInvoker::LoadTypeInfo() {
  if (!dispatch) return false;
  HeldType type;
  lastResult = dispatch->GetTypeInfo(0, LOCALE_SYSTEM_DEFAULT, &type.info);
  if (FAILED(lastResult) || !type.info) {
    // Cleared so the holder does not release a pointer the failed call may not have set.
    type.info = nullptr;
    return false;
  }
  SharedMemberTables* shared = OpenTables();
  // A cached table skips reading the type's functions and variables.
  if (auto known = shared ? shared->Find(type.info) : nullptr) {
    UseMembers(std::move(known));
    return true;
  }
  lastResult = type.info->GetTypeAttr(&type.attributes);
  if (FAILED(lastResult) || !type.attributes) {
    type.attributes = nullptr;
    return false;
  }
  if (type.attributes->typekind != TKIND_DISPATCH && type.attributes->typekind != TKIND_COCLASS) {
    // S_FALSE marks a kind other than a dispatch interface or coclass.
    lastResult = S_FALSE;
    return false;
  }
  // Members come from a coclass's default interface; its default source interface
  // is the one the object calls, not one it answers.
  HeldType chosen;
  const HeldType* source = &type;
  if (type.attributes->typekind == TKIND_COCLASS) {
    for (unsigned i = 0; i < type.attributes->cImplTypes; ++i) {
      int flags = 0;
      lastResult = type.info->GetImplTypeFlags(i, &flags);
      // Only an implemented type flagged default and not flagged source is chosen.
      if (FAILED(lastResult) || (flags & IMPLTYPEFLAG_FDEFAULT) == 0 || (flags & IMPLTYPEFLAG_FSOURCE) != 0) continue;
      HREFTYPE reference = 0;
      HeldType candidate;
      // A failure ends the scan, keeping any interface already chosen.
      if (FAILED(lastResult = type.info->GetRefTypeOfImplType(i, &reference))) break;
      if (FAILED(lastResult = type.info->GetRefTypeInfo(reference, &candidate.info)) || !candidate.info) {
        candidate.info = nullptr;
        break;
      }
      if (FAILED(lastResult = candidate.info->GetTypeAttr(&candidate.attributes)) || !candidate.attributes) {
        candidate.attributes = nullptr;
        break;
      }
      // The previous choice moves into candidate and is released at the end of this iteration, so
      // the last qualifying interface wins.
      std::swap(chosen.info, candidate.info);
      std::swap(chosen.attributes, candidate.attributes);
    }
    if (!chosen.info) {
      // S_FALSE reports that no default interface was found when no call failed.
      if (lastResult == S_OK) lastResult = S_FALSE;
      return false;
    }
    source = &chosen;
  }
  auto table = std::make_shared<DispMemberTable>();
  if (!ReadMembers(source->info, *source->attributes, *table)) {
    UseMembers(nullptr);
    return false;
  }
  // The table is cached under the type first obtained (the coclass), not under the chosen
  // interface.
  if (shared) shared->Add(type.info, table);
  UseMembers(std::move(table));
  return true;
}

bool CDispInvoker::ReadMembers(ITypeInfo* info, const TYPEATTR& attributes, DispMemberTable& table) {
  const int funcCount = attributes.cFuncs;
  const int varCount = attributes.cVars;
  // Functions come first, then variable getters, then variable putters; with 5 functions and 2
  // variables, entries 0–4 are functions, 5–6 getters and 7–8 putters.
  table.resize(static_cast<std::size_t>(funcCount + 2 * varCount));

  auto nameOf = [&](DISPID id, std::u16string& name) {
    BSTR text = nullptr;
    unsigned count = 0;
    // One name slot is requested, which holds the member's own name.
    lastResult = info->GetNames(id, &text, 1, &count);
    name = BstrView(text);
    SysFreeString(text);
    return SUCCEEDED(lastResult);
  };

  for (int i = 0; i < funcCount; ++i) {
    FUNCDESC* function = nullptr;
    if (FAILED(lastResult = info->GetFuncDesc(static_cast<unsigned>(i), &function)) || !function) return false;
    DispMemberInfo& member = table[static_cast<std::size_t>(i)];
    member.dispId = function->memid;
    const bool named = nameOf(function->memid, member.name);
    const int kind = function->invkind;
    // Only a single invoke kind is kept (method 1, get 2, put 4, putref 8); anything else becomes
    // 0, which CallMember refuses with S_FALSE.
    member.kind = kind == 1 || kind == 2 || kind == 4 || kind == 8 ? static_cast<std::uint16_t>(kind) : 0;
    const VARTYPE result = function->elemdescFunc.tdesc.vt;
    // A void or null return is stored as VT_EMPTY.
    member.resultType = result == VT_VOID || result == VT_NULL ? VARTYPE{VT_EMPTY} : result;
    member.paramCount = function->cParams > 0 && function->lprgelemdescParam ? function->cParams : 0;
    for (int p = 0; p < member.paramCount; ++p)
      member.paramTypes.push_back(ResolveVarType(function->lprgelemdescParam[p].tdesc, info));
    info->ReleaseFuncDesc(function);
    // The description is released before a naming failure aborts the read.
    if (!named) return false;
  }

  for (int j = 0; j < varCount; ++j) {
    VARDESC* variable = nullptr;
    if (FAILED(lastResult = info->GetVarDesc(static_cast<unsigned>(j), &variable)) || !variable) return false;
    DispMemberInfo& get = table[static_cast<std::size_t>(funcCount + j)];
    DispMemberInfo& put = table[static_cast<std::size_t>(funcCount + varCount + j)];
    get.dispId = put.dispId = variable->memid;
    const bool named = nameOf(variable->memid, get.name);
    if (named) put.name = get.name;
    // Other kinds of variable leave both entries as resize made them, apart from their DISPID and
    // name.
    if (variable->varkind == VAR_DISPATCH) {
      get.kind = DISPATCH_PROPERTYGET;
      get.resultType = variable->elemdescVar.tdesc.vt;
      put.kind = DISPATCH_PROPERTYPUT;
      put.paramCount = 1;
      put.paramTypes.push_back(ResolveVarType(variable->elemdescVar.tdesc, info));
    }
    info->ReleaseVarDesc(variable);
    if (!named) return false;
  }
  return true;
}

VARTYPE CDispInvoker::ResolveVarType(const TYPEDESC& descriptor, ITypeInfo* typeInfo) {
  switch (descriptor.vt) {
    case VT_SAFEARRAY:
      if (!descriptor.lptdesc) return VT_ARRAY;
      // A SAFEARRAY of BSTR becomes VT_BSTR|VT_ARRAY.
      return static_cast<VARTYPE>(ResolveVarType(*descriptor.lptdesc, typeInfo) | VT_ARRAY);
    case VT_PTR: {
      if (!descriptor.lptdesc) return VT_BYREF;
      const TYPEDESC& pointed = *descriptor.lptdesc;
      // A pointer to an enum whose first constant is a VT_I4 becomes VT_I4|VT_BYREF.
      const VARTYPE target = pointed.vt == VT_USERDEFINED ? ResolveUserType(pointed.hreftype, typeInfo) : pointed.vt;
      return static_cast<VARTYPE>(target | VT_BYREF);
    }
    case VT_USERDEFINED: return ResolveUserType(descriptor.hreftype, typeInfo);
    default: return descriptor.vt;
  }
}

VARTYPE CDispInvoker::ResolveUserType(HREFTYPE reference, ITypeInfo* typeInfo) {
  HeldType user;
  if (!typeInfo || FAILED(typeInfo->GetRefTypeInfo(reference, &user.info)) || !user.info) {
    user.info = nullptr;
    return VT_USERDEFINED;
  }
  if (FAILED(user.info->GetTypeAttr(&user.attributes)) || !user.attributes) {
    user.attributes = nullptr;
    return VT_USERDEFINED;
  }
  // An alias resolves to the type it names, following further aliases.
  if (user.attributes->typekind == TKIND_ALIAS) return ResolveVarType(user.attributes->tdescAlias, user.info);
  // Types other than aliases and enums, such as interfaces or records, stay VT_USERDEFINED.
  if (user.attributes->typekind != TKIND_ENUM) return VT_USERDEFINED;
  VARDESC* first = nullptr;
  if (FAILED(user.info->GetVarDesc(0, &first)) || !first) return VT_USERDEFINED;
  // An enum takes the type of its first constant's value, falling back to its declared element
  // type.
  const VARTYPE type = first->varkind == VAR_CONST && first->lpvarValue
                           ? first->lpvarValue->vt
                           : ResolveVarType(first->elemdescVar.tdesc, user.info);
  user.info->ReleaseVarDesc(first);
  return type;
}

int CDispInvoker::FindMember(std::u16string_view name, std::uint16_t kind) const {
  for (int i = 0; i < MemberCount(); ++i) {
    const DispMemberInfo& member = Member(i);
    // Kind must match, so a property's get and put entries, which share a name, are told apart.
    if (member.kind == kind && HostEqualNoCase(member.name, name)) return i;
  }
  return -1;
}

const VARIANT* CDispInvoker::GetProperty(std::u16string_view name) {
  const int index = FindMember(name, DISPATCH_PROPERTYGET);
  return index < 0 ? nullptr : GetPropertyAt(index);
}

const VARIANT* CDispInvoker::GetPropertyAt(int index) {
  if (index < 0 || index >= MemberCount()) return nullptr;
  if (Member(index).kind != DISPATCH_PROPERTYGET) return nullptr;
  // Any success code other than S_OK counts as failure. The pointer stays valid until the same
  // member is called again or the members are replaced.
  return CallMember(index) == S_OK ? &Result(index) : nullptr;
}

bool CDispInvoker::PutProperty(std::u16string_view name, std::span<const DispArg> values) {
  const int index = FindMember(name, DISPATCH_PROPERTYPUT);
  return index >= 0 && CallMember(index, values) == S_OK;
}

const VARIANT* CDispInvoker::CallMethod(std::u16string_view name, std::span<const DispArg> values) {
  const int index = FindMember(name, DISPATCH_METHOD);
  if (index < 0) return nullptr;
  // A method returning nothing still yields a pointer to an empty VARIANT on success.
  return CallMember(index, values) == S_OK ? &Result(index) : nullptr;
}

HRESULT CDispInvoker::CallMember(int index, std::span<const DispArg> values) {
  lastResult = S_OK;
  if (index < 0 || index >= MemberCount() || !dispatch) return lastResult = DISP_E_MEMBERNOTFOUND;
  const DispMemberInfo& member = Member(index);
  VARIANT& result = results[static_cast<std::size_t>(index)];
  // Members with an unrecognised kind are never invoked.
  if (member.kind == 0) return lastResult = S_FALSE;

  // The first parameter goes in the last element, as Invoke expects.
  const auto count = static_cast<std::size_t>(member.paramCount);
  std::vector<VARIANT> args(count);
  std::vector<BSTR> made;
  std::size_t next = 0;
  // For parameters (VT_BSTR, VT_I4) and values {name, 3}, the name goes to args[1] and 3 to
  // args[0]. Extra values are ignored, and missing ones leave a parameter holding only its type.
  for (std::size_t p = 0; p < count; ++p) {
    VARIANT& arg = args[count - 1 - p];
    VariantInit(&arg);
    arg.vt = member.paramTypes[p];
    const DispArg* value = next < values.size() ? &values[next] : nullptr;
    if (FillArgument(arg, value, made)) ++next;
  }
  DISPID putId = DISPID_PROPERTYPUT;
  const bool put = member.kind == DISPATCH_PROPERTYPUT || member.kind == DISPATCH_PROPERTYPUTREF;
  // A property put must name its single value DISPID_PROPERTYPUT, or Invoke rejects it.
  DISPPARAMS params{args.data(), put ? &putId : nullptr, static_cast<unsigned>(count), put ? 1u : 0u};

  // The previous result in this member's slot is released before Invoke writes the new one.
  VariantClear(&result);
  FreeExcepInfo();
  unsigned argError = UINT_MAX;
  lastResult = dispatch->Invoke(member.dispId, IID_NULL, LOCALE_SYSTEM_DEFAULT, member.kind, &params, &result,
                                &excepInfo, &argError);
  // The strings are freed whether or not Invoke succeeded.
  for (BSTR text : made) SysFreeString(text);

  if (FAILED(lastResult)) {
    VariantClear(&result);
    if (lastResult == DISP_E_EXCEPTION) {
      // On an exception, the host's details are completed and left in excepInfo for the caller;
      // every other outcome frees them.
      if (excepInfo.pfnDeferredFillIn) excepInfo.pfnDeferredFillIn(&excepInfo);
      return lastResult;
    }
  }
  FreeExcepInfo();
  return lastResult;
}
