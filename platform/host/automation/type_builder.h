#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/host/automation/type_info.h"

// Builds the type information of an interface, a coclass, an enumeration or an
// alias. Types that refer to other types (pointers, arrays) keep their targets in
// the type information being built, so a TYPEDESC from one builder is used only
// with that builder.
class HOST_API TypeInfoBuilder {
 public:
  explicit TypeInfoBuilder(TYPEKIND kind);
  ~TypeInfoBuilder();
  TypeInfoBuilder(const TypeInfoBuilder&) = delete;
  TypeInfoBuilder& operator=(const TypeInfoBuilder&) = delete;

  static TYPEDESC Plain(VARTYPE vt);
  TYPEDESC PointerTo(TYPEDESC target);
  TYPEDESC ArrayOf(TYPEDESC element);
  // A user-defined type (an enumeration, an alias, an interface); the type
  // information being built keeps a reference to it.
  TYPEDESC UserType(ITypeInfo* type);

  // The last `optional` parameters are optional.
  TypeInfoBuilder& Function(DISPID id, std::u16string_view name, INVOKEKIND kind, TYPEDESC result,
                            std::initializer_list<TYPEDESC> params, int optional = 0);
  // A VAR_CONST variable holds `value`; other kinds ignore it.
  TypeInfoBuilder& Variable(DISPID id, std::u16string_view name, VARKIND kind, TYPEDESC type,
                            const VARIANT* value = nullptr);
  TypeInfoBuilder& Implements(ITypeInfo* type, int flags);
  TypeInfoBuilder& Alias(TYPEDESC type);

  // The finished type information, with one reference for the caller; the builder
  // is empty afterwards.
  ITypeInfo* Finish();

 private:
  class Built;
  Built* built_;
};

// An enumeration whose constants are 32-bit integers named in order from 0.
HOST_API ITypeInfo* BuildEnumType(std::initializer_list<std::u16string_view> names);
