// (TTFSEL [family]): the TrueType family choice; answers the chosen family's name,
// nil when the user cancelled.
#include "fontset/font_module.h"
#include "fontset/font_previews.h"
#include "platform/host/lisp_bridge/lisp_bridge.h"

namespace {

using win::Control;
using win::ControlKind;
using win::Dialog;
using win::DialogMessage;
using win::Notification;

void ShowFamily(Dialog& dialog, const Control& list) {
  FontSettings.trueTypeFamily = list.items[static_cast<std::size_t>(list.selected)];
  dialog.Find(kFamilyName)->text = FontSettings.trueTypeFamily;
}

// A family not installed falls back to 宋体, then to 隶书, then to the first
// listed; each try builds the list and matches the preview font again.
void InitChoice(Dialog& dialog) {
  Control& list = *dialog.Find(kFamilyList);
  Preview.box = dialog.Find(kPreviewBox)->rect;
  for (const char* fallback : {"", "宋体", "隶书"}) {
    if (*fallback) FontSettings.trueTypeFamily = HostFromUtf8(fallback);
    FillTrueTypeFamilies(list);
    MatchPreviewFont(dialog);
    if (SelectCurrentFamily(list)) break;
  }
  ShowFamily(dialog, list);
}

bool TrueTypeChoiceDlgProc(Dialog& dialog, const DialogMessage& message) {
  Control& list = *dialog.Find(kFamilyList);
  switch (message.kind) {
    case DialogMessage::Init:
      InitChoice(dialog);
      return true;
    case DialogMessage::Paint:
      PaintTrueTypePreview(*message.dc);
      return true;
    case DialogMessage::Command:
      if (message.control != kFamilyList || list.selected < 0) return false;
      if (message.notification == Notification::SelectionChanged) {
        ShowFamily(dialog, list);
        MatchPreviewFont(dialog);
      } else if (message.notification == Notification::DoubleClicked) {
        dialog.End(1);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace

int TTFSEL(const ResBuf* args) {
  FontSettings.trueTypeFamily = args && args->type == RTSTR && args->value.string ? HostString(args->value.string)
                                                                                   : HostFromUtf8("宋体");
  // Without any TrueType family there is nothing to choose from.
  Control families;
  FillTrueTypeFamilies(families);
  if (families.items.empty()) return acedRetNil();
  Dialog dialog(HostFromUtf8("Windows字体选择"), 279, 148, TrueTypeChoiceDlgProc);
  // Owned by the product's LISP dialog that asks, when one is open.
  win::WindowHandle owner = win::FindTopLevelWindow(HostFromUtf8("文字图名及比例"));
  dialog.SetOwnerWindow(owner ? owner : win::FindTopLevelWindow(HostFromUtf8("文字字型定义")));
  dialog.Add({kFamilyList, ControlKind::List, {}, {}, -1, 0, false, {8, 8, 140, 140}});
  dialog.Add({0, ControlKind::Static, HostFromUtf8("字体名:"), {}, -1, 0, false, {148, 8, 200, 20}});
  dialog.Add({kFamilyName, ControlKind::Static, {}, {}, -1, 0, false, {148, 22, 272, 34}});
  dialog.Add({kPreviewBox, ControlKind::Preview, {}, {}, -1, 0, false, {148, 40, 272, 110}});
  dialog.Add({win::IDOK, ControlKind::Button, HostFromUtf8("OK"), {}, -1, 0, false, {150, 120, 205, 140}});
  dialog.Add({win::IDCANCEL, ControlKind::Button, HostFromUtf8("Cancel"), {}, -1, 0, false, {215, 120, 270, 140}});
  if (win::DialogBoxModal(dialog) != 1) return acedRetNil();
  return acedRetStr(FontSettings.trueTypeFamily);
}
