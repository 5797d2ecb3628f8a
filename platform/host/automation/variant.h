#pragma once

#include <cstdint>
#include <string_view>

#include "platform/host/automation/status.h"
#include "platform/host/export.h"

// Automation values: VARTYPE codes, length-prefixed wide strings (BSTR) and the
// tagged VARIANT. Text is UTF-16 in every host generation, as automation's is.
using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
using DATE = double;
using BSTR = char16_t*;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_UI1 = 17,
  VT_INT = 22,
  VT_VOID = 24,
  VT_HRESULT = 25,
  VT_PTR = 26,
  VT_SAFEARRAY = 27,
  VT_USERDEFINED = 29,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

// Currency: a 64-bit integer scaled by 10000.
struct CY {
  std::int64_t int64;
};

// Arrays travel only as pointers between callers and objects; the stand-in has
// no array operations of its own.
struct SAFEARRAY;
class IUnknown;
class IDispatch;

struct VARIANT {
  VARTYPE vt;
  std::uint16_t reserved1, reserved2, reserved3;
  union {
    std::int32_t lVal;
    std::int32_t intVal;
    std::uint8_t bVal;
    std::int16_t iVal;
    float fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    CY cyVal;
    DATE date;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    void* byref;
  };
};

// Strings: the length (in characters) is kept before the text, which ends with a
// zero character. A null BSTR is an empty text.
HOST_API BSTR SysAllocString(std::u16string_view text);
HOST_API void SysFreeString(BSTR text);
HOST_API std::uint32_t SysStringLen(BSTR text);
inline std::u16string_view BstrView(BSTR text) { return text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view(); }

// VariantClear frees what the value owns (a string, a reference to an object) and
// leaves VT_EMPTY; values held by reference are the caller's and are not touched.
HOST_API void VariantInit(VARIANT* value);
HOST_API HRESULT VariantClear(VARIANT* value);
HOST_API HRESULT VariantCopy(VARIANT* target, const VARIANT* source);
