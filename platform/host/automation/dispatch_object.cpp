/*
 * A reference-counted object whose members are found by id and call kind in a map that Define
 * fills. Invoke checks the interface id, the parameter block, how a property write names its value
 * and the argument count. It then passes the handler a DispatchCall with the arguments in
 * parameter order, and the Arg and Result helpers read and fill its values.
 */
#include "platform/host/automation/dispatch_object.h"

DispatchObject::DispatchObject(ITypeInfo* type) : type_(type) {
  if (type_) type_->AddRef();
}

DispatchObject::~DispatchObject() {
  if (type_) type_->Release();
}

std::uint32_t DispatchObject::AddRef() { return ++references_; }

// References start at 1 for the creator, and the object deletes itself when the count reaches
// zero, so it must be created with new.
std::uint32_t DispatchObject::Release() {
  const std::uint32_t left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT DispatchObject::GetTypeInfo(unsigned index, LCID, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  if (index != 0 || !type_) return DISP_E_BADINDEX;
  type_->AddRef();
  *info = type_;
  return S_OK;
}

void DispatchObject::Define(DISPID member, std::uint16_t flags, unsigned minArgs, unsigned maxArgs,
                            MemberHandler handler) {
  // Defining the same id and kind again replaces the earlier handler.
  members_[{member, flags}] = Member{minArgs, maxArgs, std::move(handler)};
}

HRESULT DispatchObject::Invoke(DISPID id, const IID& iid, LCID, std::uint16_t flags, DISPPARAMS* params,
                               VARIANT* result, EXCEPINFO* exception, unsigned* argError) {
  if (iid != IID_NULL) return E_INVALIDARG;
  if (!params || (params->cArgs > 0 && !params->rgvarg)) return E_POINTER;
  auto found = members_.find({id, flags});
  if (found == members_.end()) return DISP_E_MEMBERNOTFOUND;
  // Flags are compared whole, so a put combined with another kind is not treated as a write.
  const bool put = flags == DISPATCH_PROPERTYPUT || flags == DISPATCH_PROPERTYPUTREF;
  // A property write names its value; nothing else takes named arguments.
  if (put != (params->cNamedArgs == 1) || params->cNamedArgs > 1) return DISP_E_BADPARAMCOUNT;
  if (put && (!params->rgdispidNamedArgs || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
    return DISP_E_BADPARAMCOUNT;
  const Member& member = found->second;
  if (params->cArgs < member.minArgs || params->cArgs > member.maxArgs) return DISP_E_BADPARAMCOUNT;

  DispatchCall call;
  // Positional arguments arrive last first; the named value stands at the front.
  const unsigned named = params->cNamedArgs;
  // Example: a write with cArgs 3 takes rgvarg[2] and then rgvarg[1] here, then the value
  // rgvarg[0] below, giving first parameter, second parameter, value.
  for (unsigned i = params->cArgs; i > named; --i) call.args.push_back(&params->rgvarg[i - 1]);
  if (put) call.args.push_back(&params->rgvarg[0]);
  VARIANT scratch;
  VariantInit(&scratch);
  call.result = result ? result : &scratch;
  // The caller's result is cleared before the handler runs, so it must hold a valid variant on
  // entry.
  VariantClear(call.result);
  call.exception = exception;
  if (argError) *argError = 0;
  const HRESULT status = member.handler(call);
  // Clears whatever a handler wrote when the caller asked for no result.
  VariantClear(&scratch);
  return status;
}

bool ArgInt(const VARIANT* value, std::int32_t& out) {
  if (!value) return false;
  switch (value->vt) {
    case VT_I4:
    // Narrower integer types are widened to 32 bits, and every other type, including wider
    // integers, is refused.
    case VT_INT: out = value->lVal; return true;
    case VT_I2: out = value->iVal; return true;
    case VT_UI1: out = value->bVal; return true;
    default: return false;
  }
}

bool ArgText(const VARIANT* value, std::u16string& out) {
  if (!value || value->vt != VT_BSTR) return false;
  out = BstrView(value->bstrVal);
  return true;
}

bool ArgBool(const VARIANT* value, bool& out) {
  if (!value || value->vt != VT_BOOL) return false;
  out = value->boolVal != VARIANT_FALSE;
  return true;
}

void ResultInt(VARIANT* result, std::int32_t value) {
  result->vt = VT_I4;
  result->lVal = value;
}

void ResultText(VARIANT* result, std::u16string_view text) {
  result->vt = VT_BSTR;
  result->bstrVal = SysAllocString(text);
}

void ResultBool(VARIANT* result, bool value) {
  result->vt = VT_BOOL;
  result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void ResultObject(VARIANT* result, IDispatch* object) {
  result->vt = VT_DISPATCH;
  result->pdispVal = object;
}
