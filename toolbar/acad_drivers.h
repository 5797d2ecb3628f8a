#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolbar/dispatch_driver.h"

// Typed access to the part of the host's automation model the toolbars need.
// Every operation is one engine call by the host's member name and answers a
// default when the call fails or answers a value of an unexpected type: 0 for
// counts, -1 for positions, 4 (floating) for the dock status, empty text, an
// empty (invalid) driver for an object.

class CAcadToolbarItemDriver : public CDispatchDriver {
 public:
  void SetBitmaps(std::u16string_view smallPath, std::u16string_view largePath);
};

class CAcadToolbarDriver : public CDispatchDriver {
 public:
  std::u16string GetName();
  std::int32_t GetCount();
  // A button at `position`; a flyout flag the module always passes as false.
  CAcadToolbarItemDriver AddItem(std::int32_t position, std::u16string_view name, std::u16string_view help,
                                 std::u16string_view macro, bool flyout = false);
  // A separator at `position`.
  CAcadToolbarItemDriver AddItem(std::int32_t position);
  // `read`, when given, tells whether the host answered (the answer is then its own).
  std::int32_t GetDockStatus(bool* read = nullptr);
  void Dock(std::int32_t side);
  void Float(std::int32_t left, std::int32_t top, std::int32_t rows);
  std::int32_t GetLeft(bool* read = nullptr);
  std::int32_t GetTop(bool* read = nullptr);
  bool SetLeft(std::int32_t left);
  bool SetTop(std::int32_t top);
  std::int32_t GetFloatingRows(bool* read = nullptr);
  bool SetFloatingRows(std::int32_t rows);
  bool SetVisible(bool visible);
  void Delete();
};

class CAcadToolbarsDriver : public CDispatchDriver {
 public:
  std::int32_t GetCount();
  CAcadToolbarDriver GetItem(std::int32_t index);
  CAcadToolbarDriver FindByName(std::u16string_view name);
  CAcadToolbarDriver Add(std::u16string_view name);
};

class CAcadMenuGroupDriver : public CDispatchDriver {
 public:
  std::u16string GetName();
  CAcadToolbarsDriver GetToolbars();
};

class CAcadMenuGroupsDriver : public CDispatchDriver {
 public:
  std::int32_t GetCount();
  CAcadMenuGroupDriver GetItem(std::int32_t index);
  CAcadMenuGroupDriver FindByName(std::u16string_view name);
};

class CAcadApplicationDriver : public CDispatchDriver {
 public:
  // Attaches the host application's automation interface; stays empty without one.
  CAcadApplicationDriver();
  CAcadMenuGroupsDriver GetMenuGroups();
};
