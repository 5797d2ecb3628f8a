// STYLE at the command line: name, font, height, width factor, obliquing angle,
// then backwards, upside down and (for SHX fonts) vertical, Enter keeping each
// default. The style becomes current. A font the host cannot find ends the
// command there. Fonts: an SHX file found on the search path, one of the host's
// own SHX fonts, or an installed TrueType family by face or full name.
#include <algorithm>
#include <cmath>

#include "platform/host/command_effects/command_engine.h"
#include "platform/host/config.h"
#include "platform/host/database/drawings.h"
#include "platform/host/views/sysvars.h"
#include "platform/win/font_enum.h"

using namespace db;

namespace {

// The SHX fonts in the host's own Fonts folder.
const char* const kHostFonts[] = {"txt",     "simplex", "complex", "italic", "romans", "romand",
                                  "romanc",  "romant",  "monotxt", "gbenor", "gbeitc", "gbcbig"};

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

struct Font {
  std::string file;      // group 3
  std::string typeface;  // a TrueType family's face name; empty for SHX
};

bool FindFont(const std::string& given, Font& font) {
  std::string shx = Lower(given);
  if (shx.size() > 4 && shx.ends_with(".shx")) shx.resize(shx.size() - 4);
  if (std::find(std::begin(kHostFonts), std::end(kHostFonts), shx) != std::end(kHostFonts)) {
    font = {shx + ".shx", ""};
    return true;
  }
  HostString found;
  if (acedFindFile(HostFromUtf8(shx + ".shx"), found) == RTNORM) {
    font = {shx + ".shx", ""};
    return true;
  }
  bool matched = false;
  win::EnumFontFamilies([&](const win::FontFamily& family) {
    if (!family.trueType || (Lower(family.faceName) != Lower(given) && Lower(family.fullName) != Lower(given)))
      return 1;
    font = {family.fullName + ".ttf", family.faceName};
    matched = true;
    return 0;
  });
  return matched;
}

// A yes or no; Enter keeps `current`. False when the answer is neither.
bool YesNo(const CommandAnswer& answer, bool current, bool& out) {
  if (answer.Empty()) out = current;
  else if (answer.Is("Yes") || answer.Is("No")) out = answer.Is("Yes");
  else return false;
  return true;
}

CommandTask Style(CommandPrompts& prompts) {
  Database* db = CurrentDatabase();
  if (!db) co_return;
  CommandAnswer nameAnswer = co_await prompts.Next();
  std::string name = nameAnswer.Empty() ? HostToUtf8(CommandTextVar("TEXTSTYLE")) : nameAnswer.Utf8();
  while (name.empty() || name.find_first_of("<>/\\\":;?*|,=`") != std::string::npos) {
    CommandPrompts::Refuse("Invalid text style name.");
    nameAnswer = co_await prompts.Next();
    name = nameAnswer.Utf8();
  }
  const Object* existing = FindTableRecord(*db, "STYLE", name);
  const CommandAnswer fontAnswer = co_await prompts.Next();
  const std::string given = fontAnswer.Empty() ? (existing ? GroupText(existing->groups, 3) : "txt") : fontAnswer.Utf8();
  Font font;
  if (!FindFont(given, font)) {
    CommandPrompts::Refuse("Cannot find font " + given + ".");
    prompts.Fail();
    co_return;
  }
  // height, width factor, obliquing angle (degrees)
  double values[3] = {0, 1, 0};
  if (existing)
    for (int i = 0; i < 3; ++i)
      if (const Group* g = FindGroup(existing->groups, 40 + i + (i == 2 ? 8 : 0)))
        values[i] = g->AsReal().value_or(values[i]);
  for (int i = 0; i < 3; ++i) {
    for (CommandAnswer answer = co_await prompts.Next(); !answer.Empty(); answer = co_await prompts.Next()) {
      double value = 0;
      const bool valid = answer.Number(value) &&
                         (i == 0 ? value >= 0 : i == 1 ? value > 0 : std::fabs(value) <= 85);
      if (valid) {
        values[i] = value;
        break;
      }
      CommandPrompts::Refuse(i == 2 ? "Requires an angle between -85 and 85." : "Requires a positive number.");
    }
  }
  const int oldFlags = existing ? GroupInt(existing->groups, 71) : 0;
  bool flags[3] = {(oldFlags & 2) != 0, (oldFlags & 4) != 0, existing && (GroupInt(existing->groups, 70) & 4)};
  for (int i = 0; i < (font.typeface.empty() ? 3 : 2); ++i)
    while (!YesNo(co_await prompts.Next(), flags[i], flags[i])) CommandPrompts::Refuse("Requires Yes or No.");

  Object* record = FindTableRecord(*db, "STYLE", name);
  if (!record) record = AddTableRecord(*db, "STYLE", {{0, "STYLE"}, {2, name}});
  ContentsChanged(*db);
  SetGroup(record->groups, {70, flags[2] ? 4 : 0});
  SetGroup(record->groups, {40, values[0]});
  SetGroup(record->groups, {41, values[1]});
  SetGroup(record->groups, {50, values[2]});
  SetGroup(record->groups, {71, (flags[0] ? 2 : 0) | (flags[1] ? 4 : 0)});
  SetGroup(record->groups, {3, font.file});
  record->xdata.clear();
  if (!font.typeface.empty()) record->xdata = {{1001, "ACAD"}, {1000, font.typeface}, {1071, 0}};
  ResBuf current;
  current.type = RTSTR;
  current.value.string = nullptr;
  SetString(&current, HostFromUtf8(GroupText(record->groups, 2)));
  acedSetVar(HostFromUtf8("TEXTSTYLE"), &current);
  ReleaseValue(current);
}

const bool defined = (HostDefineCommand("STYLE", Style), true);

}  // namespace
