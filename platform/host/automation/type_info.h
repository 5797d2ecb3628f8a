#pragma once

#include <cstdint>

#include "platform/host/automation/dispatch.h"

// Type information: what an object's members are called, what they take and what
// they answer, as automation describes it.
using HREFTYPE = std::uint32_t;

enum TYPEKIND : int {
  TKIND_ENUM = 0,
  TKIND_RECORD = 1,
  TKIND_MODULE = 2,
  TKIND_INTERFACE = 3,
  TKIND_DISPATCH = 4,
  TKIND_COCLASS = 5,
  TKIND_ALIAS = 6,
  TKIND_UNION = 7,
};

enum INVOKEKIND : int {
  INVOKE_FUNC = 1,
  INVOKE_PROPERTYGET = 2,
  INVOKE_PROPERTYPUT = 4,
  INVOKE_PROPERTYPUTREF = 8,
};

enum VARKIND : int {
  VAR_PERINSTANCE = 0,
  VAR_STATIC = 1,
  VAR_CONST = 2,
  VAR_DISPATCH = 3,
};

enum : int {
  IMPLTYPEFLAG_FDEFAULT = 1,
  IMPLTYPEFLAG_FSOURCE = 2,
};

enum : std::uint16_t {
  PARAMFLAG_NONE = 0,
  PARAMFLAG_FOPT = 0x10,
};

// A type: VT_PTR and VT_SAFEARRAY point to the type they refer to or hold,
// VT_USERDEFINED names a type reached through GetRefTypeInfo.
struct TYPEDESC {
  union {
    TYPEDESC* lptdesc;
    HREFTYPE hreftype;
  };
  VARTYPE vt;
};

struct ELEMDESC {
  TYPEDESC tdesc;
  std::uint16_t wParamFlags;
};

struct TYPEATTR {
  TYPEKIND typekind;
  std::uint16_t cFuncs;
  std::uint16_t cVars;
  std::uint16_t cImplTypes;
  TYPEDESC tdescAlias;  // the aliased type of TKIND_ALIAS
};

struct FUNCDESC {
  DISPID memid;
  INVOKEKIND invkind;
  std::int16_t cParams;
  std::int16_t cParamsOpt;
  ELEMDESC* lprgelemdescParam;
  ELEMDESC elemdescFunc;  // the result
};

struct VARDESC {
  DISPID memid;
  VARKIND varkind;
  ELEMDESC elemdescVar;
  VARIANT* lpvarValue;  // the value of VAR_CONST
};

class HOST_API ITypeInfo : public IUnknown {
 public:
  virtual HRESULT GetTypeAttr(TYPEATTR** attributes) = 0;
  virtual void ReleaseTypeAttr(TYPEATTR* attributes) = 0;
  virtual HRESULT GetFuncDesc(unsigned index, FUNCDESC** description) = 0;
  virtual void ReleaseFuncDesc(FUNCDESC* description) = 0;
  virtual HRESULT GetVarDesc(unsigned index, VARDESC** description) = 0;
  virtual void ReleaseVarDesc(VARDESC* description) = 0;
  // The member's name and then its parameters' names; the caller frees them.
  virtual HRESULT GetNames(DISPID member, BSTR* names, unsigned maxNames, unsigned* count) = 0;
  virtual HRESULT GetImplTypeFlags(unsigned index, int* flags) = 0;
  virtual HRESULT GetRefTypeOfImplType(unsigned index, HREFTYPE* reference) = 0;
  virtual HRESULT GetRefTypeInfo(HREFTYPE reference, ITypeInfo** info) = 0;
};
