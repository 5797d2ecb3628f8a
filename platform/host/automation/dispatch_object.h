#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/automation/type_info.h"

// An object reached by name: its type information, and a handler for each member
// and kind of call. Invoke checks the call's form (interface, named argument of a
// property write, argument count) and hands the handler the arguments in the
// order of the member's parameters.
struct DispatchCall {
  std::vector<const VARIANT*> args;  // first parameter first; a property write's new value last
  VARIANT* result = nullptr;         // never null: Invoke supplies a scratch value
  EXCEPINFO* exception = nullptr;    // may be null
};

using MemberHandler = std::function<HRESULT(DispatchCall& call)>;

class HOST_API DispatchObject : public IDispatch {
 public:
  // Takes a reference to the type information (none: GetTypeInfo fails).
  explicit DispatchObject(ITypeInfo* type);

  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  HRESULT GetTypeInfo(unsigned index, LCID locale, ITypeInfo** info) override;
  HRESULT Invoke(DISPID member, const IID& iid, LCID locale, std::uint16_t flags, DISPPARAMS* params,
                 VARIANT* result, EXCEPINFO* exception, unsigned* argError) override;

  // `flags` is one DISPATCH_ kind; arguments beyond `maxArgs` are refused, fewer
  // than `minArgs` too.
  void Define(DISPID member, std::uint16_t flags, unsigned minArgs, unsigned maxArgs, MemberHandler handler);

 protected:
  ~DispatchObject() override;

 private:
  struct Member {
    unsigned minArgs = 0;
    unsigned maxArgs = 0;
    MemberHandler handler;
  };
  std::atomic<std::uint32_t> references_{1};
  ITypeInfo* type_;
  std::map<std::pair<DISPID, std::uint16_t>, Member> members_;
};

// Reading arguments: false when the value is not of a type the member accepts.
// Integers come as VT_I4, VT_I2, VT_UI1 or VT_INT; texts as VT_BSTR; flags as VT_BOOL.
HOST_API bool ArgInt(const VARIANT* value, std::int32_t& out);
HOST_API bool ArgText(const VARIANT* value, std::u16string& out);
HOST_API bool ArgBool(const VARIANT* value, bool& out);

// Writing results (the result is empty beforehand).
HOST_API void ResultInt(VARIANT* result, std::int32_t value);
HOST_API void ResultText(VARIANT* result, std::u16string_view text);
HOST_API void ResultBool(VARIANT* result, bool value);
// Hands the caller the object's reference.
HOST_API void ResultObject(VARIANT* result, IDispatch* object);
