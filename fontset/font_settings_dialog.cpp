// (TEXT_TAB [path folder ...]): the font parameter dialog. The choice is written to
// the configuration entries FNT_HZlst, FNT_XWlst and FNT_TPlst under the APP_DATA prefix.
#include <vector>

#include "fontset/font_entries.h"
#include "fontset/font_module.h"
#include "fontset/font_previews.h"
#include "platform/host/config.h"
#include "platform/host/database/text_styles.h"
#include "platform/host/desktop/keyboard_hook.h"
#include "platform/host/lisp_bridge/lisp_bridge.h"

namespace {

using win::Control;
using win::ControlKind;
using win::Dialog;
using win::DialogMessage;
using win::Notification;

// Set while the settings dialog is open; it is installed in InitDialog and removed on OK or
// Cancel.
win::HookHandle g_helpHook = nullptr;

void ShowHelp() {
  // Calls the LISP function do_help with "zxcsh" and throws its answer away; both result lists are
  // released.
  ResBuf* call = acutBuildList({{RTSTR, HostFromUtf8("do_help")}, {RTSTR, HostFromUtf8("zxcsh")}});
  ResBuf* answer = nullptr;
  acedInvoke(call, &answer);
  acutRelRb(call);
  acutRelRb(answer);
}

std::intptr_t HelpKeyHook(int code, std::uintptr_t key, std::intptr_t flags) {
  // The next hook is called first on every key, so other hooks still see the key. Help opens only
  // on an F1 key-down, not on its release.
  const std::intptr_t next = win::CallNextHookEx(g_helpHook, code, key, flags);
  if (code >= 0 && key == win::kVkF1 && !(flags & win::kKeyUpFlag)) ShowHelp();
  return next;
}

void RemoveHelpHook() {
  win::UnhookKeyboardHook(g_helpHook);
  g_helpHook = nullptr;
}

// The configuration key of an entry: the text of APP_DATA before its name.
HostString EntryKey(std::string_view name) {
  ResBuf* value = nullptr;
  HostString prefix;
  // When APP_DATA is not set or is not a string, the prefix is empty and the key is the bare entry
  // name.
  if (acedGetSym(HostFromUtf8("APP_DATA"), &value) == RTNORM && value && value->type == RTSTR && value->value.string)
    prefix = value->value.string;
  acutRelRb(value);
  return prefix + HostFromUtf8(name);
}

std::optional<FontEntry> ReadEntry(std::string_view name) {
  HostString text;
  // A missing entry, a failed read or an empty text all give nullopt, so the defaults in
  // FontSettings stay.
  if (acedGetCfg(EntryKey(name), text) != RTNORM || text.empty()) return std::nullopt;
  return ReadFontEntry(HostToUtf8(text));
}

void WriteEntry(std::string_view name, const HostString& font, const std::string& rest) {
  acedSetCfg(EntryKey(name), HostFromUtf8(WriteFontEntry(HostToUtf8(font), rest)));
}

// Cuts from the last dot, but only when that dot comes after the last separator.
// "fonts\gbenor.shx" becomes "fonts\gbenor", while "a.b\gbenor" stays as it is.
HostString WithoutExtension(const HostString& file) {
  const std::size_t dot = file.find_last_of(ACHAR('.'));
  const std::size_t slash = file.find_last_of(HostFromUtf8("\\/"));
  if (dot == HostString::npos || (slash != HostString::npos && dot < slash)) return file;
  return file.substr(0, dot);
}

// The existing style's typeface decides the mode: a TrueType style is shown on
// the Windows page.
void TakeStyleMode(const HostString& name) {
  HostString typeface;
  // is_truetp answers a string only for a TrueType style; that string becomes the family, and the
  // Windows page (mode 2) is shown.
  if (InvokeForString("is_truetp", name, typeface)) {
    FontSettings.mode = 2;
    FontSettings.trueTypeFamily = typeface;
  } else {
    FontSettings.mode = 1;
  }
}

// Must run before FillStyleList, which relies on the existingStyle, mode and configured values set
// here.
void ReadEntries() {
  if (auto entry = ReadEntry("FNT_HZlst")) {
    FontSettings.configuredBigFont = HostFromUtf8(entry->name);
    FontSettings.configuredChineseRatio = EntryNumber(entry->words, 0);
  }
  if (auto entry = ReadEntry("FNT_XWlst")) {
    FontSettings.configuredWesternFont = HostFromUtf8(entry->name);
    FontSettings.westernHeightRatio = EntryNumber(entry->words, 0);
    FontSettings.westernWidthRatio = EntryNumber(entry->words, 1);
  }
  // OK without a pick in the SHX lists keeps the configured fonts.
  FontSettings.bigFont = FontSettings.configuredBigFont;
  FontSettings.westernFont = FontSettings.configuredWesternFont;
  if (auto entry = ReadEntry("FNT_TPlst")) {
    FontSettings.configuredTrueTypeName = HostFromUtf8(entry->name);
    FontSettings.configuredTrueTypeRatio = EntryNumber(entry->words, 0);
    // Any second word other than "nil" turns height adjustment on.
    FontSettings.adjustHeight = EntryWord(entry->words, 1) != "nil";
    const std::string kind = EntryWord(entry->words, 2);
    FontSettings.existingStyle = false;
    // The third word decides the page. "nil)" gives page 0, a word starting with "1" gives page 1,
    // and one starting with "2" means the name is a text style. Anything else gives the Windows
    // page.
    if (kind == "nil)") {
      FontSettings.mode = 0;
    } else if (kind.starts_with('1')) {
      FontSettings.mode = 1;
    } else if (kind.starts_with('2')) {
      FontSettings.existingStyle = true;
      TakeStyleMode(FontSettings.configuredTrueTypeName);
    } else {
      FontSettings.mode = 2;
    }
  }
}

// The style's width factor and fonts become the current ratios and the SHX pages' selections.
void TakeStyle(const HostTextStyle& style, bool fonts) {
  FontSettings.trueTypeRatio = style.widthFactor;
  FontSettings.chineseRatio = style.widthFactor;
  if (!fonts) return;
  FontSettings.westernSelection = WithoutExtension(style.fileName);
  FontSettings.bigFontSelection = WithoutExtension(style.bigFontFileName);
}

void FillStyleList(Control& list) {
  std::vector<HostTextStyle> styles;
  HostTextStyles(styles);
  for (const HostTextStyle& style : styles) {
    list.items.push_back(style.name);
    // A style is taken only when the configured entry names one. Its fonts become the SHX
    // selections only on page 1.
    if (FontSettings.existingStyle && HostEqualNoCase(style.name, FontSettings.configuredTrueTypeName)) {
      TakeStyle(style, FontSettings.mode == 1);
      list.selected = static_cast<int>(list.items.size() - 1);
    }
  }
  // When the configured style exists it stays selected, and nothing below runs.
  if (FontSettings.existingStyle && list.selected >= 0) return;
  list.selected = -1;
  // The configured name was a style that no longer exists, so the family falls back to 宋体 rather
  // than that name.
  if (FontSettings.existingStyle) {
    FontSettings.existingStyle = false;
    FontSettings.trueTypeFamily = HostFromUtf8("宋体");
  } else {
    FontSettings.trueTypeFamily = FontSettings.configuredTrueTypeName;
  }
  // Without a style, the selections and ratios come back to the configured values.
  FontSettings.bigFontSelection = FontSettings.configuredBigFont;
  FontSettings.westernSelection = FontSettings.configuredWesternFont;
  FontSettings.chineseRatio = FontSettings.configuredChineseRatio;
  FontSettings.trueTypeRatio = FontSettings.configuredTrueTypeRatio;
}

void ShowTabPage(Dialog& dialog) {
  const int tab = dialog.Find(kTabControl)->selected;
  // Only a tab change by the user drops the style choice. StylePicked sets the tab to the mode
  // beforehand, so its style survives this call.
  if (tab != FontSettings.mode) {
    dialog.Find(kStyleList)->selected = -1;
    FontSettings.mode = tab;
    FontSettings.existingStyle = false;
  }
  dialog.OpenPage(CreateFontPage(FontSettings.mode), FontSettings.pageX, FontSettings.pageY);
}

void InitDialog(Dialog& dialog) {
  g_helpHook = win::SetKeyboardHook(HelpKeyHook);
  ReadEntries();
  dialog.Find(kTabControl)->items = {HostFromUtf8("AutoCAD字体(1)"), HostFromUtf8("AutoCAD字体(2)"),
                                     HostFromUtf8("Windows字体")};
  // The page origin is worked out once per module load, 4 pixels right of and 24 below the tab
  // control's corner. With the tab at {8, 8} that is (12, 32).
  if (!FontSettings.pageOriginSet) {
    const win::Rect tabs = dialog.Find(kTabControl)->rect;
    FontSettings.pageX = tabs.left + 4;
    FontSettings.pageY = tabs.top + 24;
    FontSettings.pageOriginSet = true;
  }
  FillStyleList(*dialog.Find(kStyleList));
  dialog.Find(kAdjustCheck)->checked = FontSettings.adjustHeight;
  // The tab is set to the mode before ShowTabPage, so opening does not count as a tab change that
  // would clear the style.
  dialog.Find(kTabControl)->selected = FontSettings.mode;
  ShowTabPage(dialog);
}

void StylePicked(Dialog& dialog) {
  const Control& list = *dialog.Find(kStyleList);
  if (list.selected < 0) return;
  FontSettings.existingStyle = true;
  // The list text becomes the configured name, which Confirm writes with kind "2".
  FontSettings.configuredTrueTypeName = list.items[static_cast<std::size_t>(list.selected)];
  std::vector<HostTextStyle> styles;
  HostTextStyles(styles);
  for (const HostTextStyle& style : styles)
    if (HostEqualNoCase(style.name, FontSettings.configuredTrueTypeName)) TakeStyle(style, true);
  TakeStyleMode(FontSettings.configuredTrueTypeName);
  dialog.Find(kTabControl)->selected = FontSettings.mode;
  ShowTabPage(dialog);
}

void Confirm(Dialog& dialog) {
  // Read from the check box here, since the toggle in the command handler follows clicks only.
  FontSettings.adjustHeight = dialog.Find(kAdjustCheck)->checked;
  const FontSettingsState& s = FontSettings;
  // With a style chosen, the configured ratio is written rather than the style's width factor that
  // TakeStyle put into chineseRatio.
  WriteEntry("FNT_HZlst", s.bigFont, EntryRatio(s.existingStyle ? s.configuredChineseRatio : s.chineseRatio));
  WriteEntry("FNT_XWlst", s.westernFont, EntryRatio(s.westernHeightRatio) + " " + EntryRatio(s.westernWidthRatio));
  const std::string adjust = s.adjustHeight ? "T" : "nil";
  if (s.existingStyle) {
    // A style is written by its name with kind "2", which ReadEntries sends back through
    // TakeStyleMode.
    WriteEntry("FNT_TPlst", s.configuredTrueTypeName, EntryRatio(s.configuredTrueTypeRatio) + " " + adjust + " 2");
  } else {
    static const char* const kKinds[] = {"nil", "1", "T"};
    WriteEntry("FNT_TPlst", s.trueTypeFamily,
               EntryRatio(s.trueTypeRatio) + " " + adjust + " " + kKinds[s.mode == 0 ? 0 : s.mode == 1 ? 1 : 2]);
  }
  // The hook is removed before the dialog ends, so F1 no longer opens help afterwards.
  RemoveHelpHook();
  dialog.End(1);
}

bool FontSettingsDlgProc(Dialog& dialog, const DialogMessage& message) {
  if (message.kind == DialogMessage::Init) {
    InitDialog(dialog);
    return true;
  }
  // Only Init and Command are handled; returning false leaves every other message to the dialog.
  if (message.kind != DialogMessage::Command) return false;
  switch (message.control) {
    case win::IDOK:
      Confirm(dialog);
      return true;
    case win::IDCANCEL:
      // Cancel writes no entries; the settings changed while the dialog was open stay in memory
      // for the next call.
      RemoveHelpHook();
      dialog.End(0);
      return true;
    case kHelpButton:
      ShowHelp();
      return true;
    case kAdjustCheck:
      FontSettings.adjustHeight = !FontSettings.adjustHeight;
      return true;
    case kStyleList:
      if (message.notification == Notification::SelectionChanged) StylePicked(dialog);
      return true;
    case kTabControl:
      if (message.notification == Notification::SelectionChanged) ShowTabPage(dialog);
      return true;
    default:
      return false;
  }
}

// Template of the dialog, in pixels.
Dialog CreateFontSettingsDialog() {
  Dialog dialog(HostFromUtf8("字型参数设置"), 306, 267, FontSettingsDlgProc);
  dialog.Add({kTabControl, ControlKind::Tab, {}, {}, -1, 0, false, {8, 8, 298, 236}});
  dialog.Add({kAdjustCheck, ControlKind::Check, HostFromUtf8("按实际高度调整字高"), {}, -1, 0, false, {8, 240, 150, 252}});
  dialog.Add({0, ControlKind::Static, HostFromUtf8("按用户定义字体名："), {}, -1, 0, false, {152, 240, 230, 252}});
  dialog.Add({kStyleList, ControlKind::DropDown, {}, {}, -1, 0, false, {230, 238, 298, 300}});
  dialog.Add({win::IDOK, ControlKind::Button, HostFromUtf8("确定"), {}, -1, 0, false, {100, 254, 150, 266}});
  dialog.Add({win::IDCANCEL, ControlKind::Button, HostFromUtf8("取消"), {}, -1, 0, false, {160, 254, 210, 266}});
  dialog.Add({kHelpButton, ControlKind::Button, HostFromUtf8("帮助"), {}, -1, 0, false, {220, 254, 270, 266}});
  return dialog;
}

}  // namespace

// Clears the style choice in the settings and in the parent dialog's style list, when the page has
// a parent that holds that list.
void DropExistingStyle(Dialog& page) {
  FontSettings.existingStyle = false;
  if (Dialog* dialog = page.Parent())
    if (Control* styles = dialog->Find(kStyleList)) styles->selected = -1;
}

bool InvokeForString(const char* function, const HostString& argument, HostString& answer) {
  ResBuf* call = acutBuildList({{RTSTR, HostFromUtf8(function)}, {RTSTR, argument}});
  ResBuf* result = nullptr;
  // True only when the call succeeds and its answer is a non-null string; otherwise answer keeps
  // its old value.
  const bool found = acedInvoke(call, &result) == RTNORM && result && result->type == RTSTR && result->value.string;
  if (found) answer = result->value.string;
  acutRelRb(call);
  acutRelRb(result);
  return found;
}

int TEXT_TAB(const ResBuf* args) {
  FontSettings.folders.clear();
  // The first argument is passed over. The folders are the string arguments after it, up to the
  // first one that is not a string, and a null string becomes an empty folder.
  for (const ResBuf* arg = args ? args->next : nullptr; arg && arg->type == RTSTR; arg = arg->next)
    FontSettings.folders.push_back(arg->value.string ? HostString(arg->value.string) : HostString());
  Dialog dialog = CreateFontSettingsDialog();
  dialog.SetOwnerWindow(adsw_acadMainWnd());
  // Answers T when the dialog ends with 1 (OK) and nil otherwise.
  if (win::DialogBoxModal(dialog) == 1) return acedRetT();
  return acedRetNil();
}
