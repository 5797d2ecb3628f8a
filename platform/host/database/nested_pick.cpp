#include "platform/host/database/nested_pick.h"

#include "platform/host/database/drawings.h"
#include "platform/host/host_control.h"
#include "platform/host/input/input.h"

using namespace db;

namespace {

// The block definition an object of the BLOCKS section belongs to; empty for one
// outside it.
std::string BlockOf(Database& database, const Object* object) {
  Section* blocks = FindSection(database, "BLOCKS");
  if (!blocks) return {};
  std::string block;
  for (const Object* o : blocks->objects) {
    if (o->Type() == "BLOCK") block = GroupText(o->groups, 2);
    if (o == object) return block;
  }
  return {};
}

// The first reference of the drawing (an insert or a dimension) to a block.
Object* ReferenceTo(Database& database, const std::string& block) {
  for (Object* o : Entities(database)) {
    std::string type = o->Type();
    if (!o->erased && (type == "INSERT" || type == "DIMENSION") && GroupText(o->groups, 2) == block) return o;
  }
  return nullptr;
}

}  // namespace

int acedNEntSelP(const double*, AdsName& entity, ResBuf** containers) {
  if (containers) *containers = nullptr;
  Database* database = CurrentDatabase();
  InputEvent event;
  if (!database || !HostPeekInput(event) || event.kind != InputKind::Entity) return RTERROR;
  HostNextInput(event);
  Object* object = ObjectOfName(event.entity);
  if (!object || object->erased) return RTERROR;
  entity = event.entity;
  // An entity of a block definition was reached through the drawing's first
  // reference to that block; the stand-in does not follow blocks nested deeper.
  std::string block = BlockOf(*database, object);
  Object* holder = block.empty() ? nullptr : ReferenceTo(*database, block);
  if (holder && containers) {
    ChainBuilder chain;
    chain.AddName(NameOf(*database, *holder));
    *containers = chain.Release();
  }
  return RTNORM;
}
