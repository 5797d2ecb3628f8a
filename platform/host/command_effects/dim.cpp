// DIM, the dimensioning mode, as far as styles go: at its "Dim:" prompt a
// dimension variable's name then its value sets the variable; "RESTore" NAME
// makes a saved style current; "SAve" NAME saves the variables as a style (asking
// "redefine?" for a name in use while EXPERT is below 5); "Exit" leaves the mode.
// Enter at "Dim:" asks again. A style is a DIMSTYLE record holding each variable
// under its group code; the arrow block (DIMBLK) is group 5, the text style
// (DIMTXSTY) a reference to its STYLE record.
#include <variant>

#include "platform/host/command_effects/command_engine.h"
#include "platform/host/database/drawings.h"
#include "platform/host/host_control.h"
#include "platform/host/views/sysvars.h"

using namespace db;

namespace {

// Real and Short variables hold numbers. Text variables hold strings. TextStyle holds the style's
// name as a variable, but a style record keeps it as a handle to the STYLE record.
enum class VarKind { Real, Short, Text, TextStyle };

struct DimensionVariable {
  const char* name;
  int code;
  VarKind kind;
  // Each entry's new-drawing value, which Restore also falls back to when a record lacks the
  // variable's group.
  double number;      // Real and Short
  const char* text;   // Text and TextStyle
};

// The variables and their values in a new drawing.
const DimensionVariable kVariables[] = {
    {"DIMSCALE", 40, VarKind::Real, 1.0, ""},   {"DIMASZ", 41, VarKind::Real, 2.5, ""},
    {"DIMEXO", 42, VarKind::Real, 0.625, ""},   {"DIMDLI", 43, VarKind::Real, 3.75, ""},
    {"DIMEXE", 44, VarKind::Real, 1.25, ""},    {"DIMDLE", 46, VarKind::Real, 0.0, ""},
    {"DIMTXT", 140, VarKind::Real, 2.5, ""},    {"DIMTSZ", 142, VarKind::Real, 0.0, ""},
    {"DIMLFAC", 144, VarKind::Real, 1.0, ""},   {"DIMTVP", 145, VarKind::Real, 0.0, ""},
    {"DIMGAP", 147, VarKind::Real, 0.625, ""},  {"DIMTIH", 73, VarKind::Short, 0, ""},
    {"DIMTOH", 74, VarKind::Short, 0, ""},      {"DIMSE1", 75, VarKind::Short, 0, ""},
    {"DIMSE2", 76, VarKind::Short, 0, ""},      {"DIMTAD", 77, VarKind::Short, 1, ""},
    {"DIMZIN", 78, VarKind::Short, 0, ""},      {"DIMALT", 170, VarKind::Short, 0, ""},
    {"DIMTOFL", 172, VarKind::Short, 1, ""},    {"DIMSAH", 173, VarKind::Short, 0, ""},
    {"DIMTIX", 174, VarKind::Short, 0, ""},     {"DIMCLRT", 178, VarKind::Short, 0, ""},
    {"DIMADEC", 179, VarKind::Short, 0, ""},    {"DIMUNIT", 270, VarKind::Short, 2, ""},
    {"DIMDEC", 271, VarKind::Short, 2, ""},     {"DIMTDEC", 272, VarKind::Short, 2, ""},
    {"DIMAUNIT", 275, VarKind::Short, 0, ""},   {"DIMDSEP", 278, VarKind::Text, 0, "."},
    {"DIMFIT", 287, VarKind::Short, 3, ""},     {"DIMBLK", 5, VarKind::Text, 0, ""},
    {"DIMTXSTY", 340, VarKind::TextStyle, 0, "Standard"},
};

// The upper-cased answer must equal a name in full, so "dimasz" finds DIMASZ, while an
// abbreviation such as "DIMAS" finds nothing and is refused as an unknown command.
const DimensionVariable* FindVariable(const CommandAnswer& answer) {
  if (answer.type != RTSTR) return nullptr;
  const std::string name = HostToUtf8(HostUpper(answer.text));
  for (const DimensionVariable& var : kVariables)
    if (name == var.name) return &var;
  return nullptr;
}

void SetText(const char* name, const std::string& text) {
  ResBuf value;
  value.type = RTSTR;
  // SetString is given a buffer that holds no string yet, and ReleaseValue frees its copy once
  // HostForceVar has taken the value.
  value.value.string = nullptr;
  SetString(&value, HostFromUtf8(text));
  HostForceVar(HostFromUtf8(name), value);
  ReleaseValue(value);
}

// DIMBLK "." means none.
std::string StoredText(const DimensionVariable& var, std::string text) {
  // Code 5 is DIMBLK.
  if (var.code == 5 && text == ".") return "";
  return text;
}

// Sets a variable from an answer; false when the answer is not a value of its kind.
bool SetFromAnswer(const DimensionVariable& var, const CommandAnswer& answer) {
  switch (var.kind) {
    case VarKind::Real: {
      double value = 0;
      if (!answer.Number(value)) return false;
      SetCommandVar(var.name, value);
      return true;
    }
    case VarKind::Short: {
      long value = 0;
      // The range check keeps the narrowing cast from wrapping, so 40000 is refused rather than
      // stored as a negative short.
      if (!answer.Integer(value) || value < -32768 || value > 32767) return false;
      SetCommandVar(var.name, static_cast<short>(value));
      return true;
    }
    case VarKind::Text:
      if (answer.type != RTSTR) return false;
      SetText(var.name, StoredText(var, answer.Utf8()));
      return true;
    case VarKind::TextStyle: {
      Database* db = CurrentDatabase();
      Object* style = db && answer.type == RTSTR ? FindTableRecord(*db, "STYLE", answer.Utf8()) : nullptr;
      if (!style) return false;
      // The variable gets the name in the record's group 2 rather than the answer's own text.
      SetText(var.name, GroupText(style->groups, 2));
      return true;
    }
  }
  return false;
}

GroupList StyleGroups(Database& db, const std::string& name) {
  // The name must stay second, because Save overwrites groups[1].
  GroupList groups{{0, "DIMSTYLE"}, {2, name}, {70, 0}};
  for (const DimensionVariable& var : kVariables) {
    switch (var.kind) {
      case VarKind::Real: groups.push_back({var.code, CommandRealVar(var.name)}); break;
      case VarKind::Short: groups.push_back({var.code, std::int32_t{CommandShortVar(var.name)}}); break;
      case VarKind::Text: groups.push_back({var.code, HostToUtf8(CommandTextVar(var.name))}); break;
      case VarKind::TextStyle:
        // A text style that no longer exists leaves group 340 out of the record.
        if (Object* style = FindTableRecord(db, "STYLE", HostToUtf8(CommandTextVar(var.name))))
          groups.push_back({var.code, Handle{style->handle}});
        break;
    }
  }
  return groups;
}

void Save(const std::string& name) {
  Database* db = CurrentDatabase();
  if (!db) return;
  GroupList groups = StyleGroups(*db, name);
  if (Object* record = FindTableRecord(*db, "DIMSTYLE", name)) {
    // Redefining an existing style keeps the record's own spelling of its name.
    groups[1] = {2, GroupText(record->groups, 2)};
    // The record keeps its handle; its settings are replaced.
    std::erase_if(record->groups, [](const Group& g) { return g.code != 105 && g.code != 100 && g.code != 330; });
    // The new settings go in front of the kept groups, so group 0 stays first.
    record->groups.insert(record->groups.begin(), groups.begin(), groups.end());
    ContentsChanged(*db);
  } else {
    AddTableRecord(*db, "DIMSTYLE", groups);
  }
  // The record is looked up again because AddTableRecord's record was not kept. DIMSTYLE then
  // names the style just saved.
  SetText("DIMSTYLE", GroupText(FindTableRecord(*db, "DIMSTYLE", name)->groups, 2));
}

void Restore(Database& db, const Object& record) {
  for (const DimensionVariable& var : kVariables) {
    const Group* g = FindGroup(record.groups, var.code);
    switch (var.kind) {
      case VarKind::Real: {
        // A missing group or one of another type gives the new-drawing value, not the current one:
        // a record without group 41 sets DIMASZ to 2.5.
        SetCommandVar(var.name, g ? g->AsReal().value_or(var.number) : var.number);
        break;
      }
      case VarKind::Short: {
        const std::optional<std::int32_t> value = g ? g->AsInteger() : std::nullopt;
        SetCommandVar(var.name, static_cast<short>(value ? *value : var.number));
        break;
      }
      case VarKind::Text: SetText(var.name, g ? GroupText(record.groups, var.code) : var.text); break;
      case VarKind::TextStyle: {
        const std::optional<Handle> handle = g ? g->AsHandle() : std::nullopt;
        const Object* style = handle ? FindObject(db, handle->value) : nullptr;
        // A style handle that is missing, unknown or erased falls back to "Standard".
        SetText(var.name, style && !style->erased ? GroupText(style->groups, 2) : var.text);
        break;
      }
    }
  }
  SetText("DIMSTYLE", GroupText(record.groups, 2));
}

CommandTask Dim(CommandPrompts& prompts) {
  // The loop ends only at Exit, and every answer goes back to the "Dim:" prompt.
  for (;;) {
    const CommandAnswer command = co_await prompts.Next();
    if (command.Empty()) continue;
    if (command.Is("Exit")) co_return;
    if (const DimensionVariable* var = FindVariable(command)) {
      CommandAnswer value = co_await prompts.Next();
      // Enter at the value prompt leaves the variable as it was, and a refused value asks again at
      // the same prompt.
      while (!value.Empty() && !SetFromAnswer(*var, value)) {
        CommandPrompts::Refuse("Invalid value for " + std::string(var->name) + ".");
        value = co_await prompts.Next();
      }
    } else if (command.Is("REStore")) {
      const CommandAnswer name = co_await prompts.Next();
      Database* db = CurrentDatabase();
      const Object* record = db && !name.Empty() ? FindTableRecord(*db, "DIMSTYLE", name.Utf8()) : nullptr;
      // Enter at the name prompt returns to "Dim:" without printing anything.
      if (record)
        Restore(*db, *record);
      else if (!name.Empty())
        CommandPrompts::Refuse("Dimension style " + name.Utf8() + " not found.");
    } else if (command.Is("SAve")) {
      const CommandAnswer name = co_await prompts.Next();
      Database* db = CurrentDatabase();
      if (name.Empty() || !db) continue;
      // With EXPERT at 5 or more, an existing style is overwritten without asking.
      if (FindTableRecord(*db, "DIMSTYLE", name.Utf8()) && CommandShortVar("EXPERT") < 5) {
        const CommandAnswer redefine = co_await prompts.Next();
        // Is("Yes") needs only its one capital, so "y" confirms, and any other answer returns to
        // "Dim:" without saving.
        if (!redefine.Is("Yes")) continue;
      }
      Save(name.Utf8());
    } else {
      CommandPrompts::Refuse("Unknown command.");
    }
  }
}

// The registration runs during static initialisation, and the flag itself is never read.
const bool defined = (HostDefineCommand("DIM", Dim), true);

}  // namespace

void DefineDimensionVariables() {
  for (const DimensionVariable& var : kVariables) {
    ResBuf value;
    value.value.string = nullptr;
    if (var.kind == VarKind::Real) {
      value.type = RTREAL;
      value.value.real = var.number;
    } else if (var.kind == VarKind::Short) {
      value.type = RTSHORT;
      value.value.integer = static_cast<short>(var.number);
    } else {
      // Text and TextStyle variables are both defined as strings, the text style by its name
      // "Standard".
      value.type = RTSTR;
      SetString(&value, HostFromUtf8(var.text));
    }
    HostDefineVar(HostFromUtf8(var.name), value, true, false);
    // HostDefineVar has taken the value by now, so the string SetString made is freed here.
    ReleaseValue(value);
  }
}
