/*
 * Picks the front-most top-level entity whose drawing meets the pick box around a UCS point, then
 * reports the entity actually hit, which may lie inside blocks, together with the chain of
 * references that leads to it. EntityMeetsDisplayBox does the geometry test and fills in the hit
 * record.
 */
#include "platform/host/database/nested_pick.h"

#include <algorithm>
#include <vector>

#include "platform/host/database/drawings.h"
#include "platform/host/database/entity_hits.h"
#include "platform/host/database/entity_shapes.h"

using namespace db;

int acedNEntSelP(const double point[3], AdsName& entity, ResBuf** containers) {
  // The chain is cleared first, so the caller sees nullptr on every failure path.
  if (containers) *containers = nullptr;
  Database* database = CurrentDatabase();
  if (!point || !database) return RTERROR;
  double lo[2], hi[2];
  DisplayPickBox(point, lo, hi);
  const DisplayBox box = ScreenBox(lo, hi);
  Hit hit;
  const std::vector<Object*>& entities = Entities(*database);
  // Scanning in reverse tries the last-drawn entity first; entities owned by another object, and
  // erased ones, are skipped.
  auto found = std::find_if(entities.rbegin(), entities.rend(), [&](const Object* o) {
    return !o->owner && !o->erased && EntityMeetsDisplayBox(*database, *o, box, {}, &hit);
  });
  if (found == entities.rend()) return RTERROR;
  entity = NameOf(*database, *hit.entity);
  if (containers && !hit.containers.empty()) {
    ChainBuilder chain;
    for (const Object* reference : hit.containers) chain.AddName(NameOf(*database, *reference));
    *containers = chain.Release();
  }
  return RTNORM;
}
