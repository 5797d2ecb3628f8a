/*
 * Builds host toolbars from Toolbar.config and removes them again. BuildToolbars reads and checks
 * the file, opens one SharedMemberTables scope for the whole build, then hands each block that
 * FindNextToolbarBlock pairs to BuildBlock. BuildBlock creates the toolbar from the header line,
 * adds buttons and separators, and positions the toolbar last. Each created name is appended to
 * the process-wide CreatedToolbarNames list, which DeleteCreatedToolbars and the position writer
 * later walk.
 */
#include "toolbar/toolbar_building.h"

#include "platform/host/desktop/message_box.h"
#include "platform/host/text.h"
#include "toolbar/disp_invoker.h"
#include "toolbar/toolbar_config.h"

namespace {

// Macros run as if typed after two Ctrl+C presses, which cancel any running command.
const std::u16string kMacroPrefix = u"\x3\x3";

// Drops at most one leading backslash, so a bitmap path written with one becomes relative to the
// folder it is appended to.
std::u16string WithoutLeadingBackslash(std::u16string text) {
  if (!text.empty() && text[0] == u'\\') text.erase(0, 1);
  return text;
}

// Places a built toolbar as its header says: docked at the first side its dock word
// names, and floating as well when it holds "浮".
void PositionToolbar(CAcadToolbarDriver& toolbar, const std::vector<std::u16string>& header) {
  // The header has six fields, because CreateToolbarFromHeader refuses any other count. Of the
  // four sides, in this order, the first one the dock word contains wins and its index 0 to 3 goes
  // to Dock. A word naming none leaves the dock as the host placed it.
  const std::u16string& word = header[1];
  const char16_t* sides[] = {u"上", u"下", u"左", u"右"};
  for (int side = 0; side < 4; ++side) {
    if (word.find(sides[side]) != std::u16string::npos) {
      toolbar.Dock(side);
      break;
    }
  }
  const int left = ParseInteger(header[2]);
  const int top = ParseInteger(header[3]);
  // Empty or non-numeric position fields parse as 0.
  if (word.find(u"浮") != std::u16string::npos) {
    toolbar.Float(left, top, 1);
    toolbar.SetFloatingRows(ParseInteger(header[4]));
  } else {
    toolbar.SetLeft(left);
    toolbar.SetTop(top);
  }
  toolbar.SetVisible(true);
}

void BuildBlock(const ConfigLines& lines, int blockStart, int blockEnd, CAcadToolbarsDriver& toolbars,
                const std::u16string& moduleFolder) {
  CAcadToolbarDriver toolbar;
  std::vector<std::u16string> header;
  std::u16string bitmapFolder;
  bool pendingSeparator = false;
  // The two marker lines themselves are excluded.
  for (int i = blockStart + 1; i < blockEnd; ++i) {
    const std::u16string line = TrimLeft(lines[static_cast<std::size_t>(i)]);
    if (line.empty() || line[0] == u';') continue;
    std::vector<std::u16string> fields;
    SplitFields(line, u'$', fields);
    for (auto& field : fields) field = Trim(field);

    // Only the line right after the opening marker can be the header. If that line is blank or a
    // comment, it is skipped and no toolbar is made.
    if (i == blockStart + 1) {
      if (!CreateToolbarFromHeader(fields, toolbar, toolbars)) return;
      header = fields;
      CreatedToolbarNames().push_back(fields[0]);
      // The bitmap folder ends up relative with exactly one trailing backslash: a field \icons
      // becomes icons\.
      bitmapFolder = WithoutLeadingBackslash(fields[5]);
      if (!bitmapFolder.empty() && bitmapFolder.back() != u'\\') bitmapFolder += u'\\';
      continue;
    }
    // A blank line where the header belongs leaves the block without a toolbar.
    if (!toolbar.IsValid()) return;
    if (line.find(u"[--]") != std::u16string::npos) {
      pendingSeparator = true;
      continue;
    }
    // A button needs exactly four fields; any other line is ignored.
    if (fields.size() != 4) continue;
    // Index count + 1 appends at the end. The macro is the prefix, then the field, then a trailing
    // space: LINE is sent as the two cancels, LINE and a space.
    CAcadToolbarItemDriver button =
        toolbar.AddItem(toolbar.GetCount() + 1, fields[0], fields[1], kMacroPrefix + fields[2] + u" ", false);
    // A button without a bitmap field stops here, so a pending separator waits for the next button
    // that has one.
    if (fields[3].empty()) continue;
    const std::u16string picture = moduleFolder + bitmapFolder + WithoutLeadingBackslash(fields[3]);
    button.SetBitmaps(picture, picture);
    // A separator asked for before this button goes after it: stored files rely on it.
    if (pendingSeparator) {
      toolbar.AddItem(toolbar.GetCount());
      pendingSeparator = false;
    }
  }
  // Positioning comes after every button is in place; a block that never got a toolbar is left
  // alone.
  if (toolbar.IsValid()) PositionToolbar(toolbar, header);
}

}  // namespace

// A function-local static, built on first use and never cleared.
std::vector<std::u16string>& CreatedToolbarNames() {
  static std::vector<std::u16string> names;
  return names;
}

void GetAcadToolbars(CAcadToolbarsDriver& toolbars) {
  CAcadApplicationDriver application;
  CAcadMenuGroupDriver acad = application.GetMenuGroups().FindByName(u"Acad");
  // When the group is missing, toolbars keeps whatever it held, which for a fresh driver is
  // invalid.
  if (acad.IsValid()) toolbars = acad.GetToolbars();
}

bool CreateToolbarFromHeader(const std::vector<std::u16string>& fields, CAcadToolbarDriver& toolbar,
                             CAcadToolbarsDriver& toolbars) {
  if (fields.size() != 6) return false;
  // An earlier toolbar of the same name, from this or a previous build, is deleted before Add.
  CAcadToolbarDriver existing = toolbars.FindByName(fields[0]);
  if (existing.IsValid()) existing.Delete();
  toolbar = toolbars.Add(fields[0]);
  return toolbar.IsValid();
}

void BuildToolbars() {
  const std::u16string folder = GetModuleFolder();
  ConfigLines lines;
  ReadConfigLines(folder, lines);
  int listStart = 0;
  int listEnd = 0;
  if (!CheckConfigMarkers(lines, listStart, listEnd)) return;
  // Opened before any driver exists, so every toolbar, item and collection driver made during the
  // build reuses one member table per type. It closes when the build returns.
  const SharedMemberTables shared;
  CAcadToolbarsDriver toolbars;
  GetAcadToolbars(toolbars);
  if (!toolbars.IsValid()) {
    win::MessageBox(HostFromUtf8("创建工具条时出错！"), HostFromUtf8("AutoCAD"), win::MB_OK);
    return;
  }
  // Both start at the list's opening marker, so the first search begins on the line after it.
  int blockStart = listStart;
  int blockEnd = listStart;
  while (FindNextToolbarBlock(blockStart, blockEnd, listEnd, lines))
    BuildBlock(lines, blockStart, blockEnd, toolbars, folder);
}

void DeleteCreatedToolbars() {
  CAcadToolbarsDriver toolbars;
  GetAcadToolbars(toolbars);
  if (!toolbars.IsValid()) return;
  // Repeated names are harmless: once a toolbar is deleted, a later FindByName for that name finds
  // nothing.
  for (const std::u16string& name : CreatedToolbarNames()) {
    CAcadToolbarDriver toolbar = toolbars.FindByName(name);
    if (toolbar.IsValid()) toolbar.Delete();
  }
}
