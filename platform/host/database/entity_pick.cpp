/*
 * Implements acedEntSel: asks the user for an entity and, when the answer is a point rather than a
 * picked entity, takes the last main entity in drawing order whose shape meets the PICKBOX square
 * at that point. An empty answer or finding nothing sets the ERRNO system variable and returns
 * RTERROR; other statuses besides RTNORM are returned unchanged.
 */
#include <algorithm>

#include "platform/host/database/drawings.h"
#include "platform/host/database/entity_hits.h"
#include "platform/host/database/entity_shapes.h"
#include "platform/host/input/point_input.h"
#include "platform/host/views/sysvars.h"

using namespace db;

namespace {

// ERRNO is written as a short through acedSetVar.
void SetErrno(short code) {
  ResBuf value;
  value.type = RTSHORT;
  value.value.integer = code;
  acedSetVar(HostFromUtf8("ERRNO"), &value);
}

// The last main entity in drawing order whose geometry meets the PICKBOX square
// around the point (UCS); nullptr when none.
const Object* EntityAt(Database& db, const double point[3]) {
  double lo[2], hi[2];
  DisplayPickBox(point, lo, hi);
  const DisplayBox box = ScreenBox(lo, hi);
  const std::vector<Object*>& entities = Entities(db);
  // Searching from the end means an entity later in drawing order wins over one drawn under it.
  auto found = std::find_if(entities.rbegin(), entities.rend(), [&](const Object* o) {
    return !o->owner && !o->erased && EntityMeetsDisplayBox(db, *o, box);
  });
  return found == entities.rend() ? nullptr : *found;
}

}  // namespace

int acedEntSel(HostStringView prompt, AdsName& entity, double point[3]) {
  // An empty prompt is replaced by the default one.
  InputAnswer answer = HostAskUser("entity", nullptr, prompt.empty() ? HostFromUtf8("\nSelect object: ") : HostString(prompt), true, false);
  if (answer.status == RTNONE) {
    SetErrno(52);
    return RTERROR;
  }
  if (answer.status != RTNORM) return answer.status;
  Database* db = CurrentDatabase();
  const Object* picked = nullptr;
  if (answer.entityPick) {
    picked = ObjectOfName(answer.entity);
    // A picked entity that is erased counts as nothing picked.
    if (picked && picked->erased) picked = nullptr;
  } else if (db) {
    picked = EntityAt(*db, answer.point);
  }
  // Without a current database even a directly picked entity fails, since its name cannot be given
  // back.
  if (!picked || !db) {
    SetErrno(7);
    return RTERROR;
  }
  entity = NameOf(*db, *picked);
  // The point is returned as the input gave it, for both kinds of answer.
  for (int i = 0; i < 3; ++i) point[i] = answer.point[i];
  return RTNORM;
}
