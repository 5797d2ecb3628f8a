// The tab pages of the font parameter dialog: two SHX pages and the Windows page.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "fontset/font_module.h"
#include "fontset/font_previews.h"

namespace {

using win::Control;
using win::ControlKind;
using win::Dialog;
using win::DialogMessage;
using win::Notification;

// Five units hold "10.00", the widest text RatioText gives for a value in range.
constexpr std::size_t kRatioChars = 5;

HostString RatioText(double value) {
  char text[64];
  // Two decimals, so 0.8 shows as "0.80"; the stored entries use three.
  std::snprintf(text, sizeof text, "%3.2f", value);
  return HostFromUtf8(text);
}

// The Windows page has only its own ratio. The other two pages share chineseRatio, and only page 0
// has the western edits; any other pair gives null, so RatioEdit ignores it.
double* RatioField(int page, int control) {
  if (page == 2) return control == kRatioEdit ? &FontSettings.trueTypeRatio : nullptr;
  if (control == kRatioEdit) return &FontSettings.chineseRatio;
  if (page != 0) return nullptr;
  if (control == kWesternHeightEdit) return &FontSettings.westernHeightRatio;
  if (control == kWesternWidthEdit) return &FontSettings.westernWidthRatio;
  return nullptr;
}

// Both bounds are included.
bool InRange(double value) { return value >= 0.01 && value <= 10; }

// Hundredths as the ratio edits compare them: the value x 100, truncated.
long long Hundredths(double value) {
  // For example, 0.805 gives 80.5, which becomes 80. NaN and infinities give 0, and the clamp
  // keeps the cast in range.
  const double scaled = std::trunc(value * 100);
  return std::isfinite(scaled) ? static_cast<long long>(std::clamp(scaled, -1e15, 1e15)) : 0;
}

// A ratio edit: a typed value in range with other hundredths is taken; one out of
// range is put back when the focus leaves.
bool RatioEdit(Dialog& page, int mode, const DialogMessage& message) {
  double* field = RatioField(mode, message.control);
  Control* edit = page.Find(message.control);
  if (!field || !edit) return false;
  // Text that does not start with a number reads as 0, which is out of range.
  const double value = std::strtod(HostToUtf8(edit->text).c_str(), nullptr);
  if (message.notification == Notification::KillFocus) {
    // On leaving the edit, only text that is out of range is replaced with the stored value; text
    // in range stays as typed.
    if (!InRange(value)) edit->text = RatioText(*field);
    return true;
  }
  if (message.notification != Notification::TextChanged) return false;
  // This counts as handled without storing: with 0.80 stored, typing "0.805" (80 hundredths)
  // changes nothing and does not repaint.
  if (!InRange(value) || Hundredths(value) == Hundredths(*field)) return true;
  *field = value;
  // Only the Windows page recomputes the preview size, and only the two pages other than page 0
  // drop the chosen existing style.
  if (mode == 2) ComputePreviewSize(page);
  page.Invalidate();
  if (mode != 0) DropExistingStyle(page);
  return true;
}

void AddRatioEdit(Dialog& page, int id, double value, win::Rect rect) {
  page.Add({id, ControlKind::Edit, RatioText(value), {}, -1, kRatioChars, false, rect});
}

void AddStatic(Dialog& page, std::string_view text, win::Rect rect) {
  page.Add({0, ControlKind::Static, HostFromUtf8(text), {}, -1, 0, false, rect});
}

// Selects the first entry that begins with the name (case aside), else the first.
void SelectByName(Control& list, const HostString& name) {
  // The first item is chosen in advance, so a list that is not empty always has a selection. An
  // empty name matches the first item.
  list.selected = list.items.empty() ? -1 : 0;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const HostString& item = list.items[i];
    if (item.size() >= name.size() && HostEqualNoCase(HostStringView(item).substr(0, name.size()), name)) {
      list.selected = static_cast<int>(i);
      return;
    }
  }
}

void OpenPage(Dialog& page) {
  // The preview box is shared, so it holds the box of the page opened last. Every page that
  // CreateFontPage builds adds kPreviewBox.
  Preview.box = page.Find(kPreviewBox)->rect;
}

void OpenShxPage(Dialog& page) {
  OpenPage(page);
  if (FontSettings.scanPending) ScanFontFolders(HostFromUtf8("*.shx"));
  Control& big = *page.Find(kBigFontList);
  Control& western = *page.Find(kWesternFontList);
  // The lists are copied from the settings each time a page opens.
  big.items = FontSettings.bigFonts;
  western.items = FontSettings.normalFonts;
  SelectByName(big, FontSettings.bigFontSelection);
  SelectByName(western, FontSettings.westernSelection);
}

bool FontListPicked(Dialog& page, int mode, const DialogMessage& message) {
  if (message.notification != Notification::SelectionChanged) return false;
  Control* list = page.Find(message.control);
  if (!list || list->selected < 0) return false;
  // Only the two font lists reach here, so any list other than the big-font list writes
  // westernFont.
  HostString& font = message.control == kBigFontList ? FontSettings.bigFont : FontSettings.westernFont;
  font = list->items[static_cast<std::size_t>(list->selected)];
  page.Invalidate();
  // Only the combined page drops the existing style; the separate page keeps it.
  if (mode == 1) DropExistingStyle(page);
  return true;
}

bool ShxPageProc(Dialog& page, int mode, const DialogMessage& message) {
  switch (message.kind) {
    case DialogMessage::Init:
      OpenShxPage(page);
      return true;
    case DialogMessage::Paint:
      PaintShxPreview(*message.dc, mode);
      return true;
    case DialogMessage::Command:
      if (message.control == kBigFontList || message.control == kWesternFontList)
        return FontListPicked(page, mode, message);
      return RatioEdit(page, mode, message);
    default:
      return false;
  }
}

bool SeparateShxPageProc(Dialog& page, const DialogMessage& message) { return ShxPageProc(page, 0, message); }

bool CombinedShxPageProc(Dialog& page, const DialogMessage& message) { return ShxPageProc(page, 1, message); }

void ShowFamily(Dialog& page, Control& list) {
  // The caller must make sure an item is selected; both callers check selected >= 0.
  FontSettings.trueTypeFamily = list.items[static_cast<std::size_t>(list.selected)];
  page.Find(kFamilyName)->text = FontSettings.trueTypeFamily;
}

bool WindowsFontPageProc(Dialog& page, const DialogMessage& message) {
  // The list is looked up for every message, before the message kind is known.
  Control& list = *page.Find(kFamilyList);
  switch (message.kind) {
    case DialogMessage::Init:
      OpenPage(page);
      FillTrueTypeFamilies(list);
      MatchPreviewFont(page);
      SelectCurrentFamily(list);
      if (list.selected >= 0) ShowFamily(page, list);
      return true;
    case DialogMessage::Paint:
      PaintTrueTypePreview(*message.dc);
      return true;
    case DialogMessage::Command:
      // Every other control goes to RatioEdit as page 2, where only kRatioEdit has a field.
      if (message.control != kFamilyList) return RatioEdit(page, 2, message);
      if (message.notification != Notification::SelectionChanged || list.selected < 0) return false;
      ShowFamily(page, list);
      MatchPreviewFont(page);
      DropExistingStyle(page);
      return true;
    default:
      return false;
  }
}

}  // namespace

// Pages sit in the tab control's display area; sizes are pixels.
std::unique_ptr<Dialog> CreateFontPage(int mode) {
  std::unique_ptr<Dialog> page;
  // Any mode other than 0 or 1 builds the Windows page.
  if (mode == 0) {
    page = std::make_unique<Dialog>(HostFromUtf8("AutoCAD字体(1)"), 282, 200, SeparateShxPageProc);
    AddStatic(*page, "中文参数", {4, 2, 140, 14});
    AddStatic(*page, "宽高比:", {10, 18, 60, 30});
    AddRatioEdit(*page, kRatioEdit, FontSettings.chineseRatio, {62, 16, 110, 30});
    AddStatic(*page, "选字体", {10, 34, 60, 46});
    page->Add({kBigFontList, ControlKind::List, {}, {}, -1, 0, false, {10, 48, 136, 120}});
    AddStatic(*page, "西文参数", {144, 2, 278, 14});
    AddStatic(*page, "与中文字体的比例", {150, 16, 270, 28});
    AddStatic(*page, "字高方向", {150, 30, 204, 42});
    AddRatioEdit(*page, kWesternHeightEdit, FontSettings.westernHeightRatio, {206, 28, 254, 42});
    AddStatic(*page, "字宽方向", {150, 46, 204, 58});
    AddRatioEdit(*page, kWesternWidthEdit, FontSettings.westernWidthRatio, {206, 44, 254, 58});
    AddStatic(*page, "选字体", {150, 60, 204, 72});
    page->Add({kWesternFontList, ControlKind::List, {}, {}, -1, 0, false, {150, 74, 276, 120}});
  } else if (mode == 1) {
    page = std::make_unique<Dialog>(HostFromUtf8("AutoCAD字体(2)"), 282, 200, CombinedShxPageProc);
    AddStatic(*page, "宽高比:", {10, 6, 60, 18});
    AddRatioEdit(*page, kRatioEdit, FontSettings.chineseRatio, {62, 4, 110, 18});
    AddStatic(*page, "中文字型", {4, 22, 140, 34});
    page->Add({kBigFontList, ControlKind::List, {}, {}, -1, 0, false, {10, 36, 136, 100}});
    AddStatic(*page, "西文字型", {144, 22, 278, 34});
    page->Add({kWesternFontList, ControlKind::List, {}, {}, -1, 0, false, {150, 36, 276, 100}});
    AddStatic(*page, "此方式中西文合为一体,适用组合:", {10, 104, 276, 116});
    AddStatic(*page, "gbcbig+gbenor", {20, 118, 140, 130});
    AddStatic(*page, "hztxt1+romans", {150, 118, 270, 130});
  } else {
    page = std::make_unique<Dialog>(HostFromUtf8("Windows字体"), 282, 200, WindowsFontPageProc);
    page->Add({kFamilyList, ControlKind::List, {}, {}, -1, 0, false, {10, 6, 150, 120}});
    AddStatic(*page, "字体名:", {160, 6, 210, 18});
    page->Add({kFamilyName, ControlKind::Static, {}, {}, -1, 0, false, {160, 20, 276, 32}});
    AddStatic(*page, "宽高比:", {160, 40, 210, 52});
    AddRatioEdit(*page, kRatioEdit, FontSettings.trueTypeRatio, {212, 38, 260, 52});
  }
  // Every page gets the same preview rectangle, added last, so OpenPage always finds it.
  page->Add({kPreviewBox, ControlKind::Preview, {}, {}, -1, 0, false, {10, 136, 272, 192}});
  return page;
}
