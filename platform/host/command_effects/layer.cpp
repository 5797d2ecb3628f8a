// LAYER at the command line: options until an empty answer ends it. Names lists
// take wildcards and commas; an empty name list means the current layer.
#include <cmath>
#include <cstdlib>

#include "platform/host/command_effects/command_engine.h"
#include "platform/host/database/drawings.h"
#include "platform/host/database/wildcard.h"
#include "platform/host/views/sysvars.h"

using namespace db;

namespace {

// Reads CLAYER and converts it from the host's string form to UTF-8, so that names can be compared
// and joined with the command's other strings.
std::string CurrentLayer() { return HostToUtf8(CommandTextVar("CLAYER")); }

void SetCurrentLayer(const std::string& name) {
  // The string pointer starts null so SetString has no earlier text to replace; ReleaseValue runs
  // only after acedSetVar has been given the value.
  ResBuf value;
  value.type = RTSTR;
  value.value.string = nullptr;
  SetString(&value, HostFromUtf8(name));
  acedSetVar(HostFromUtf8("CLAYER"), &value);
  ReleaseValue(value);
}

// The layers a name list names, to be edited; an empty answer names the current layer.
std::vector<Object*> NamedLayers(const CommandAnswer& list) {
  std::vector<Object*> layers;
  Database* db = CurrentDatabase();
  if (!db) return layers;
  // The drawing is marked changed before the records are returned, because every caller edits the
  // records it gets back, and this happens even when nothing matches.
  ContentsChanged(*db);
  // Both the pattern and each record name are upper-cased, so matching ignores case; an empty
  // answer uses the current layer's name as the pattern.
  const HostString pattern = HostUpper(list.Empty() ? HostFromUtf8(CurrentLayer()) : list.text);
  for (Object* record : TableRecords(*db, "LAYER"))
    if (acutWcMatch(HostUpper(HostFromUtf8(GroupText(record->groups, 2))), pattern) == RTNORM)
      layers.push_back(record);
  if (layers.empty()) CommandPrompts::Refuse("No matching layer found.");
  return layers;
}

bool ValidLayerName(const std::string& name) {
  // Empty names and names holding any of these separator or wildcard characters are refused, so a
  // made layer can later be matched by name.
  return !name.empty() && name.find_first_of("<>/\\\":;?*|,=`") == std::string::npos;
}

// A colour index (negative: the layer goes off) or one of the seven colour names.
bool ReadColour(const CommandAnswer& answer, int& colour) {
  static const char* const names[] = {"RED", "YELLOW", "GREEN", "CYAN", "BLUE", "MAGENTA", "WHITE"};
  // The seven names map in order to indexes 1 to 7, for example "blue" to 5, and only a string
  // answer is checked against them.
  for (int i = 0; i < 7; ++i)
    if (answer.type == RTSTR && HostUpper(answer.text) == HostFromUtf8(names[i])) {
      colour = i + 1;
      return true;
    }
  long index = 0;
  // Zero is refused, and any index outside -255 to 255 is refused; for example -3 is kept as -3,
  // which turns the layer off in colour 3.
  if (!answer.Integer(index) || index == 0 || index < -255 || index > 255) return false;
  colour = static_cast<int>(index);
  return true;
}

// "r,g,b", each 0 to 255, as group 420 holds it.
bool ReadTrueColour(const CommandAnswer& answer, std::int32_t& rgb) {
  const std::string text = answer.Utf8();
  long parts[3];
  const char* at = text.c_str();
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    parts[i] = std::strtol(at, &end, 10);
    // Each part must be followed by a comma, or by the string's end for the third, so "10,20" and
    // "10,20,30,40" both fail.
    if (end == at || parts[i] < 0 || parts[i] > 255 || *end != (i < 2 ? ',' : '\0')) return false;
    at = end + 1;
  }
  // Packs the parts as 0xRRGGBB; for example "255,128,0" gives 16711680 + 32768 + 0 = 16744448.
  rgb = static_cast<std::int32_t>((parts[0] << 16) | (parts[1] << 8) | parts[2]);
  return true;
}

// A lineweight in millimetres, taken to the nearest one the host draws (hundredths of
// a millimetre, as group 370 holds it); "Default" is -3.
bool ReadLineweight(const CommandAnswer& answer, std::int32_t& weight) {
  static const int weights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  if (answer.Is("Default")) {
    weight = -3;
    return true;
  }
  double mm = 0;
  // The largest entry is 211 hundredths, so anything above 2.11 mm is refused rather than rounded
  // down.
  if (!answer.Number(mm) || mm < 0 || mm > 2.11) return false;
  weight = weights[0];
  // The nearest entry wins, and on an exact tie the earlier, thinner one is kept because the
  // comparison is strict; for example 0.22 mm is 22, which is 2 from 20 and 3 from 25, so it
  // becomes 20.
  for (int w : weights)
    if (std::fabs(w - mm * 100) < std::fabs(weight - mm * 100)) weight = w;
  return true;
}

void MakeLayer(const std::string& name) {
  Database* db = CurrentDatabase();
  if (!db) return;
  Object* layer = FindTableRecord(*db, "LAYER", name);
  // A new layer gets flags 0, colour 7 and CONTINUOUS; an existing one is left as it is.
  if (!layer)
    layer = AddTableRecord(*db, "LAYER", {{0, std::string("LAYER")}, {2, name}, {70, std::int32_t{0}},
                                          {62, std::int32_t{7}}, {6, std::string("CONTINUOUS")}});
  // The record's own stored name is made current rather than the typed one, so an existing layer
  // keeps its spelling.
  SetCurrentLayer(GroupText(layer->groups, 2));
}

// Sets or clears a bit of group 70 on the named layers; the current layer is never frozen.
void SetFlag(const CommandAnswer& list, int bit, bool on) {
  const std::string current = CurrentLayer();
  for (Object* layer : NamedLayers(list)) {
    // Only freezing is checked, so the current layer can still be thawed, locked or unlocked.
    if (on && bit == 1 && SameNameNoCase(GroupText(layer->groups, 2), current)) {
      CommandPrompts::Refuse("Cannot freeze the CURRENT layer.");
      continue;
    }
    const int flags = GroupInt(layer->groups, 70);
    SetGroup(layer->groups, {70, on ? flags | bit : flags & ~bit});
  }
}

void SetColour(const CommandAnswer& list, int colour, bool trueColour, std::int32_t rgb) {
  for (Object* layer : NamedLayers(list)) {
    if (trueColour) {
      // The index colour in group 62 is kept alongside 420, while choosing an index colour removes
      // 420 so that only 62 is left.
      SetGroup(layer->groups, {420, rgb});
    } else {
      std::erase_if(layer->groups, [](const Group& g) { return g.code == 420; });
      SetGroup(layer->groups, {62, colour});
    }
  }
}

CommandTask Layer(CommandPrompts& prompts) {
  for (;;) {
    const CommandAnswer option = co_await prompts.Next();
    if (option.Empty()) co_return;
    if (option.Is("Make") || option.Is("Set")) {
      CommandAnswer name = co_await prompts.Next();
      // Invalid names are asked for again; Enter goes back to the option prompt without any
      // change.
      while (!name.Empty() && !ValidLayerName(name.Utf8())) {
        CommandPrompts::Refuse("Invalid layer name.");
        name = co_await prompts.Next();
      }
      if (name.Empty()) continue;
      if (option.Is("Make")) {
        MakeLayer(name.Utf8());
      } else if (Database* db = CurrentDatabase(); Object* layer = db ? FindTableRecord(*db, "LAYER", name.Utf8()) : nullptr) {
        SetCurrentLayer(GroupText(layer->groups, 2));
      } else {
        CommandPrompts::Refuse("Cannot find layer \"" + name.Utf8() + "\".");
      }
    } else if (option.Is("Freeze") || option.Is("Thaw") || option.Is("LOck") || option.Is("Unlock")) {
      const CommandAnswer list = co_await prompts.Next();
      if (list.Empty()) continue;
      const bool freezeBit = option.Is("Freeze") || option.Is("Thaw");
      // Freeze and Thaw work on bit 1, LOck and Unlock on bit 4, and the bit is set only for
      // Freeze or LOck.
      SetFlag(list, freezeBit ? 1 : 4, option.Is("Freeze") || option.Is("LOck"));
    } else if (option.Is("ON") || option.Is("OFF")) {
      const CommandAnswer list = co_await prompts.Next();
      if (list.Empty()) continue;
      for (Object* layer : NamedLayers(list)) {
        // With no group 62 the layer is taken as colour 7, and the absolute value keeps ON and OFF
        // from flipping a sign twice; for example OFF on -3 still gives -3.
        const int colour = std::abs(GroupInt(layer->groups, 62, 7));
        SetGroup(layer->groups, {62, option.Is("ON") ? colour : -colour});
      }
    } else if (option.Is("Color")) {
      CommandAnswer colour = co_await prompts.Next();
      int index = 0;
      std::int32_t rgb = 0;
      bool trueColour = false;
      // Each refused answer brings a new prompt; once Truecolor is chosen, index stays 0 and goes
      // unused because trueColour is set.
      for (;; colour = co_await prompts.Next()) {
        if (colour.Is("Truecolor")) {
          CommandAnswer value = co_await prompts.Next();
          while (!ReadTrueColour(value, rgb)) {
            CommandPrompts::Refuse("Requires three integers from 0 to 255.");
            value = co_await prompts.Next();
          }
          trueColour = true;
          break;
        }
        if (ReadColour(colour, index)) break;
        CommandPrompts::Refuse("Invalid color.");
      }
      // Unlike Freeze or ON, an empty layer list here is not skipped and goes to the current
      // layer.
      SetColour(co_await prompts.Next(), index, trueColour, rgb);
    } else if (option.Is("Ltype")) {
      CommandAnswer name = co_await prompts.Next();
      // Enter means CONTINUOUS, and the prompt repeats until a linetype the drawing holds is
      // named.
      std::string linetype = name.Empty() ? "CONTINUOUS" : name.Utf8();
      while (!CurrentDatabase() || !FindTableRecord(*CurrentDatabase(), "LTYPE", linetype)) {
        CommandPrompts::Refuse("Linetype " + linetype + " is not loaded.");
        name = co_await prompts.Next();
        linetype = name.Empty() ? "CONTINUOUS" : name.Utf8();
      }
      // The linetype record's own spelling of the name is written to group 6.
      const std::string stored = GroupText(FindTableRecord(*CurrentDatabase(), "LTYPE", linetype)->groups, 2);
      for (Object* layer : NamedLayers(co_await prompts.Next())) SetGroup(layer->groups, {6, stored});
    } else if (option.Is("LWeight")) {
      CommandAnswer value = co_await prompts.Next();
      std::int32_t weight = 0;
      while (!ReadLineweight(value, weight)) {
        CommandPrompts::Refuse("Invalid lineweight.");
        value = co_await prompts.Next();
      }
      for (Object* layer : NamedLayers(co_await prompts.Next())) SetGroup(layer->groups, {370, weight});
    } else {
      CommandPrompts::Refuse("Invalid option keyword.");
    }
  }
}

// The comma expression registers LAYER while the program's statics are being initialised.
const bool defined = (HostDefineCommand("LAYER", Layer), true);

}  // namespace
