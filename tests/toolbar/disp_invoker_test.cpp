// The dispatch engine against objects whose type information the tests build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/automation/com_runtime.h"
#include "platform/host/automation/dispatch_object.h"
#include "platform/host/automation/type_builder.h"
#include "toolbar/disp_invoker.h"

namespace {

// Shorthand for a type description of one plain variant type.
TYPEDESC Plain(VARTYPE vt) { return TypeInfoBuilder::Plain(vt); }

// Owns one reference and drops it at the end of the test.
template <typename T>
struct Held {
  // Null until set; a null pointer is skipped at destruction.
  T* p;
  // Releases exactly the one reference this holder was given.
  ~Held() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
};

// What a member saw: deep copies of its arguments, first parameter first.
struct Seen {
  // Counts every time the handler ran, including runs that answer with a failure.
  int calls = 0;
  // Holds deep copies of the last call's arguments only; each new call clears the previous ones
  // first.
  std::vector<VARIANT> args;
  ~Seen() {
    // Clearing frees the string copies that VariantCopy made.
    for (auto& v : args) VariantClear(&v);
  }
};

// Returns a handler that records each call into seen, writes result as a 32-bit integer into the
// call's result and returns answer as its HRESULT; seen is captured by reference, so it must
// outlive any call made through the handler.
MemberHandler Recording(Seen& seen, HRESULT answer = S_OK, std::int32_t result = 42) {
  return [&seen, answer, result](DispatchCall& call) {
    ++seen.calls;
    // Each VARIANT is cleared before clear(), because the vector holds raw VARIANTs and dropping
    // them without VariantClear would leak the copied strings.
    for (auto& v : seen.args) VariantClear(&v);
    seen.args.clear();
    for (const VARIANT* arg : call.args) {
      VARIANT copy;
      VariantInit(&copy);
      // By-reference and array values are pointers; a bitwise copy keeps them.
      if (arg->vt & (VT_BYREF | VT_ARRAY)) copy = *arg;
      else VariantCopy(&copy, arg);
      seen.args.push_back(copy);
    }
    // The result is written even when answer is a failure, so tests can check that the engine
    // drops it.
    ResultInt(call.result, result);
    return answer;
  };
}

// An object of a type the test builds, and an engine to call it with. The engine
// comes last, so it lets the object go before the test's own references do.
class DispInvoker : public ::testing::Test {
 protected:
  // The object of the type given (the test's reference to the type is handed over).
  void Make(ITypeInfo* builtType) {
    // The holder takes over the caller's reference to the type.
    type.p = builtType;
    object.p = new DispatchObject(builtType);
  }

  Held<ITypeInfo> type{nullptr};
  Held<DispatchObject> object{nullptr};
  Seen seen;
  CDispInvoker engine;
};

// Builds a VT_R8 VARIANT; it owns nothing, so it needs no VariantClear.
VARIANT Real(double value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_R8;
  v.dblVal = value;
  return v;
}

}  // namespace

// Fourteen parameters take thirteen values, and each value is converted to its parameter's
// declared type.
TEST_F(DispInvoker, FillsEachArgumentFromItsParameterType) {
  TypeInfoBuilder b(TKIND_DISPATCH);
  b.Function(1, u"Take", INVOKE_FUNC, Plain(VT_I4),
             {Plain(VT_I2), Plain(VT_I4), Plain(VT_R4), Plain(VT_R8), Plain(VT_CY), Plain(VT_BSTR), Plain(VT_BOOL),
              Plain(VT_VARIANT), Plain(VT_UI1), Plain(VT_NULL), b.PointerTo(Plain(VT_BOOL)), b.PointerTo(Plain(VT_I4)),
              b.ArrayOf(Plain(VT_I4)), Plain(VT_ERROR)});
  Make(b.Finish());
  object->Define(1, DISPATCH_METHOD, 14, 14, Recording(seen));
  ASSERT_TRUE(engine.Attach(object.p));
  std::int32_t flag = 7;
  std::int32_t counter = 0;
  int fakeArray = 0;
  // VT_NULL takes no value, so the values after it move up one parameter.
  const DispArg values[] = {std::int32_t{0x12345}, std::int32_t{7},  1.5f, 2.5,   CY{123},
                            u"text",               std::int32_t{5},  Real(3.25),   std::int32_t{0x1FF},
                            static_cast<void*>(&flag), static_cast<void*>(&counter), static_cast<void*>(&fakeArray),
                            std::int32_t{-9}};
  // The lowercase "take" finds "Take", because member lookup ignores case.
  const VARIANT* result = engine.CallMethod(u"take", values);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->vt, VT_I4);
  EXPECT_EQ(result->lVal, 42);
  ASSERT_EQ(seen.args.size(), 14u);
  const auto& a = seen.args;
  EXPECT_EQ(a[0].vt, VT_I2);
  // 0x12345 narrowed to 16 bits keeps its low half, 0x2345.
  EXPECT_EQ(a[0].iVal, 0x2345);
  EXPECT_EQ(a[1].lVal, 7);
  EXPECT_EQ(a[2].fltVal, 1.5f);
  EXPECT_EQ(a[3].dblVal, 2.5);
  EXPECT_EQ(a[4].cyVal.int64, 123);
  EXPECT_EQ(BstrView(a[5].bstrVal), u"text");
  // Any nonzero integer, here 5, becomes VARIANT_TRUE for a VT_BOOL parameter.
  EXPECT_EQ(a[6].boolVal, VARIANT_TRUE);
  EXPECT_EQ(a[7].vt, VT_R8);  // the VARIANT's own type, not VT_VARIANT
  EXPECT_EQ(a[7].dblVal, 3.25);
  // 0x1FF narrowed to one byte gives 0xFF.
  EXPECT_EQ(a[8].bVal, 0xFF);
  EXPECT_EQ(a[9].vt, VT_NULL);
  EXPECT_EQ(a[10].vt, VT_BYREF | VT_BOOL);
  // By-reference parameters get the caller's own address, not a copy.
  EXPECT_EQ(a[10].byref, &flag);
  EXPECT_EQ(flag, 0xFFFF);  // rewritten in place: its first 16 bits read VARIANT_TRUE
  EXPECT_EQ(a[11].byref, &counter);
  EXPECT_EQ(a[12].vt, VT_ARRAY | VT_I4);
  // An array parameter receives the given pointer as it is.
  EXPECT_EQ(a[12].byref, &fakeArray);
  // The last integer, -9, becomes the scode of the VT_ERROR parameter.
  EXPECT_EQ(a[13].scode, -9);
}

// Values that are missing or don't fit still give each parameter its declared type with a zero or
// null value; a VT_VARIANT parameter with nothing for it is VT_EMPTY.
TEST_F(DispInvoker, MissingOrMismatchedValuesLeaveOnlyTheType) {
  TypeInfoBuilder b(TKIND_DISPATCH);
  b.Function(1, u"Take", INVOKE_FUNC, Plain(VT_EMPTY), {Plain(VT_I4), Plain(VT_BSTR), Plain(VT_VARIANT)});
  Make(b.Finish());
  object->Define(1, DISPATCH_METHOD, 3, 3, Recording(seen));
  ASSERT_TRUE(engine.Attach(object.p));
  // A string given for the VT_I4 parameter is not converted, so that parameter reads 0, and the
  // string does not move on to the BSTR parameter either.
  const DispArg values[] = {u"not a number"};
  ASSERT_NE(engine.CallMethod(u"Take", values), nullptr);
  ASSERT_EQ(seen.args.size(), 3u);
  EXPECT_EQ(seen.args[0].vt, VT_I4);
  EXPECT_EQ(seen.args[0].lVal, 0);
  EXPECT_EQ(seen.args[1].vt, VT_BSTR);
  EXPECT_EQ(seen.args[1].bstrVal, nullptr);
  EXPECT_EQ(seen.args[2].vt, VT_EMPTY);
}

// A member is found only under its own kind, so calling a property read as a method or as a write
// never reaches the object.
TEST_F(DispInvoker, MemberOfAnotherKindIsNotCalled) {
  TypeInfoBuilder b(TKIND_DISPATCH);
  b.Function(1, u"Count", INVOKE_PROPERTYGET, Plain(VT_I4), {});
  Make(b.Finish());
  object->Define(1, DISPATCH_PROPERTYGET, 0, 0, Recording(seen));
  ASSERT_TRUE(engine.Attach(object.p));
  EXPECT_EQ(engine.CallMethod(u"Count"), nullptr);
  EXPECT_FALSE(engine.PutProperty(u"Count", {}));
  EXPECT_EQ(seen.calls, 0);
  // "COUNT" also finds "Count", because reads ignore case too.
  const VARIANT* count = engine.GetProperty(u"COUNT");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->lVal, 42);
  EXPECT_EQ(seen.calls, 1);
}

// The FAILED macro treats S_FALSE as success, but the engine accepts only S_OK: all three calls
// reach the object, yet each one reports failure.
TEST_F(DispInvoker, OnlyExactSuccessCounts) {
  TypeInfoBuilder b(TKIND_DISPATCH);
  b.Function(1, u"Size", INVOKE_PROPERTYGET, Plain(VT_I4), {});
  b.Function(1, u"Size", INVOKE_PROPERTYPUT, Plain(VT_VOID), {Plain(VT_I4)});
  b.Function(2, u"Go", INVOKE_FUNC, Plain(VT_I4), {});
  Make(b.Finish());
  object->Define(1, DISPATCH_PROPERTYGET, 0, 0, Recording(seen, S_FALSE));
  object->Define(1, DISPATCH_PROPERTYPUT, 1, 1, Recording(seen, S_FALSE));
  object->Define(2, DISPATCH_METHOD, 0, 0, Recording(seen, S_FALSE));
  ASSERT_TRUE(engine.Attach(object.p));
  const DispArg value[] = {std::int32_t{3}};
  EXPECT_EQ(engine.GetProperty(u"Size"), nullptr);
  EXPECT_FALSE(engine.PutProperty(u"Size", value));
  EXPECT_EQ(engine.CallMethod(u"Go"), nullptr);
  // LastResult keeps the code of the most recent call.
  EXPECT_EQ(engine.LastResult(), S_FALSE);
  EXPECT_EQ(seen.calls, 3);
}

// A property write sends its value as the named argument that an IDispatch property put takes, and
// the member sees that value as its only argument.
TEST_F(DispInvoker, PropertyWriteSendsItsValueAsTheNamedArgument) {
  TypeInfoBuilder b(TKIND_DISPATCH);
  b.Function(1, u"Size", INVOKE_PROPERTYPUT, Plain(VT_VOID), {Plain(VT_I4)});
  Make(b.Finish());
  object->Define(1, DISPATCH_PROPERTYPUT, 1, 1, Recording(seen));
  ASSERT_TRUE(engine.Attach(object.p));
  const DispArg value[] = {std::int32_t{3}};
  EXPECT_TRUE(engine.PutProperty(u"Size", value));
  ASSERT_EQ(seen.args.size(), 1u);
  EXPECT_EQ(seen.args[0].lVal, 3);
}

namespace {

// A deferred fill-in routine runs only when someone calls it, so the description appearing proves
// the engine called it.
HRESULT FillDescription(EXCEPINFO* info) {
  info->bstrDescription = SysAllocString(u"filled later");
  return S_OK;
}

}  // namespace

// Exception details are kept after DISP_E_EXCEPTION, with the deferred description filled in;
// after any other failure the record is empty, even if the member wrote into it.
TEST_F(DispInvoker, ExceptionRecordIsKeptOnlyAfterAnException) {
  TypeInfoBuilder b(TKIND_DISPATCH);
  b.Function(1, u"Raise", INVOKE_FUNC, Plain(VT_EMPTY), {});
  b.Function(2, u"Fail", INVOKE_FUNC, Plain(VT_EMPTY), {});
  Make(b.Finish());
  object->Define(1, DISPATCH_METHOD, 0, 0, [](DispatchCall& call) {
    call.exception->bstrSource = SysAllocString(u"object");
    call.exception->pfnDeferredFillIn = FillDescription;
    call.exception->scode = E_FAIL;
    return DISP_E_EXCEPTION;
  });
  object->Define(2, DISPATCH_METHOD, 0, 0, [](DispatchCall& call) {
    call.exception->bstrSource = SysAllocString(u"ignored");
    ResultInt(call.result, 1);
    return E_FAIL;
  });
  ASSERT_TRUE(engine.Attach(object.p));
  EXPECT_EQ(engine.CallMethod(u"Raise"), nullptr);
  EXPECT_EQ(engine.LastResult(), DISP_E_EXCEPTION);
  EXPECT_EQ(BstrView(engine.ExcepInfo().bstrSource), u"object");
  EXPECT_EQ(BstrView(engine.ExcepInfo().bstrDescription), u"filled later");
  EXPECT_EQ(engine.ExcepInfo().scode, E_FAIL);

  EXPECT_EQ(engine.CallMethod(u"Fail"), nullptr);
  EXPECT_EQ(engine.LastResult(), E_FAIL);
  EXPECT_EQ(engine.ExcepInfo().bstrSource, nullptr);
  // A failing call leaves the member's result VT_EMPTY although the handler wrote 1; FindMember's
  // second argument here is the INVOKE_FUNC value.
  EXPECT_EQ(engine.Result(engine.FindMember(u"Fail", 1)).vt, VT_EMPTY);

  engine.CallMethod(u"Raise");
  // Reset drops the kept exception record and sets LastResult back to S_OK.
  engine.Reset();
  EXPECT_EQ(engine.ExcepInfo().bstrSource, nullptr);
  EXPECT_EQ(engine.LastResult(), S_OK);
}

// On a coclass the engine takes the interface marked default and not source; the events interface
// is also marked default, but its members stay out of the table.
TEST_F(DispInvoker, CoclassIsCalledThroughItsDefaultInterfaceNotItsSource) {
  Held<ITypeInfo> main{TypeInfoBuilder(TKIND_DISPATCH).Function(1, u"Ping", INVOKE_FUNC, Plain(VT_I4), {}).Finish()};
  Held<ITypeInfo> events{TypeInfoBuilder(TKIND_DISPATCH).Function(7, u"Fired", INVOKE_FUNC, Plain(VT_EMPTY), {}).Finish()};
  Make(TypeInfoBuilder(TKIND_COCLASS)
           .Implements(main.p, IMPLTYPEFLAG_FDEFAULT)
           .Implements(events.p, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)
           .Finish());
  object->Define(1, DISPATCH_METHOD, 0, 0, Recording(seen));
  ASSERT_TRUE(engine.Attach(object.p));
  // -1 means there is no member of that name and kind.
  EXPECT_EQ(engine.FindMember(u"Fired", 1), -1);
  ASSERT_NE(engine.CallMethod(u"Ping"), nullptr);
  EXPECT_EQ(seen.calls, 1);

  Held<ITypeInfo> sourceOnly{TypeInfoBuilder(TKIND_COCLASS)
                                 .Implements(main.p, 0)
                                 .Implements(events.p, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)
                                 .Finish()};
  Held<DispatchObject> other{new DispatchObject(sourceOnly.p)};
  // When the only default interface is a source one there is nothing to call, so Attach fails with
  // S_FALSE and leaves an empty table.
  EXPECT_FALSE(engine.Attach(other.p));
  EXPECT_EQ(engine.LastResult(), S_FALSE);
  EXPECT_EQ(engine.MemberCount(), 0);
}

// Type information of interface kind is refused with S_FALSE, an object without type information
// fails with an error code, and a null object is refused; after these, calling member 0 gives
// DISP_E_MEMBERNOTFOUND.
TEST_F(DispInvoker, TypeInformationThatCannotBeUsed) {
  Make(TypeInfoBuilder(TKIND_INTERFACE).Function(1, u"Ping", INVOKE_FUNC, Plain(VT_I4), {}).Finish());
  EXPECT_FALSE(engine.Attach(object.p));
  EXPECT_EQ(engine.LastResult(), S_FALSE);
  EXPECT_EQ(engine.FindMember(u"Ping", 1), -1);

  Held<DispatchObject> untyped{new DispatchObject(nullptr)};
  EXPECT_FALSE(engine.Attach(untyped.p));
  EXPECT_TRUE(FAILED(engine.LastResult()));
  EXPECT_FALSE(engine.Attach(nullptr));
  EXPECT_EQ(engine.CallMember(0), DISP_E_MEMBERNOTFOUND);
}

// Parameter types are resolved through user types: the enum from BuildEnumType gives VT_I4, the
// enum-kind type with a VT_I2 field gives VT_I2, an alias gives its aliased type, and a dispatch
// type stays VT_USERDEFINED; pointers add VT_BYREF and arrays add VT_ARRAY, a pointer to an array
// reads VT_BYREF | VT_SAFEARRAY, and a void result reads VT_EMPTY.
TEST_F(DispInvoker, ResolvesParameterTypes) {
  Held<ITypeInfo> dockEnum{BuildEnumType({u"Top", u"Bottom"})};
  VARIANT shortValue;
  VariantInit(&shortValue);
  Held<ITypeInfo> loose{TypeInfoBuilder(TKIND_ENUM).Variable(1, u"Field", VAR_PERINSTANCE, Plain(VT_I2)).Finish()};
  Held<ITypeInfo> text{TypeInfoBuilder(TKIND_ALIAS).Alias(Plain(VT_BSTR)).Finish()};
  Held<ITypeInfo> other{TypeInfoBuilder(TKIND_DISPATCH).Finish()};
  TypeInfoBuilder b(TKIND_DISPATCH);
  b.Function(1, u"Take", INVOKE_FUNC, Plain(VT_VOID),
             {b.UserType(dockEnum.p), b.UserType(loose.p), b.UserType(text.p), b.UserType(other.p),
              b.PointerTo(b.UserType(dockEnum.p)), b.PointerTo(b.UserType(other.p)), b.ArrayOf(Plain(VT_BSTR)),
              b.PointerTo(b.ArrayOf(Plain(VT_I4)))});
  Make(b.Finish());
  ASSERT_TRUE(engine.Attach(object.p));
  const auto& member = engine.Member(engine.FindMember(u"Take", 1));
  EXPECT_EQ(member.resultType, VT_EMPTY);
  const std::vector<VARTYPE> expected = {VT_I4,
                                         VT_I2,
                                         VT_BSTR,
                                         VT_USERDEFINED,
                                         VT_BYREF | VT_I4,
                                         VT_BYREF | VT_USERDEFINED,
                                         VT_ARRAY | VT_BSTR,
                                         VT_BYREF | VT_SAFEARRAY};
  EXPECT_EQ(member.paramTypes, expected);
}

// A VAR_DISPATCH variable yields two members, a read and a write, which FindMember finds under the
// INVOKE_PROPERTYGET and INVOKE_PROPERTYPUT values 2 and 4.
TEST_F(DispInvoker, DispatchVariablesGiveAReadAndAWrite) {
  VARIANT seven;
  VariantInit(&seven);
  seven.vt = VT_I4;
  seven.lVal = 7;
  Make(TypeInfoBuilder(TKIND_DISPATCH)
           .Function(1, u"Go", INVOKE_FUNC, Plain(VT_EMPTY), {})
           .Variable(5, u"Width", VAR_DISPATCH, Plain(VT_I4))
           .Variable(6, u"Limit", VAR_CONST, Plain(VT_I4), &seven)
           .Finish());
  object->Define(5, DISPATCH_PROPERTYPUT, 1, 1, Recording(seen));
  object->Define(5, DISPATCH_PROPERTYGET, 0, 0, Recording(seen, S_OK, 12));
  ASSERT_TRUE(engine.Attach(object.p));
  // One function and two variables make five entries: the Width read sits at 1 and its write at 3,
  // while entries 2 and 4 have kind 0.
  ASSERT_EQ(engine.MemberCount(), 5);
  EXPECT_EQ(engine.FindMember(u"Width", 2), 1);
  EXPECT_EQ(engine.FindMember(u"Width", 4), 3);
  // The write takes the variable's own type as its one parameter.
  EXPECT_EQ(engine.Member(3).paramTypes, std::vector<VARTYPE>{VT_I4});
  EXPECT_EQ(engine.Member(2).kind, 0);
  EXPECT_EQ(engine.Member(4).kind, 0);
  // Calling an entry of kind 0 answers S_FALSE.
  EXPECT_EQ(engine.CallMember(4), S_FALSE);
  const DispArg nine[] = {std::int32_t{9}};
  // The lowercase "width" finds the write, and its value reaches the object as the member's single
  // argument.
  EXPECT_TRUE(engine.PutProperty(u"width", nine));
  ASSERT_EQ(seen.args.size(), 1u);
  EXPECT_EQ(seen.args[0].lVal, 9);
  const VARIANT* width = engine.GetProperty(u"Width");
  ASSERT_NE(width, nullptr);
  // The read returns 12, the value the handler defined for that member.
  EXPECT_EQ(width->lVal, 12);
}

// Copying an engine shares its member table but not its results, and each engine holds its own
// initialization of the COM runtime, which it gives back when destroyed.
TEST_F(DispInvoker, CopiesShareTheObjectAndBalanceTheRuntime) {
  const int depth = CoInitializeDepth();
  Make(TypeInfoBuilder(TKIND_DISPATCH).Function(1, u"Ping", INVOKE_FUNC, Plain(VT_I4), {}).Finish());
  object->Define(1, DISPATCH_METHOD, 0, 0, Recording(seen));
  {
    CDispInvoker original;
    ASSERT_TRUE(original.Attach(object.p));
    ASSERT_NE(original.CallMethod(u"Ping"), nullptr);
    CDispInvoker copy(original);
    EXPECT_EQ(copy.MemberCount(), 1);
    EXPECT_EQ(&copy.Member(0), &original.Member(0));
    EXPECT_EQ(copy.Result(0).vt, VT_EMPTY);  // results are not copied
    EXPECT_EQ(original.Result(0).vt, VT_I4);
    // Resetting the original still leaves the copy able to call.
    original.Reset();
    ASSERT_NE(copy.CallMethod(u"Ping"), nullptr);
    EXPECT_EQ(seen.calls, 2);
    // Two live engines mean two levels of runtime initialization above the starting depth.
    EXPECT_EQ(CoInitializeDepth(), depth + 2);
  }
  EXPECT_EQ(CoInitializeDepth(), depth);
  // Only the test's own reference is left.
  object->AddRef();
  // AddRef followed by Release returns the count left, so 1 means the engines gave back every
  // reference they took.
  EXPECT_EQ(object->Release(), 1u);
}

// While a SharedMemberTables scope is open, engines attached to objects of one type share a single
// member table; each engine keeps its own results, and both still work after the scope ends.
TEST_F(DispInvoker, ObjectsOfOneTypeShareItsTableWithinAScopeButNotTheirResults) {
  Make(TypeInfoBuilder(TKIND_DISPATCH).Function(1, u"Ping", INVOKE_FUNC, Plain(VT_I4), {}).Finish());
  object->Define(1, DISPATCH_METHOD, 0, 0, Recording(seen, S_OK, 1));
  Held<DispatchObject> twin{new DispatchObject(type.p)};
  Seen twinSeen;
  twin->Define(1, DISPATCH_METHOD, 0, 0, Recording(twinSeen, S_OK, 2));
  CDispInvoker other;
  {
    const SharedMemberTables shared;
    ASSERT_TRUE(engine.Attach(object.p));
    ASSERT_TRUE(other.Attach(twin.p));
    EXPECT_EQ(&other.Member(0), &engine.Member(0));
  }
  ASSERT_NE(engine.CallMethod(u"Ping"), nullptr);
  // The call through engine left the result slot of other untouched.
  EXPECT_EQ(other.Result(0).vt, VT_EMPTY);
  const VARIANT* answer = other.CallMethod(u"Ping");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->lVal, 2);
  EXPECT_EQ(engine.Result(0).lVal, 1);
  // Each call reached only its own object: the twin's handler answered 2 and the first object's
  // handler answered 1.
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(twinSeen.calls, 1);
}

// An open scope holds one reference to the type for its shared table and gives it back when the
// scope ends.
TEST_F(DispInvoker, TypeInformationIsReleasedWhenItsScopeEnds) {
  Make(TypeInfoBuilder(TKIND_DISPATCH).Function(1, u"Ping", INVOKE_FUNC, Plain(VT_I4), {}).Finish());
  object->Define(1, DISPATCH_METHOD, 0, 0, Recording(seen));
  Held<DispatchObject> twin{new DispatchObject(type.p)};
  // AddRef followed by Release yields the current reference count without changing it.
  auto typeReferences = [&] {
    type->AddRef();
    return type->Release();
  };
  const auto before = typeReferences();
  {
    const SharedMemberTables shared;
    ASSERT_TRUE(engine.Attach(object.p));
    EXPECT_EQ(typeReferences(), before + 1);
  }
  EXPECT_EQ(typeReferences(), before);

  // With no scope open every attach reads the type anew and keeps no reference.
  CDispInvoker other;
  ASSERT_TRUE(other.Attach(twin.p));
  ASSERT_TRUE(engine.Attach(object.p));
  // Without a scope, two objects of the same type get separate tables.
  EXPECT_NE(&other.Member(0), &engine.Member(0));
  EXPECT_EQ(typeReferences(), before);
  // The engine can still call after the scope that built its table has ended.
  EXPECT_NE(engine.CallMethod(u"Ping"), nullptr);
}
