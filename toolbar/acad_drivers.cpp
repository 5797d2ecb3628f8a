/*
 * Implements the typed toolbar drivers as thin calls through each driver's engine. Every getter
 * reads one host property by name, and every action calls one host method or puts one property.
 * Results pass through IntegerOf, TextOf and ObjectOf, which accept only the exact VARIANT type
 * expected. Anything else gives the caller's fallback, an empty string or an empty driver, so a
 * failed call (a null result) looks the same as a mistyped one. Drivers chain: the application
 * yields menu groups, a group its toolbars, a toolbar its items, and each returned object is
 * attached to a new driver.
 */
#include "toolbar/acad_drivers.h"

#include "platform/host/automation/acad_application.h"
#include "platform/host/text.h"

namespace {

// Results are taken only in the type the host answers them with.
std::int32_t IntegerOf(const VARIANT* value, std::int32_t fallback, bool* read = nullptr) {
  // A VT_I2 or VT_BOOL answer is not widened; it yields the fallback and sets read to false.
  const bool answered = value && value->vt == VT_I4;
  if (read) *read = answered;
  return answered ? value->lVal : fallback;
}

std::u16string TextOf(const VARIANT* value) {
  // A null result or any type other than VT_BSTR gives an empty string, so an empty name cannot be
  // told from a failed read.
  return value && value->vt == VT_BSTR ? std::u16string(BstrView(value->bstrVal)) : std::u16string();
}

template <typename Driver>
Driver ObjectOf(const VARIANT* value) {
  Driver driver;
  // A VT_DISPATCH result holding a null pointer is treated like a failed call and leaves the
  // driver empty.
  if (value && value->vt == VT_DISPATCH && value->pdispVal) driver.Attach(value->pdispVal);
  return driver;
}

// The index travels as a whole VARIANT; for a parameter declared VT_VARIANT, FillArgument copies
// it as is, so the host sees a VT_I4 rather than an empty argument.
VARIANT Index(std::int32_t index) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I4;
  value.lVal = index;
  return value;
}

template <typename Driver>
Driver CallObject(CDispInvoker& engine, std::u16string_view member, std::span<const DispArg> args) {
  // CallMethod answers null on a failed call, which ObjectOf turns into an empty driver.
  return ObjectOf<Driver>(engine.CallMethod(member, args));
}

// The item of a collection whose name matches, ignoring case; the first one wins.
template <typename Collection>
auto FindItem(Collection& collection, std::u16string_view name) {
  // Indices run from 0 to Count-1 as passed to the host's Item; a failed Count answers 0, so the
  // search finds nothing.
  const std::int32_t count = collection.GetCount();
  for (std::int32_t i = 0; i < count; ++i) {
    auto item = collection.GetItem(i);
    // Items the host fails to return are skipped rather than ending the search.
    if (item.IsValid() && HostEqualNoCase(item.GetName(), name)) return item;
  }
  // Value-initialises the item type; GetItem is not called here, because decltype does not
  // evaluate its operand.
  return decltype(collection.GetItem(0))();
}

}  // namespace

void CAcadToolbarItemDriver::SetBitmaps(std::u16string_view smallPath, std::u16string_view largePath) {
  const DispArg args[] = {smallPath, largePath};
  Engine().CallMethod(u"SetBitmaps", args);
}

std::u16string CAcadToolbarDriver::GetName() { return TextOf(Engine().GetProperty(u"Name")); }
std::int32_t CAcadToolbarDriver::GetCount() { return IntegerOf(Engine().GetProperty(u"Count"), 0); }

CAcadToolbarItemDriver CAcadToolbarDriver::AddItem(std::int32_t position, std::u16string_view name,
                                                   std::u16string_view help, std::u16string_view macro, bool flyout) {
  VARIANT flyoutFlag;
  VariantInit(&flyoutFlag);
  flyoutFlag.vt = VT_BOOL;
  // The flag goes as a whole VT_BOOL VARIANT rather than as an integer.
  flyoutFlag.boolVal = flyout ? VARIANT_TRUE : VARIANT_FALSE;
  const DispArg args[] = {Index(position), name, help, macro, flyoutFlag};
  return CallObject<CAcadToolbarItemDriver>(Engine(), u"AddToolbarButton", args);
}

CAcadToolbarItemDriver CAcadToolbarDriver::AddItem(std::int32_t position) {
  const DispArg args[] = {Index(position)};
  return CallObject<CAcadToolbarItemDriver>(Engine(), u"AddSeparator", args);
}

std::int32_t CAcadToolbarDriver::GetDockStatus(bool* read) {
  // A failed or mistyped read answers 4, the floating status, with read set to false.
  return IntegerOf(Engine().GetProperty(u"DockStatus"), 4, read);
}

void CAcadToolbarDriver::Dock(std::int32_t side) {
  const DispArg args[] = {side};
  Engine().CallMethod(u"Dock", args);
}

void CAcadToolbarDriver::Float(std::int32_t left, std::int32_t top, std::int32_t rows) {
  // The host member takes top before left, so these two arguments are swapped relative to this
  // method's parameters.
  const DispArg args[] = {top, left, rows};
  Engine().CallMethod(u"Float", args);
}

// -1 marks a position that could not be read; read tells it apart from a real -1.
std::int32_t CAcadToolbarDriver::GetLeft(bool* read) { return IntegerOf(Engine().GetProperty(u"Left"), -1, read); }
std::int32_t CAcadToolbarDriver::GetTop(bool* read) { return IntegerOf(Engine().GetProperty(u"Top"), -1, read); }

bool CAcadToolbarDriver::SetLeft(std::int32_t left) {
  const DispArg args[] = {left};
  return Engine().PutProperty(u"Left", args);
}

bool CAcadToolbarDriver::SetTop(std::int32_t top) {
  const DispArg args[] = {top};
  return Engine().PutProperty(u"Top", args);
}

std::int32_t CAcadToolbarDriver::GetFloatingRows(bool* read) {
  return IntegerOf(Engine().GetProperty(u"FloatingRows"), -1, read);
}

bool CAcadToolbarDriver::SetFloatingRows(std::int32_t rows) {
  const DispArg args[] = {rows};
  return Engine().PutProperty(u"FloatingRows", args);
}

bool CAcadToolbarDriver::SetVisible(bool visible) {
  // Passed as an integer; for a VT_BOOL parameter FillArgument turns 1 into VARIANT_TRUE and 0
  // into VARIANT_FALSE.
  const DispArg args[] = {std::int32_t{visible ? 1 : 0}};
  return Engine().PutProperty(u"Visible", args);
}

void CAcadToolbarDriver::Delete() { Engine().CallMethod(u"Delete"); }

std::int32_t CAcadToolbarsDriver::GetCount() { return IntegerOf(Engine().GetProperty(u"Count"), 0); }

CAcadToolbarDriver CAcadToolbarsDriver::GetItem(std::int32_t index) {
  const DispArg args[] = {Index(index)};
  return CallObject<CAcadToolbarDriver>(Engine(), u"Item", args);
}

// Finds the first toolbar whose name matches ignoring case, or an empty driver when none does.
CAcadToolbarDriver CAcadToolbarsDriver::FindByName(std::u16string_view name) { return FindItem(*this, name); }

CAcadToolbarDriver CAcadToolbarsDriver::Add(std::u16string_view name) {
  const DispArg args[] = {name};
  return CallObject<CAcadToolbarDriver>(Engine(), u"Add", args);
}

std::u16string CAcadMenuGroupDriver::GetName() { return TextOf(Engine().GetProperty(u"Name")); }

CAcadToolbarsDriver CAcadMenuGroupDriver::GetToolbars() {
  return ObjectOf<CAcadToolbarsDriver>(Engine().GetProperty(u"Toolbars"));
}

std::int32_t CAcadMenuGroupsDriver::GetCount() { return IntegerOf(Engine().GetProperty(u"Count"), 0); }

CAcadMenuGroupDriver CAcadMenuGroupsDriver::GetItem(std::int32_t index) {
  const DispArg args[] = {Index(index)};
  return CallObject<CAcadMenuGroupDriver>(Engine(), u"Item", args);
}

CAcadMenuGroupDriver CAcadMenuGroupsDriver::FindByName(std::u16string_view name) { return FindItem(*this, name); }

CAcadApplicationDriver::CAcadApplicationDriver() {
  if (HostApplication* application = acedGetAcadWinApp()) Attach(application->GetIDispatch(false));
}

CAcadMenuGroupsDriver CAcadApplicationDriver::GetMenuGroups() {
  return ObjectOf<CAcadMenuGroupsDriver>(Engine().GetProperty(u"MenuGroups"));
}
