#pragma once

#include <array>
#include <cstdint>

#include "platform/host/automation/variant.h"

// Objects reached by name: reference counting and the dispatch interface.
using DISPID = std::int32_t;
using LCID = std::uint32_t;

constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
// The named argument that carries the new value of a property write.
constexpr DISPID DISPID_PROPERTYPUT = -3;

// What Invoke is asked to do.
enum : std::uint16_t {
  DISPATCH_METHOD = 1,
  DISPATCH_PROPERTYGET = 2,
  DISPATCH_PROPERTYPUT = 4,
  DISPATCH_PROPERTYPUTREF = 8,
};

// Interface identifiers; Invoke takes only the null one.
struct IID {
  std::array<std::uint8_t, 16> bytes{};
  bool operator==(const IID&) const = default;
};
inline constexpr IID IID_NULL{};

// Arguments of a call: the last argument first, named arguments (a property
// write's value) at the front.
struct DISPPARAMS {
  VARIANT* rgvarg = nullptr;
  DISPID* rgdispidNamedArgs = nullptr;
  unsigned cArgs = 0;
  unsigned cNamedArgs = 0;
};

// What an object that raised an exception tells its caller. An object may leave
// the texts to pfnDeferredFillIn, which the caller runs when it wants them.
struct EXCEPINFO {
  std::uint16_t wCode = 0;
  std::uint16_t wReserved = 0;
  BSTR bstrSource = nullptr;
  BSTR bstrDescription = nullptr;
  BSTR bstrHelpFile = nullptr;
  std::uint32_t dwHelpContext = 0;
  void* pvReserved = nullptr;
  HRESULT (*pfnDeferredFillIn)(EXCEPINFO*) = nullptr;
  SCODE scode = 0;
};

class ITypeInfo;

class HOST_API IUnknown {
 public:
  virtual std::uint32_t AddRef() = 0;
  // Frees the object when the last reference goes.
  virtual std::uint32_t Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

class HOST_API IDispatch : public IUnknown {
 public:
  // The object's type information; index 0 is the only one.
  virtual HRESULT GetTypeInfo(unsigned index, LCID locale, ITypeInfo** info) = 0;
  virtual HRESULT Invoke(DISPID member, const IID& iid, LCID locale, std::uint16_t flags, DISPPARAMS* params,
                         VARIANT* result, EXCEPINFO* exception, unsigned* argError) = 0;
};
