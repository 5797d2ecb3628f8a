#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host/export.h"

// Controls of the host's automation model for the stand-in and tests (texts UTF-8).
struct HostToolbarItemView {
  bool separator = false;
  std::string name, help, macro, smallBitmap, largeBitmap;
};

struct HostToolbarView {
  std::string group, name;
  int dockStatus = 4;  // 0 top, 1 bottom, 2 left, 3 right, 4 floating
  int left = 0, top = 0, floatingRows = 1;
  bool visible = false;
  std::vector<HostToolbarItemView> items;
};

// Every toolbar of every menu group, in order.
HOST_API std::vector<HostToolbarView> HostToolbars();
// Moves a toolbar as the user would: docked (0 to 3) or floating (4) at left, top.
// False when no toolbar has that name (ignoring case).
HOST_API bool HostMoveToolbar(std::string_view name, int dockStatus, int left, int top, int floatingRows = 1);
HOST_API bool HostRemoveMenuGroup(std::string_view name);

// How a member of the model misbehaves: Fail answers E_FAIL without acting, Raise
// answers DISP_E_EXCEPTION with the exception's texts left to its deferred fill-in,
// SFalse acts and answers S_FALSE, WrongType acts and answers a result of another
// type (a real number). Objects: "Application", "MenuGroups", "MenuGroup",
// "Toolbars", "Toolbar", "ToolbarItem"; the member "GetTypeInfo" fails the type
// information. The spreadsheet program's objects and members are listed in
// platform/host/spreadsheet/spreadsheet_program.cpp.
enum class AutomationFault { None, Fail, Raise, SFalse, WrongType };
HOST_API void HostSetAutomationFault(std::string_view object, std::string_view member, AutomationFault fault);
// No application object at all, or one whose type information is a coclass whose
// default source interface is listed after its default interface.
HOST_API void HostSetApplicationAvailable(bool available);
HOST_API void HostSetApplicationCoclass(bool coclass);

// Back to the host's own groups and toolbars, without faults.
HOST_API void ResetAutomationModel();
