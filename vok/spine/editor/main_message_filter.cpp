/*
 * Filters messages bound for the host's main window before the host handles them. Key presses can
 * zoom at the cursor, show command help or pop up a menu, and are collected into the shared
 * InputState. Mouse moves record the cursor pixel, a lone right click can open a context menu for
 * the pick-first selection, and a left double-click puts an editable entity into the pick-first
 * set and sends a command. A handler answers true only when it consumes the message. A single flag
 * tracks registration, so registering or removing twice does nothing.
 */
#include "vok/spine/editor/main_message_filter.h"

#include "common/result_buffers.h"
#include "platform/host/database/entities.h"
#include "platform/host/database/nested_pick.h"
#include "platform/host/database/selection.h"
#include "platform/host/desktop/menu_calls.h"
#include "platform/host/documents/documents.h"
#include "platform/host/output.h"
#include "platform/host/views/sysvars.h"
#include "platform/host/views/views.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/coordinate_systems.h"
#include "vok/spine/editor/command_help.h"
#include "vok/spine/editor/editor_input_state.h"
#include "vok/spine/editor/feature_switches.h"
#include "vok/spine/module_values.h"
#include "vok/spine/system_variables.h"

namespace {

// Virtual-key codes compared with the low byte of wParam. Tab scales the view height by 1.6 and
// KeyZoomOut by 0.625 (1/1.6), so one press of each restores the view.
constexpr int KeyTab = 0x09, KeyBack = 0x08, KeyEnter = 0x0D, KeyEscape = 0x1B, KeySpace = 0x20, KeyF1 = 0x70,
              KeyZoomOut = 0xC0, KeyQ = 0x51;
// At most 35 keys are collected, and a zero is written just after the last one.
constexpr int TypedKeyLimit = 35;

bool filterRegistered = false;

// GetKeyState is negative while the key is down.
bool Held(int key) { return win::GetKeyState(key) < 0; }

// Keys that may begin a number typed before Enter: digits, the keypad, and the
// main keyboard's minus and period.
bool IsNumberKey(int key) { return (key >= 0x30 && key <= 0x39) || (key >= 0x60 && key <= 0x6F) || key == 0xBD || key == 0xBE; }

// The keys recorded in typedKeys. Keys outside this set leave the count unchanged.
bool IsCollectedKey(int key) { return (key >= 0x21 && key <= 0x6F) || key == 0xDE || key == 0xE5 || key == 0xBD || key == 0xBE; }

// The alias must be loaded before "P=*" pops the menu up, so the two calls keep this order.
void ShowMenu(const char* alias) {
  acedMenuCmd(HostFromUtf8(alias));
  acedMenuCmd(HostFromUtf8("P=*"));
}

bool KeyDown(const win::WindowMessage& message) {
  int key = static_cast<int>(message.wParam & 0xFF);
  EditorInputState& s = InputState;
  // The zoom centres on the pixel last recorded by WM_MOUSEMOVE, not on the message point. With
  // keepPoint false, the cursor is moved to the new centre.
  if (key == KeyTab || key == KeyZoomOut) {
    if (!FeatureSwitches.zoomKeys || Held(win::VK_SHIFT) || Held(win::VK_CONTROL) ||
        !IsPointInDrawingView(message.point))
      return false;
    return ZoomAtCursor(s.cursorPixel[0], s.cursorPixel[1], key == KeyTab ? 1.6 : 0.625, false);
  }
  if (key == KeySpace || key == KeyEnter || key == KeyEscape) {
    // Typing "12" then Enter with no command running gives true, because typedKeys[0] is a digit.
    // Typing "L" then Space gives false, and Escape always gives false. Every terminator empties
    // the typed keys.
    s.enterFlag = key != KeyEscape && s.commandDepth == 0 && (s.typedKeyCount == 0 || IsNumberKey(s.typedKeys[0]));
    s.typedKeyCount = 0;
    return false;
  }
  // Only the count moves back; the stored terminator stays where it was.
  if (key == KeyBack) {
    if (s.typedKeyCount > 0) --s.typedKeyCount;
    return false;
  }
  // The whole wParam is compared here, not the masked key.
  if (message.wParam == KeyF1 && s.lispRunning) {
    ShowCommandHelp(s.runningCommandName);
    return true;
  }
  if (!IsCollectedKey(key)) return false;
  // Keys beyond the field's room are dropped and not counted.
  if (s.typedKeyCount < TypedKeyLimit) {
    s.typedKeys[s.typedKeyCount++] = static_cast<unsigned char>(key);
    s.typedKeys[s.typedKeyCount] = 0;
  }
  // Q pops the menu only when it is the first typed key and USERS1 starts with the marker.
  // Clearing the count keeps Q out of the typed keys.
  if (key == KeyQ && s.lispRunning && s.typedKeyCount <= 1 && TextVar("USERS1").starts_with(HostFromUtf8("_[Q]_"))) {
    ShowMenu("P=vok.defmenu");
    s.typedKeyCount = 0;
    return true;
  }
  return false;
}

// Whether the innermost command under way is a transparent ZOOM or PAN, read from
// the last apostrophe of CMDNAMES on: "'ZOOM" alone and "LINE'ZOOM", where the
// host names it after the command it interrupted, both give "'ZOOM".
bool TransparentZoomOrPan() {
  HostString running = TextVar("CMDNAMES");
  std::size_t mark = running.rfind(ACHAR('\''));
  if (mark == HostString::npos) return false;
  HostStringView innermost = HostStringView(running).substr(mark);
  return HostEqualNoCase(innermost, HostFromUtf8("'ZOOM")) || HostEqualNoCase(innermost, HostFromUtf8("'PAN"));
}

bool RightButtonDown(const win::WindowMessage& message) {
  EditorInputState& s = InputState;
  // A right click that ends a transparent ZOOM or PAN inside a command is not recorded as a click.
  if (s.commandDepth == 0 || !TransparentZoomOrPan()) {
    s.rightClick = true;
    s.leftClick = false;
  }
  bool rightAlone = message.wParam == win::MK_RBUTTON;
  if (s.lispRunning || s.commandDepth != 0) {
    if (s.typedKeyCount != 0 && rightAlone) s.typedKeyCount = 0;
    return false;
  }
  if (!rightAlone || !FeatureSwitches.contextMenus) return false;
  // A right click after typed keys only discards them and passes on, with no menu.
  if (s.typedKeyCount != 0) {
    s.typedKeyCount = 0;
    return false;
  }
  if (!IsPointInDrawingView(message.point)) return false;
  ResBuf* grips = nullptr;
  ResBuf* picked = nullptr;
  // Both returned chains and their selection sets are freed on every path. The gripped set is
  // never used.
  if (acedSSGetFirst(&grips, &picked) != RTNORM) return false;
  if (grips && grips->type == RTPICKS) acedSSFree(grips->value.name);
  acutRelRb(grips);
  if (!picked || picked->type != RTPICKS) {
    acutRelRb(picked);
    return false;
  }
  const char* menu = ContextMenuForSelection(picked->value.name);
  acedSSFree(picked->value.name);
  acutRelRb(picked);
  if (!menu) return false;
  ShowMenu(menu);
  return true;
}

// The block reference that owns an attribute: the owner of the first sequence end after it.
bool AttributeOwner(AdsName entity, AdsName& owner) {
  AdsName next;
  // Walks forward from the attribute and stops at the first SEQEND. Its -2 group names the owner.
  // Without a SEQEND, or without a -2 group, the answer is false.
  while (acdbEntNext(&entity, next) == RTNORM) {
    entity = next;
    ResBuf* data = acdbEntGet(entity);
    bool seqend = ItemText(data, 0) == HostFromUtf8("SEQEND");
    bool found = false;
    for (const ResBuf* item = data; seqend && item; item = item->next)
      if (item->type == -2) {
        owner = item->value.name;
        found = true;
      }
    acutRelRb(data);
    if (seqend) return found;
  }
  return false;
}

// The entity a double-click at the cursor edits; false for none.
bool EditTarget(AdsName& target) {
  double display[3], point[3];
  // The cursor pixel becomes a display point and then a UCS point for the nested pick.
  if (acedCoordFromPixelToWorld(-1, InputState.cursorPixel[0], InputState.cursorPixel[1], display) != RTNORM)
    return false;
  if (!TransPoint(display, CoordinateSystem::Display, CoordinateSystem::Ucs, point)) return false;
  AdsName picked;
  ResBuf* containers = nullptr;
  if (acedNEntSelP(point, picked, &containers) != RTNORM) return false;
  HostString type = EntityType(picked);
  bool edit = false;
  // TEXT is edited itself. MTEXT is edited itself only when it has no container, or its dimension
  // is edited when the first container is a DIMENSION. An ATTRIB edits its block reference, and
  // any other type edits nothing.
  if (type == HostFromUtf8("TEXT")) {
    target = picked;
    edit = true;
  } else if (type == HostFromUtf8("MTEXT")) {
    if (!containers) {
      target = picked;
      edit = true;
    } else if (containers->type == RTENAME && EntityType(containers->value.name) == HostFromUtf8("DIMENSION")) {
      target = containers->value.name;
      edit = true;
    }
  } else if (type == HostFromUtf8("ATTRIB")) {
    edit = AttributeOwner(picked, target);
  }
  acutRelRb(containers);
  return edit;
}

bool LeftDoubleClick(const win::WindowMessage& message) {
  if (!FeatureSwitches.doubleClickEdit || (message.wParam & win::MK_CONTROL) || !IsPointInDrawingView(message.point))
    return false;
  AdsName target, set;
  // A new one-entity set is made pick-first before the command is sent, and then the set's name is
  // freed.
  if (!EditTarget(target) || acedSSAdd(&target, nullptr, set) != RTNORM) return false;
  acedSSSetFirst(&set, nullptr);
  SendCommandToDocument(HostFromUtf8("dygz "));
  acedSSFree(set);
  return true;
}

}  // namespace

bool IsPointInDrawingView(win::WindowPoint screen) {
  win::WindowRect rect;
  return win::GetWindowRect(acedGetAcadDwgView(), rect) && win::PointInRect(rect, screen);
}

bool MainMessageFilter(const win::WindowMessage& message) {
  win::WindowHandle active = win::GetActiveWindow();
  win::WindowHandle main = adsw_acadMainWnd();
  // Only the main window or one of its direct children may be active.
  if (!active || (active != main && win::GetParentWindow(active) != main)) return false;
  switch (message.message) {
    case win::WM_KEYDOWN: return KeyDown(message);
    case win::WM_MOUSEMOVE:
      // The client position is two signed 16-bit halves.
      InputState.cursorPixel[0] = static_cast<std::int16_t>(message.lParam & 0xFFFF);
      InputState.cursorPixel[1] = static_cast<std::int16_t>((message.lParam >> 16) & 0xFFFF);
      return false;
    case win::WM_RBUTTONDOWN: return RightButtonDown(message);
    case win::WM_LBUTTONDOWN:
      // leftClick is set only for a press in the drawing view and is true only with no command
      // running. Any left press clears rightClick.
      if (IsPointInDrawingView(message.point)) InputState.leftClick = InputState.commandDepth == 0;
      InputState.rightClick = false;
      return false;
    case win::WM_LBUTTONDBLCLK: return LeftDoubleClick(message);
    default: return false;
  }
}

void RegisterMainMessageFilter() {
  if (filterRegistered) return;
  // A failed registration leaves the flag false, so a later call tries again.
  filterRegistered = acedRegisterFilterWinMsg(MainMessageFilter);
  if (!filterRegistered) acutPrintf(HostFromUtf8("\n注册热键失败!!!"));
}

void RemoveMainMessageFilter() {
  if (!filterRegistered) return;
  acedRemoveFilterWinMsg(MainMessageFilter);
  filterRegistered = false;
}

int keyon(const ResBuf*) {
  RegisterMainMessageFilter();
  return acedRetNil();
}

int keyoff(const ResBuf*) {
  RemoveMainMessageFilter();
  return acedRetNil();
}
