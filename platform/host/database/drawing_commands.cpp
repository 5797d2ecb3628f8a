// The effects on the drawing of the host commands the product sends.
#include "platform/host/commands.h"
#include "platform/host/database/drawings.h"
#include "platform/host/entities.h"
#include "platform/host/selection.h"
#include "platform/host/sysvars.h"
#include "platform/host/transforms.h"

using namespace db;

namespace {

// Command answers as texts; an empty answer (RTNONE or "") ends the command.
std::vector<const ResBuf*> Answers(const ResBuf* arguments) {
  std::vector<const ResBuf*> answers;
  for (const ResBuf* a = arguments; a; a = a->next) {
    // Answers after the first empty one are never seen, even if the chain goes on.
    if (a->type == RTNONE || (a->type == RTSTR && (!a->value.string || !*a->value.string))) break;
    answers.push_back(a);
  }
  return answers;
}

// Numbers become decimal text so an option or value may come as RTSHORT or RTLONG; any other type
// yields an empty string.
std::string AnswerText(const ResBuf* a) {
  if (a->type == RTSTR && a->value.string) return HostToUtf8(a->value.string);
  if (a->type == RTSHORT) return std::to_string(a->value.integer);
  if (a->type == RTLONG) return std::to_string(a->value.longInt);
  return std::string();
}

std::vector<Object*> MatchingLayers(Database& db, const std::string& pattern) {
  std::vector<Object*> layers;
  // Both the pattern and each layer name are upper-cased before acutWcMatch, so matching ignores
  // case.
  HostString upper = HostUpper(HostFromUtf8(pattern));
  for (Object* record : TableRecords(db, "LAYER"))
    if (acutWcMatch(HostUpper(HostFromUtf8(GroupText(record->groups, 2))), upper) == RTNORM)
      layers.push_back(record);
  return layers;
}

void SetGroup(GroupList& groups, int code, Value value) {
  // Replaces the first group of the code, or appends one when the code is absent.
  if (Group* g = FindGroup(groups, code)) g->value = std::move(value);
  else groups.push_back({code, std::move(value)});
}

void SetCurrentLayer(const std::string& name) {
  ResBuf value;
  value.type = RTSTR;
  value.value.string = nullptr;
  SetString(&value, HostFromUtf8(name));
  acedSetVar(HostFromUtf8("CLAYER"), &value);
  ReleaseValue(value);
}

Object* MakeLayer(Database& db, const std::string& name) {
  // An existing layer is reused, so M on a known name only makes it current; a new one gets flags
  // 0, colour 7 and CONTINUOUS.
  if (Object* found = FindTableRecord(db, "LAYER", name)) return found;
  return AddTableRecord(db, "LAYER", {{0, std::string("LAYER")}, {2, name}, {70, std::int32_t{0}},
                                      {62, std::int32_t{7}}, {6, std::string("CONTINUOUS")}});
}

int LayerCommand(const ResBuf* arguments) {
  Database* db = CurrentDatabase();
  if (!db) return RTERROR;
  std::vector<const ResBuf*> answers = Answers(arguments);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    std::string option = HostToUtf8(HostUpper(HostFromUtf8(AnswerText(answers[i]))));
    // next consumes the following answer by advancing i, so the outer loop resumes after it; past
    // the end it yields an empty string.
    auto next = [&]() { return i + 1 < answers.size() ? AnswerText(answers[++i]) : std::string(); };
    if (option == "M" || option == "S") {
      std::string name = next();
      // M or S without a name is skipped; S on an unknown name leaves CLAYER unchanged.
      if (name.empty()) continue;
      Object* layer = option == "M" ? MakeLayer(*db, name) : FindTableRecord(*db, "LAYER", name);
      // CLAYER takes the record's own spelling of the name, not the typed one.
      if (layer) SetCurrentLayer(GroupText(layer->groups, 2));
    } else if (option == "C" || option == "L" || option == "LW") {
      // C, L and LW take a value and then a layer pattern, in that order; for example, C, 3, WALL*
      // sets colour 3 on every layer matching WALL*.
      std::string value = next();
      std::string names = next();
      for (Object* layer : MatchingLayers(*db, names)) {
        if (option == "C") {
          int colour = std::atoi(value.c_str());
          // Colours outside 1 to 255 are ignored, including non-numeric text, which atoi turns
          // into 0.
          if (colour < 1 || colour > 255) continue;
          // A negative colour marks a layer off, so the sign is kept: an off layer given colour 3
          // stores -3.
          bool off = GroupInt(layer->groups, 62, 7) < 0;
          SetGroup(layer->groups, 62, std::int32_t{off ? -colour : colour});
        } else if (option == "L") {
          // The linetype must already exist in LTYPE; otherwise the layer keeps its own.
          if (FindTableRecord(*db, "LTYPE", value)) SetGroup(layer->groups, 6, value);
        } else {
          // The value is scaled by 100 and rounded to nearest: 0.25 gives 25.5, truncated to 25.
          SetGroup(layer->groups, 370, std::int32_t{static_cast<int>(std::atof(value.c_str()) * 100 + 0.5)});
        }
      }
    } else if (option == "U" || option == "LO" || option == "T" || option == "ON" || option == "OFF") {
      // These options take only a layer pattern. U and LO clear and set bit 4 of group 70, the bit
      // LayerLocked reads; T clears bit 1. ON and OFF only change the colour's sign.
      for (Object* layer : MatchingLayers(*db, next())) {
        int flags = GroupInt(layer->groups, 70);
        int colour = GroupInt(layer->groups, 62, 7);
        if (option == "U") SetGroup(layer->groups, 70, std::int32_t{flags & ~4});
        if (option == "LO") SetGroup(layer->groups, 70, std::int32_t{flags | 4});
        if (option == "T") SetGroup(layer->groups, 70, std::int32_t{flags & ~1});
        if (option == "ON") SetGroup(layer->groups, 62, std::int32_t{colour < 0 ? -colour : colour});
        if (option == "OFF") SetGroup(layer->groups, 62, std::int32_t{colour > 0 ? -colour : colour});
      }
    }
  }
  return RTNORM;
}

int EraseCommand(const ResBuf* arguments) {
  for (const ResBuf* a : Answers(arguments)) {
    if (a->type == RTENAME) {
      // Only live entities are passed on, because acdbEntDel toggles: erasing an erased entity
      // would bring it back.
      if (const Object* o = ObjectOfName(a->value.name); o && !o->erased) acdbEntDel(a->value.name);
    } else if (a->type == RTPICKS) {
      std::int32_t n = 0;
      // The set's length is read, then each member is fetched by index; members whose name cannot
      // be fetched are skipped.
      acedSSLength(a->value.name, n);
      for (std::int32_t k = 0; k < n; ++k) {
        AdsName e;
        if (acedSSName(a->value.name, k, e) != RTNORM) continue;
        if (const Object* o = ObjectOfName(e); o && !o->erased) acdbEntDel(e);
      }
    }
  }
  return RTNORM;
}

}  // namespace

void DefineDrawingCommands() {
  HostDefineCommandEffect(HostFromUtf8(".layer"), LayerCommand);
  HostDefineCommandEffect(HostFromUtf8(".erase"), EraseCommand);
  // .regen changes nothing in the drawing and just succeeds.
  HostDefineCommandEffect(HostFromUtf8(".regen"), [](const ResBuf*) { return RTNORM; });
}
