// The host's automation model of menu groups and toolbars, and its type information.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/automation/acad_application.h"
#include "platform/host/automation/automation_controls.h"
#include "platform/host/automation/automation_faults.h"
#include "platform/host/automation/dispatch_object.h"
#include "platform/host/automation/type_builder.h"
#include "platform/win/codepage.h"

namespace {

// One entry of a toolbar. A separator is made with only its flag set, so its texts and bitmaps
// stay empty.
struct ItemState {
  bool separator = false;
  bool flyout = false;
  std::u16string name, help, macro, smallBitmap, largeBitmap;
};

// Shared through shared_ptr by the toolbar list of its group and by every Toolbar and ToolbarItem
// object handed out for it. An object that outlives a Delete therefore still reaches the state,
// and its calls see deleted. A toolbar made by Add keeps these defaults: floating (4), not
// visible, one floating row.
struct ToolbarState {
  std::u16string name;
  int dockStatus = 4;
  int left = 0, top = 0, floatingRows = 1;
  bool visible = false;
  bool deleted = false;
  std::vector<std::shared_ptr<ItemState>> items;
};

// Shared by the MenuGroup and Toolbars objects made for it and by each ToolbarObject, whose Delete
// erases from its toolbars.
struct GroupState {
  std::u16string name;
  std::vector<std::shared_ptr<ToolbarState>> toolbars;
};

// The single process-wide model behind TheModel. available decides whether acedGetAcadWinApp
// answers at all, and coclass picks which type information the application reports.
struct Model {
  std::vector<std::shared_ptr<GroupState>> groups;
  bool available = true;
  bool coclass = false;
};

// Folds only ASCII A to Z, so "Draw" equals "DRAW", while other characters must match exactly.
// Different lengths are never equal.
bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) {
           return lower(x) == lower(y);
         });
}

// Builds a visible toolbar whose buttons carry only a name: no help, macro or bitmaps.
std::shared_ptr<ToolbarState> Toolbar(std::u16string name, int dock, std::vector<std::u16string> buttons) {
  auto toolbar = std::make_shared<ToolbarState>();
  toolbar->name = std::move(name);
  toolbar->dockStatus = dock;
  toolbar->visible = true;
  for (auto& button : buttons) {
    auto item = std::make_shared<ItemState>();
    item->name = std::move(button);
    toolbar->items.push_back(item);
  }
  return toolbar;
}

// Replaces the whole model, so available goes back to true, coclass to false, and toolbars added
// or deleted through automation are gone. Objects handed out earlier keep their old states, which
// are no longer part of the model.
void Populate(Model& model) {
  model = Model{};
  auto express = std::make_shared<GroupState>();
  express->name = u"EXPRESS";
  auto acad = std::make_shared<GroupState>();
  acad->name = u"ACAD";
  acad->toolbars.push_back(Toolbar(u"Standard", 0, {u"New", u"Open", u"Save"}));
  acad->toolbars.push_back(Toolbar(u"Draw", 2, {u"Line", u"Circle"}));
  model.groups = {express, acad};
}

// Filled on first use through a function-local static, whose initialisation runs once even when
// first calls race.
Model& TheModel() {
  static Model model = [] {
    Model m;
    Populate(m);
    return m;
  }();
  return model;
}

using ModelObject = FaultableObject;

TYPEDESC Plain(VARTYPE vt) { return TypeInfoBuilder::Plain(vt); }

// Member numbers of the interfaces.
enum : DISPID {
  // Member numbers start at 1 and run on in order, so SetBitmaps is 17. Each interface reuses the
  // same numbers, and a property's get and put share one number.
  kName = 1, kCount, kItem, kMenuGroups, kToolbars, kAdd, kAddButton, kAddSeparator, kDockStatus, kDock,
  kFloat, kLeft, kTop, kFloatingRows, kVisible, kDelete, kSetBitmaps,
};

// The names follow the dock numbers 0 (top) to 4 (floating) that dockStatus holds.
ITypeInfo* DockStatusType() {
  static ITypeInfo* type = BuildEnumType({u"acToolbarDockTop", u"acToolbarDockBottom", u"acToolbarDockLeft",
                                          u"acToolbarDockRight", u"acToolbarFloating"});
  return type;
}

// The default interface of the application, with MenuGroups as its only member.
ITypeInfo* ApplicationInterface() {
  static ITypeInfo* type = TypeInfoBuilder(TKIND_DISPATCH)
                               .Function(kMenuGroups, u"MenuGroups", INVOKE_PROPERTYGET, Plain(VT_DISPATCH), {})
                               .Finish();
  return type;
}

// The application as a coclass: its default interface, then its default source
// (events) interface.
ITypeInfo* ApplicationClass() {
  static ITypeInfo* type = [] {
    // A source interface with one event; the coclass below lists it after the default interface.
    ITypeInfo* events = TypeInfoBuilder(TKIND_DISPATCH)
                            .Function(1, u"BeginQuit", INVOKE_FUNC, Plain(VT_EMPTY), {})
                            .Finish();
    ITypeInfo* made = TypeInfoBuilder(TKIND_COCLASS)
                          .Implements(ApplicationInterface(), IMPLTYPEFLAG_FDEFAULT)
                          .Implements(events, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)
                          .Finish();
    // Only the coclass is kept in the static, so the local reference to the events type is given
    // up once the coclass is finished.
    events->Release();
    return made;
  }();
  return type;
}

// Both kinds are built on the first call, whichever is asked for. Only the toolbars collection has
// Add; menu groups can only be counted and indexed.
ITypeInfo* CollectionInterface(bool toolbars) {
  auto build = [](bool withAdd) {
    TypeInfoBuilder builder(TKIND_DISPATCH);
    builder.Function(kCount, u"Count", INVOKE_PROPERTYGET, Plain(VT_I4), {})
        .Function(kItem, u"Item", INVOKE_FUNC, Plain(VT_DISPATCH), {Plain(VT_VARIANT)});
    if (withAdd) builder.Function(kAdd, u"Add", INVOKE_FUNC, Plain(VT_DISPATCH), {Plain(VT_BSTR)});
    return builder.Finish();
  };
  static ITypeInfo* groups = build(false);
  static ITypeInfo* bars = build(true);
  return toolbars ? bars : groups;
}

ITypeInfo* MenuGroupInterface() {
  static ITypeInfo* type = TypeInfoBuilder(TKIND_DISPATCH)
                               .Function(kName, u"Name", INVOKE_PROPERTYGET, Plain(VT_BSTR), {})
                               .Function(kToolbars, u"Toolbars", INVOKE_PROPERTYGET, Plain(VT_DISPATCH), {})
                               .Finish();
  return type;
}

ITypeInfo* ToolbarInterface() {
  static ITypeInfo* type = [] {
    TypeInfoBuilder b(TKIND_DISPATCH);
    const TYPEDESC dock = b.UserType(DockStatusType());
    const TYPEDESC i4 = Plain(VT_I4);
    // Left, Top, FloatingRows and Visible are each declared twice, once to get and once to put,
    // under the same member number.
    b.Function(kName, u"Name", INVOKE_PROPERTYGET, Plain(VT_BSTR), {})
        .Function(kCount, u"Count", INVOKE_PROPERTYGET, i4, {})
        .Function(kAddButton, u"AddToolbarButton", INVOKE_FUNC, Plain(VT_DISPATCH),
                  {Plain(VT_VARIANT), Plain(VT_BSTR), Plain(VT_BSTR), Plain(VT_BSTR), Plain(VT_VARIANT)}, 1)
        .Function(kAddSeparator, u"AddSeparator", INVOKE_FUNC, Plain(VT_DISPATCH), {Plain(VT_VARIANT)})
        .Function(kDockStatus, u"DockStatus", INVOKE_PROPERTYGET, dock, {})
        .Function(kDock, u"Dock", INVOKE_FUNC, Plain(VT_VOID), {dock})
        .Function(kFloat, u"Float", INVOKE_FUNC, Plain(VT_VOID), {i4, i4, i4})
        .Function(kLeft, u"Left", INVOKE_PROPERTYGET, i4, {})
        .Function(kLeft, u"Left", INVOKE_PROPERTYPUT, Plain(VT_VOID), {i4})
        .Function(kTop, u"Top", INVOKE_PROPERTYGET, i4, {})
        .Function(kTop, u"Top", INVOKE_PROPERTYPUT, Plain(VT_VOID), {i4})
        .Function(kFloatingRows, u"FloatingRows", INVOKE_PROPERTYGET, i4, {})
        .Function(kFloatingRows, u"FloatingRows", INVOKE_PROPERTYPUT, Plain(VT_VOID), {i4})
        .Function(kVisible, u"Visible", INVOKE_PROPERTYGET, Plain(VT_BOOL), {})
        .Function(kVisible, u"Visible", INVOKE_PROPERTYPUT, Plain(VT_VOID), {Plain(VT_BOOL)})
        .Function(kDelete, u"Delete", INVOKE_FUNC, Plain(VT_VOID), {});
    return b.Finish();
  }();
  return type;
}

ITypeInfo* ToolbarItemInterface() {
  static ITypeInfo* type =
      TypeInfoBuilder(TKIND_DISPATCH)
          .Function(kSetBitmaps, u"SetBitmaps", INVOKE_FUNC, Plain(VT_VOID), {Plain(VT_BSTR), Plain(VT_BSTR)})
          .Finish();
  return type;
}

// Refers to its toolbar so that SetBitmaps can fail once that toolbar is deleted.
class ToolbarItemObject : public ModelObject {
 public:
  ToolbarItemObject(std::shared_ptr<ToolbarState> toolbar, std::shared_ptr<ItemState> item)
      : ModelObject("ToolbarItem", ToolbarItemInterface()) {
    Member(kSetBitmaps, DISPATCH_METHOD, "SetBitmaps", 2, 2, [toolbar, item](DispatchCall& call) -> HRESULT {
      std::u16string small, large;
      // Both arguments must be text before the deleted check, so a wrong type is reported even on
      // a deleted toolbar.
      if (!ArgText(call.args[0], small) || !ArgText(call.args[1], large)) return DISP_E_TYPEMISMATCH;
      if (toolbar->deleted) return E_FAIL;
      item->smallBitmap = small;
      item->largeBitmap = large;
      return S_OK;
    });
  }
};

class ToolbarObject : public ModelObject {
 public:
  ToolbarObject(std::shared_ptr<GroupState> group, std::shared_ptr<ToolbarState> state)
      : ModelObject("Toolbar", ToolbarInterface()) {
    // Every member of a deleted toolbar fails.
    auto live = [state](auto body) -> MemberHandler {
      return [state, body](DispatchCall& call) -> HRESULT { return state->deleted ? E_FAIL : body(*state, call); };
    };
    // Registers a get and a put under one member number. The put refuses values below least: Left
    // and Top take any 32-bit integer, while FloatingRows must be at least 1.
    auto integer = [&](DISPID id, const char* name, int ToolbarState::*field, int least) {
      Member(id, DISPATCH_PROPERTYGET, name, 0, 0, live([field](ToolbarState& t, DispatchCall& call) {
               ResultInt(call.result, t.*field);
               return S_OK;
             }));
      Member(id, DISPATCH_PROPERTYPUT, name, 1, 1, live([field, least](ToolbarState& t, DispatchCall& call) {
               std::int32_t value;
               if (!ArgInt(call.args[0], value)) return DISP_E_TYPEMISMATCH;
               if (value < least) return E_INVALIDARG;
               t.*field = value;
               return S_OK;
             }));
    };
    Member(kName, DISPATCH_PROPERTYGET, "Name", 0, 0, live([](ToolbarState& t, DispatchCall& call) {
             ResultText(call.result, t.name);
             return S_OK;
           }));
    Member(kCount, DISPATCH_PROPERTYGET, "Count", 0, 0, live([](ToolbarState& t, DispatchCall& call) {
             ResultInt(call.result, static_cast<std::int32_t>(t.items.size()));
             return S_OK;
           }));
    // Arguments are index, name, help, macro and an optional flyout flag. A missing or empty
    // flyout means false. The texts are checked here, and the index is checked afterwards in
    // Insert.
    Member(kAddButton, DISPATCH_METHOD, "AddToolbarButton", 4, 5,
           live([state](ToolbarState&, DispatchCall& call) -> HRESULT {
             auto item = std::make_shared<ItemState>();
             bool flyout = false;
             if (!ArgText(call.args[1], item->name) || !ArgText(call.args[2], item->help) ||
                 !ArgText(call.args[3], item->macro) ||
                 (call.args.size() > 4 && call.args[4]->vt != VT_EMPTY && !ArgBool(call.args[4], flyout)))
               return DISP_E_TYPEMISMATCH;
             item->flyout = flyout;
             return Insert(state, call, item);
           }));
    Member(kAddSeparator, DISPATCH_METHOD, "AddSeparator", 1, 1,
           live([state](ToolbarState&, DispatchCall& call) -> HRESULT {
             auto item = std::make_shared<ItemState>();
             item->separator = true;
             return Insert(state, call, item);
           }));
    Member(kDockStatus, DISPATCH_PROPERTYGET, "DockStatus", 0, 0, live([](ToolbarState& t, DispatchCall& call) {
             ResultInt(call.result, t.dockStatus);
             return S_OK;
           }));
    // Only the four docked sides 0 to 3 are accepted here. Floating (4) is reached only through
    // Float, which also sets the position.
    Member(kDock, DISPATCH_METHOD, "Dock", 1, 1, live([](ToolbarState& t, DispatchCall& call) -> HRESULT {
             std::int32_t side;
             if (!ArgInt(call.args[0], side)) return DISP_E_TYPEMISMATCH;
             if (side < 0 || side > 3) return E_INVALIDARG;
             t.dockStatus = side;
             return S_OK;
           }));
    // The arguments come in the order top, left, rows. For example, Float(100, 20, 2) floats the
    // toolbar with top 100, left 20 and two rows.
    Member(kFloat, DISPATCH_METHOD, "Float", 3, 3, live([](ToolbarState& t, DispatchCall& call) -> HRESULT {
             std::int32_t top, left, rows;
             if (!ArgInt(call.args[0], top) || !ArgInt(call.args[1], left) || !ArgInt(call.args[2], rows))
               return DISP_E_TYPEMISMATCH;
             if (rows < 1) return E_INVALIDARG;
             t.dockStatus = 4;
             t.top = top;
             t.left = left;
             t.floatingRows = rows;
             return S_OK;
           }));
    integer(kLeft, "Left", &ToolbarState::left, INT32_MIN);
    integer(kTop, "Top", &ToolbarState::top, INT32_MIN);
    integer(kFloatingRows, "FloatingRows", &ToolbarState::floatingRows, 1);
    Member(kVisible, DISPATCH_PROPERTYGET, "Visible", 0, 0, live([](ToolbarState& t, DispatchCall& call) {
             ResultBool(call.result, t.visible);
             return S_OK;
           }));
    Member(kVisible, DISPATCH_PROPERTYPUT, "Visible", 1, 1, live([](ToolbarState& t, DispatchCall& call) {
             bool visible;
             if (!ArgBool(call.args[0], visible)) return DISP_E_TYPEMISMATCH;
             t.visible = visible;
             return S_OK;
           }));
    // Marks the state first, so every other ToolbarObject for this toolbar fails from then on. The
    // state is then removed from its group by address.
    Member(kDelete, DISPATCH_METHOD, "Delete", 0, 0, live([group](ToolbarState& t, DispatchCall&) {
             t.deleted = true;
             std::erase_if(group->toolbars, [&](const auto& other) { return other.get() == &t; });
             return S_OK;
           }));
  }

 private:
  // Places an item at the position the call names; at or past the end it goes last.
  static HRESULT Insert(const std::shared_ptr<ToolbarState>& toolbar, DispatchCall& call,
                        const std::shared_ptr<ItemState>& item) {
    // The index counts from 0. With three items, index 1 puts the new item between the first and
    // second, and index 3 or 7 puts it last. A negative index is refused.
    std::int32_t index;
    if (!ArgInt(call.args[0], index)) return DISP_E_TYPEMISMATCH;
    if (index < 0) return E_INVALIDARG;
    auto& items = toolbar->items;
    const auto at = static_cast<std::size_t>(index) >= items.size() ? items.end() : items.begin() + index;
    items.insert(at, item);
    // The returned object shares the stored item, so a later SetBitmaps changes the entry held by
    // the toolbar.
    ResultObject(call.result, new ToolbarItemObject(toolbar, item));
    return S_OK;
  }
};

// Accepts 0 to count - 1. With two entries, index 2 is E_INVALIDARG, and an empty collection
// refuses every index.
HRESULT ItemIndex(const DispatchCall& call, std::size_t count, std::size_t& index) {
  std::int32_t value;
  if (!ArgInt(call.args[0], value)) return DISP_E_TYPEMISMATCH;
  if (value < 0 || static_cast<std::size_t>(value) >= count) return E_INVALIDARG;
  index = static_cast<std::size_t>(value);
  return S_OK;
}

class ToolbarsObject : public ModelObject {
 public:
  explicit ToolbarsObject(std::shared_ptr<GroupState> group) : ModelObject("Toolbars", CollectionInterface(true)) {
    Member(kCount, DISPATCH_PROPERTYGET, "Count", 0, 0, [group](DispatchCall& call) {
      ResultInt(call.result, static_cast<std::int32_t>(group->toolbars.size()));
      return S_OK;
    });
    // Each call makes a new ToolbarObject, but all objects for one toolbar share its state.
    Member(kItem, DISPATCH_METHOD, "Item", 1, 1, [group](DispatchCall& call) {
      std::size_t index;
      const HRESULT status = ItemIndex(call, group->toolbars.size(), index);
      if (status == S_OK) ResultObject(call.result, new ToolbarObject(group, group->toolbars[index]));
      return status;
    });
    Member(kAdd, DISPATCH_METHOD, "Add", 1, 1, [group](DispatchCall& call) -> HRESULT {
      std::u16string name;
      if (!ArgText(call.args[0], name)) return DISP_E_TYPEMISMATCH;
      // Toolbar names are unique in their group.
      const bool taken = std::any_of(group->toolbars.begin(), group->toolbars.end(),
                                     [&](const auto& t) { return EqualNoCase(t->name, name); });
      // A name is taken when it matches an existing one in this group, ASCII case aside, so "draw"
      // is refused while "Draw" exists. The same name in another group is accepted.
      if (name.empty() || taken) return E_INVALIDARG;
      auto toolbar = std::make_shared<ToolbarState>();
      toolbar->name = name;
      group->toolbars.push_back(toolbar);
      ResultObject(call.result, new ToolbarObject(group, toolbar));
      return S_OK;
    });
  }
};

class MenuGroupObject : public ModelObject {
 public:
  explicit MenuGroupObject(std::shared_ptr<GroupState> group) : ModelObject("MenuGroup", MenuGroupInterface()) {
    Member(kName, DISPATCH_PROPERTYGET, "Name", 0, 0, [group](DispatchCall& call) {
      ResultText(call.result, group->name);
      return S_OK;
    });
    Member(kToolbars, DISPATCH_PROPERTYGET, "Toolbars", 0, 0, [group](DispatchCall& call) {
      ResultObject(call.result, new ToolbarsObject(group));
      return S_OK;
    });
  }
};

class MenuGroupsObject : public ModelObject {
 public:
  MenuGroupsObject() : ModelObject("MenuGroups", CollectionInterface(false)) {
    // Reads the model on every call, so the count reflects groups removed by HostRemoveMenuGroup
    // or restored by a reset.
    Member(kCount, DISPATCH_PROPERTYGET, "Count", 0, 0, [](DispatchCall& call) {
      ResultInt(call.result, static_cast<std::int32_t>(TheModel().groups.size()));
      return S_OK;
    });
    Member(kItem, DISPATCH_METHOD, "Item", 1, 1, [](DispatchCall& call) {
      auto& groups = TheModel().groups;
      std::size_t index;
      const HRESULT status = ItemIndex(call, groups.size(), index);
      if (status == S_OK) ResultObject(call.result, new MenuGroupObject(groups[index]));
      return status;
    });
  }
};

class ApplicationObject : public ModelObject {
 public:
  // No type information is passed here; GetTypeInfo below picks it from the model on each call.
  ApplicationObject() : ModelObject("Application", nullptr) {
    Member(kMenuGroups, DISPATCH_PROPERTYGET, "MenuGroups", 0, 0, [](DispatchCall& call) {
      ResultObject(call.result, new MenuGroupsObject());
      return S_OK;
    });
  }

  HRESULT GetTypeInfo(unsigned index, LCID locale, ITypeInfo** info) override {
    if (!info) return E_POINTER;
    // Only index 0 exists. On failure the out pointer is cleared as well as an error returned.
    if (AutomationFaultOf("Application", "GetTypeInfo") != AutomationFault::None || index != 0) {
      *info = nullptr;
      return E_FAIL;
    }
    *info = TheModel().coclass ? ApplicationClass() : ApplicationInterface();
    (*info)->AddRef();
    (void)locale;
    return S_OK;
  }
};

// Searches the groups in order and answers the first match, so a name used in two groups finds the
// one in the earlier group. Deleted toolbars are no longer in any group and are not found.
std::shared_ptr<ToolbarState> FindToolbar(std::u16string_view name) {
  for (const auto& group : TheModel().groups)
    for (const auto& toolbar : group->toolbars)
      if (EqualNoCase(toolbar->name, name)) return toolbar;
  return nullptr;
}

}  // namespace

IDispatch* HostApplication::GetIDispatch(bool addRef) {
  // One application object for the whole process, as the host has.
  static IDispatch* application = new ApplicationObject();
  if (addRef) application->AddRef();
  return application;
}

HostApplication* acedGetAcadWinApp() {
  static HostApplication application;
  // Answers null while the model is marked unavailable, even though the object itself persists.
  return TheModel().available ? &application : nullptr;
}

// Flattens the model group by group, converting each text from UTF-16 to UTF-8.
std::vector<HostToolbarView> HostToolbars() {
  std::vector<HostToolbarView> views;
  for (const auto& group : TheModel().groups) {
    for (const auto& toolbar : group->toolbars) {
      HostToolbarView& view = views.emplace_back();
      view.group = win::Utf16ToUtf8(group->name);
      view.name = win::Utf16ToUtf8(toolbar->name);
      view.dockStatus = toolbar->dockStatus;
      view.left = toolbar->left;
      view.top = toolbar->top;
      view.floatingRows = toolbar->floatingRows;
      view.visible = toolbar->visible;
      for (const auto& item : toolbar->items)
        view.items.push_back({item->separator, win::Utf16ToUtf8(item->name), win::Utf16ToUtf8(item->help),
                              win::Utf16ToUtf8(item->macro), win::Utf16ToUtf8(item->smallBitmap),
                              win::Utf16ToUtf8(item->largeBitmap)});
    }
  }
  return views;
}

bool HostMoveToolbar(std::string_view name, int dockStatus, int left, int top, int floatingRows) {
  auto toolbar = FindToolbar(win::Utf8ToUtf16(name));
  // The dock status must lie between 0 and 4 and rows must be at least 1. Left and top are stored
  // even for a docked toolbar.
  if (!toolbar || dockStatus < 0 || dockStatus > 4 || floatingRows < 1) return false;
  toolbar->dockStatus = dockStatus;
  toolbar->left = left;
  toolbar->top = top;
  toolbar->floatingRows = floatingRows;
  return true;
}

bool HostRemoveMenuGroup(std::string_view name) {
  const std::u16string wanted = win::Utf8ToUtf16(name);
  // Removes every group whose name matches, ASCII case aside. Objects already handed out keep
  // their group's state.
  return std::erase_if(TheModel().groups, [&](const auto& group) { return EqualNoCase(group->name, wanted); }) > 0;
}

void HostSetApplicationAvailable(bool available) { TheModel().available = available; }
void HostSetApplicationCoclass(bool coclass) { TheModel().coclass = coclass; }

// Puts the model back to its first state and also clears every fault set through
// HostSetAutomationFault.
void ResetAutomationModel() {
  Populate(TheModel());
  ClearAutomationFaults();
}
