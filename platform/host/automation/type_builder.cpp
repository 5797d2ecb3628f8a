/*
 * Builds an ITypeInfo in place: TypeInfoBuilder owns a Built object, its methods append function,
 * variable and implemented-type descriptors to it, and Finish hands it to the caller. Descriptors
 * returned by the ITypeInfo methods are shallow copies whose pointers lead back into Built, so
 * they stay valid only while Built lives. Every type referred to, whether implemented or named by
 * UserType, is held once in a list whose index serves as the HREFTYPE, and all of them are
 * released when Built goes.
 */
#include "platform/host/automation/type_builder.h"

#include <atomic>
#include <deque>
#include <string>
#include <vector>

class TypeInfoBuilder::Built final : public ITypeInfo {
 public:
  // The params vector backs desc.lprgelemdescParam, and each Function lives in a deque, so adding
  // more functions never moves it.
  struct Function {
    FUNCDESC desc{};
    std::vector<ELEMDESC> params;
    std::u16string name;
  };
  // value backs desc.lpvarValue for constants.
  struct Variable {
    VARDESC desc{};
    VARIANT value{};
    std::u16string name;
  };
  struct Implemented {
    ITypeInfo* type;
    int flags;
  };

  // The alias type stays VT_EMPTY until Alias sets it.
  explicit Built(TYPEKIND kind) { attr.typekind = kind; attr.tdescAlias = Plain(VT_EMPTY); }

  std::uint32_t AddRef() override { return ++references; }
  std::uint32_t Release() override {
    const std::uint32_t left = --references;
    if (left == 0) delete this;
    return left;
  }

  // The counts are taken from the lists at call time, because attr itself never stores them. The
  // copy is allocated on the heap and freed by ReleaseTypeAttr.
  HRESULT GetTypeAttr(TYPEATTR** out) override {
    if (!out) return E_POINTER;
    *out = new TYPEATTR(attr);
    (*out)->cFuncs = static_cast<std::uint16_t>(functions.size());
    (*out)->cVars = static_cast<std::uint16_t>(variables.size());
    (*out)->cImplTypes = static_cast<std::uint16_t>(implemented.size());
    return S_OK;
  }
  void ReleaseTypeAttr(TYPEATTR* attributes) override { delete attributes; }

  HRESULT GetFuncDesc(unsigned index, FUNCDESC** out) override {
    if (!out) return E_POINTER;
    if (index >= functions.size()) return TYPE_E_ELEMENTNOTFOUND;
    *out = new FUNCDESC(functions[index].desc);
    return S_OK;
  }
  void ReleaseFuncDesc(FUNCDESC* description) override { delete description; }

  HRESULT GetVarDesc(unsigned index, VARDESC** out) override {
    if (!out) return E_POINTER;
    if (index >= variables.size()) return TYPE_E_ELEMENTNOTFOUND;
    *out = new VARDESC(variables[index].desc);
    return S_OK;
  }
  void ReleaseVarDesc(VARDESC* description) override { delete description; }

  // A function match wins over a variable, and among functions that share an id the last one
  // defined gives the name. With maxNames 0 the call succeeds with a count of zero.
  HRESULT GetNames(DISPID member, BSTR* names, unsigned maxNames, unsigned* count) override {
    if (!names || !count) return E_POINTER;
    *count = 0;
    const std::u16string* name = nullptr;
    for (const auto& f : functions)
      if (f.desc.memid == member) name = &f.name;
    for (const auto& v : variables)
      if (!name && v.desc.memid == member) name = &v.name;
    if (!name) return TYPE_E_ELEMENTNOTFOUND;
    if (maxNames > 0) {
      names[0] = SysAllocString(*name);
      *count = 1;
    }
    return S_OK;
  }

  HRESULT GetImplTypeFlags(unsigned index, int* flags) override {
    if (!flags) return E_POINTER;
    if (index >= implemented.size()) return TYPE_E_ELEMENTNOTFOUND;
    *flags = implemented[index].flags;
    return S_OK;
  }

  HRESULT GetRefTypeOfImplType(unsigned index, HREFTYPE* reference) override {
    if (!reference) return E_POINTER;
    if (index >= implemented.size()) return TYPE_E_ELEMENTNOTFOUND;
    *reference = Reference(implemented[index].type);
    return S_OK;
  }

  HRESULT GetRefTypeInfo(HREFTYPE reference, ITypeInfo** info) override {
    if (!info) return E_POINTER;
    if (reference >= referenced.size()) return TYPE_E_ELEMENTNOTFOUND;
    *info = referenced[reference];
    (*info)->AddRef();
    return S_OK;
  }

  // The reference number of a type this one refers to, keeping a reference to it.
  HREFTYPE Reference(ITypeInfo* type) {
    // The linear search keeps each type once, so repeated references share one number and one
    // AddRef.
    for (std::size_t i = 0; i < referenced.size(); ++i)
      if (referenced[i] == type) return static_cast<HREFTYPE>(i);
    type->AddRef();
    referenced.push_back(type);
    return static_cast<HREFTYPE>(referenced.size() - 1);
  }

  TYPEATTR attr{};
  std::deque<Function> functions;
  std::deque<Variable> variables;
  std::vector<Implemented> implemented;
  std::vector<ITypeInfo*> referenced;
  std::deque<TYPEDESC> targets;  // what VT_PTR and VT_SAFEARRAY descriptors point to

 private:
  // Releases the references taken by Reference and clears the values copied for constants.
  ~Built() override {
    for (ITypeInfo* type : referenced) type->Release();
    for (auto& v : variables) VariantClear(&v.value);
  }
  std::atomic<std::uint32_t> references{1};
};

TypeInfoBuilder::TypeInfoBuilder(TYPEKIND kind) : built_(new Built(kind)) {}

// Releases only an unfinished type, because after Finish built_ is null and the caller owns the
// object.
TypeInfoBuilder::~TypeInfoBuilder() {
  if (built_) built_->Release();
}

TYPEDESC TypeInfoBuilder::Plain(VARTYPE vt) {
  TYPEDESC type{};
  type.vt = vt;
  return type;
}

TYPEDESC TypeInfoBuilder::PointerTo(TYPEDESC target) {
  TYPEDESC type{};
  // The target is copied into Built's deque, so this pointer stays valid as more targets are
  // added.
  type.lptdesc = &built_->targets.emplace_back(target);
  type.vt = VT_PTR;
  return type;
}

TYPEDESC TypeInfoBuilder::ArrayOf(TYPEDESC element) {
  // An array is built as a pointer to its element, with the kind then changed.
  TYPEDESC type = PointerTo(element);
  type.vt = VT_SAFEARRAY;
  return type;
}

TYPEDESC TypeInfoBuilder::UserType(ITypeInfo* user) {
  TYPEDESC type{};
  type.hreftype = built_->Reference(user);
  type.vt = VT_USERDEFINED;
  return type;
}

TypeInfoBuilder& TypeInfoBuilder::Function(DISPID id, std::u16string_view name, INVOKEKIND kind, TYPEDESC result,
                                           std::initializer_list<TYPEDESC> params, int optional) {
  auto& function = built_->functions.emplace_back();
  function.name = name;
  int index = 0;
  // Example: three parameters with optional 1 give firstOptional 2, so only the third parameter is
  // flagged optional.
  const int firstOptional = static_cast<int>(params.size()) - optional;
  for (const TYPEDESC& param : params)
    function.params.push_back(ELEMDESC{param, index++ >= firstOptional ? PARAMFLAG_FOPT : PARAMFLAG_NONE});
  function.desc.memid = id;
  function.desc.invkind = kind;
  function.desc.cParams = static_cast<std::int16_t>(function.params.size());
  function.desc.cParamsOpt = static_cast<std::int16_t>(optional);
  // Points into this function's own vector, which is not changed after this point.
  function.desc.lprgelemdescParam = function.params.empty() ? nullptr : function.params.data();
  function.desc.elemdescFunc = ELEMDESC{result, PARAMFLAG_NONE};
  return *this;
}

TypeInfoBuilder& TypeInfoBuilder::Variable(DISPID id, std::u16string_view name, VARKIND kind, TYPEDESC type,
                                           const VARIANT* value) {
  auto& variable = built_->variables.emplace_back();
  variable.name = name;
  VariantInit(&variable.value);
  // Variables that are not constants keep an empty value and a null lpvarValue.
  if (kind == VAR_CONST && value) VariantCopy(&variable.value, value);
  variable.desc.memid = id;
  variable.desc.varkind = kind;
  variable.desc.elemdescVar = ELEMDESC{type, PARAMFLAG_NONE};
  variable.desc.lpvarValue = kind == VAR_CONST ? &variable.value : nullptr;
  return *this;
}

TypeInfoBuilder& TypeInfoBuilder::Implements(ITypeInfo* type, int flags) {
  // Implemented types are held through the referenced list, and implemented keeps the raw pointer
  // for lookups.
  built_->Reference(type);
  built_->implemented.push_back({type, flags});
  return *this;
}

TypeInfoBuilder& TypeInfoBuilder::Alias(TYPEDESC type) {
  built_->attr.tdescAlias = type;
  return *this;
}

ITypeInfo* TypeInfoBuilder::Finish() {
  Built* done = built_;
  built_ = nullptr;
  return done;
}

ITypeInfo* BuildEnumType(std::initializer_list<std::u16string_view> names) {
  TypeInfoBuilder builder(TKIND_ENUM);
  std::int32_t next = 0;
  for (std::u16string_view name : names) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = next;
    // Example: names {a, b} give a the value 0 and b the value 1, and each id rises by one from a
    // fixed base along with its value.
    builder.Variable(0x40000000 + next++, name, VAR_CONST, TypeInfoBuilder::Plain(VT_I4), &value);
  }
  return builder.Finish();
}
