#pragma once

#include "platform/host/automation/dispatch.h"

// The host application object as a plug-in reaches it. Its automation interface
// leads to the menu groups and their toolbars:
//   Application.MenuGroups -> MenuGroups (Count, Item(index))
//   MenuGroup (Name, Toolbars) -> Toolbars (Count, Item(index), Add(name))
//   Toolbar (Name, Count, AddToolbarButton, AddSeparator, DockStatus, Dock, Float,
//            Left, Top, FloatingRows, Visible, Delete) -> item (SetBitmaps)
// An index counts from 0; an item added at a position not less than the toolbar's
// count goes after all its items.
class HOST_API HostApplication {
 public:
  // The application's dispatch interface; with addRef the caller gets a reference.
  IDispatch* GetIDispatch(bool addRef);
};

// The running host application; none when the host offers no automation.
HOST_API HostApplication* acedGetAcadWinApp();
