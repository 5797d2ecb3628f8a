// ERASE at the command line: objects are selected until Enter, then erased. An
// answer is an entity, a selection set, All (every model-space entity not on a
// frozen layer), or Remove / Add to switch what later answers do. Entities on
// locked layers stay.
#include <algorithm>
#include <map>
#include <utility>

#include "platform/host/command_effects/command_engine.h"
#include "platform/host/database/drawings.h"
#include "platform/host/database/entities.h"
#include "platform/host/database/selection.h"
#include "platform/host/database/symbol_tables.h"

using namespace db;

namespace {

std::vector<AdsName> AllEntities() {
  std::vector<AdsName> names;
  Database* database = CurrentDatabase();
  if (!database) return names;
  for (const Object* entity : Entities(*database)) {
    if (entity->erased || entity->owner != 0 || GroupInt(entity->groups, 67) == 1) continue;
    if (DrawnState(*database, *entity) == LayerShow::Frozen) continue;
    names.push_back(NameOf(*database, *entity));
  }
  return names;
}

std::vector<AdsName> Members(const AdsName& set) {
  std::vector<AdsName> names;
  std::int32_t length = 0;
  if (acedSSLength(set, length) != RTNORM) return names;
  for (std::int32_t i = 0; i < length; ++i) {
    AdsName entity;
    if (acedSSName(set, i, entity) == RTNORM) names.push_back(entity);
  }
  return names;
}

void Erase(const std::vector<AdsName>& selection) {
  Database* database = CurrentDatabase();
  if (!database) return;
  for (const AdsName& name : selection) {
    const Object* entity = ObjectOfName(name);
    if (!entity || entity->erased) continue;
    if (LayerLocked(*database, GroupText(entity->groups, 8))) continue;
    acdbEntDel(name);
  }
}

CommandTask EraseCommand(CommandPrompts& prompts) {
  // Each name selected with the count of its first selection, so that the
  // objects are erased in the order they were chosen; a drawing's every entity,
  // less a set of thousands, is a common selection.
  std::map<std::pair<std::int64_t, std::int64_t>, std::size_t> selected;
  std::size_t count = 0;
  bool removing = false;
  for (;;) {
    const CommandAnswer answer = co_await prompts.Next();
    if (answer.Empty()) break;
    std::vector<AdsName> found;
    if (answer.type == RTENAME && ObjectOfName(answer.name)) {
      found.push_back(answer.name);
    } else if (answer.type == RTPICKS) {
      found = Members(answer.name);
    } else if (answer.Is("ALL")) {
      found = AllEntities();
    } else if (answer.Is("Remove") || answer.Is("Add")) {
      removing = answer.Is("Remove");
      continue;
    } else {
      CommandPrompts::Refuse("*Invalid selection*");
      continue;
    }
    for (const AdsName& name : found) {
      const std::pair key{name.id[0], name.id[1]};
      if (removing)
        selected.erase(key);
      else
        selected.emplace(key, count++);
    }
  }
  std::vector<std::pair<std::size_t, AdsName>> chosen;
  for (const auto& [key, at] : selected) chosen.push_back({at, AdsName{{key.first, key.second}}});
  std::sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<AdsName> selection;
  for (const auto& entry : chosen) selection.push_back(entry.second);
  Erase(selection);
}

const bool defined = (HostDefineCommand("ERASE", EraseCommand), true);

}  // namespace
