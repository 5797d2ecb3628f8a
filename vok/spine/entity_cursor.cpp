/*
 * Implements the module-wide EntityCursor and its LISP functions. getss and getlastss fill the ten
 * selection-set slots, and namess steps through a slot's members, making each the current entity.
 * nextent and getent move the current entity. Each move reloads the data list through
 * LoadCursorList, which puts readPosition at its head. Helpers convert points and angles between
 * an entity's or the UCS plane's object system and the UCS, and lock or unlock layers with the
 * .layer command. ReleaseEntityCursor frees every set and list the cursor owns.
 */
#include "vok/spine/entity_cursor.h"

#include <cmath>
#include <numbers>

#include "platform/host/commands/commands.h"
#include "platform/host/database/entities.h"
#include "platform/host/database/selection.h"
#include "platform/host/database/transforms.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/coordinate_systems.h"

namespace {

bool IsNull(const AdsName& name) { return name == AdsName{}; }

// The object system of the UCS plane: extrusion direction = the UCS z axis.
ResBuf UcsPlane() {
  double normal[3] = {0, 0, 0};
  UcsNormal(normal);
  return PlaneSystem(normal);
}

double DirectionAngle(const ResBuf& from, const ResBuf& to) {
  const double origin[3] = {0, 0, 0}, x[3] = {1, 0, 0};
  double axis[3] = {1, 0, 0};
  // If the transform fails, axis stays (1,0,0) and the angle is 0.
  TransVector(x, from, to, axis);
  return acutAngle(origin, axis);
}

bool ReadSlot(ArgReader& in, int& slot) {
  // Slots are 16-bit integers only, taken unsigned so a negative one is too large.
  const ResBuf* item = in.Current();
  if (!in.Type(RTSHORT)) return false;
  // -1 becomes 65535, which is not below kSlots, so it is refused.
  slot = static_cast<unsigned short>(item->value.integer);
  return slot < EntityCursor::kSlots;
}

void LayerCommand(const char* option, HostStringView layer) {
  // The final empty argument ends the command's prompt after the layer name.
  acedCommand({{RTSTR, HostFromUtf8(".layer")},
               {RTSTR, HostFromUtf8(option)},
               {RTSTR, HostString(layer)},
               {RTSTR, HostString()}});
}

}  // namespace

EntityCursor& TheEntityCursor() {
  // One instance, built on first use and kept for the module's life.
  static EntityCursor cursor;
  return cursor;
}

bool LoadCursorList(const ResBuf* apps) {
  EntityCursor& c = TheEntityCursor();
  // The old list is released before the new one is loaded, so a failed load leaves data null.
  acutRelRb(c.data);
  c.data = apps ? acdbEntGetX(c.current, apps) : acdbEntGet(c.current);
  c.readPosition = c.data;
  return c.data != nullptr;
}

void ReleaseEntityCursor() {
  EntityCursor& c = TheEntityCursor();
  for (int slot = 0; slot < EntityCursor::kSlots; ++slot)
    if (!IsNull(c.slots[slot])) acedSSFree(c.slots[slot]);
  acutRelRb(c.data);
  // Resetting the whole struct also clears current and the UCS switch.
  c = EntityCursor();
}

void StoreSlot(int slot, const AdsName& set) {
  EntityCursor& c = TheEntityCursor();
  // Freeing a set equal to the new one would leave the slot holding a freed set.
  if (!IsNull(c.slots[slot]) && !(c.slots[slot] == set)) acedSSFree(c.slots[slot]);
  c.slots[slot] = set;
  c.counters[slot] = 0;
}

void EntityPointToUcs(const AdsName& entity, const double point[3], double result[3]) {
  TransPoint(point, EntitySystem(entity), SystemArgument(CoordinateSystem::Ucs), result);
  if (std::fabs(result[2]) < 1e-9) result[2] = 0;
}

double AngleToUcs(double angle) {
  ResBuf plane = UcsPlane(), ucs = SystemArgument(CoordinateSystem::Ucs);
  double sum = angle + DirectionAngle(plane, ucs);
  constexpr double twoPi = 2 * std::numbers::pi;
  // Only one turn is removed: 6.0 plus an offset of 0.5 gives 6.5, which becomes about 0.217,
  // while exactly 2π is kept.
  return sum > twoPi ? sum - twoPi : sum;
}

double AngleFromUcs(double angle) {
  ResBuf plane = UcsPlane(), ucs = SystemArgument(CoordinateSystem::Ucs);
  return angle + DirectionAngle(ucs, plane);
}

bool LayerIsLocked(HostStringView layer) {
  ResBuf* record = acdbTblSearch(HostFromUtf8("layer"), layer, 0);
  const ResBuf* flags = FindItem(record, 70);
  // Bit 4 of group 70 in a layer record marks it locked.
  bool locked = flags && (flags->value.integer & 4);
  acutRelRb(record);
  return locked;
}

void UnlockLayer(HostStringView layer) { LayerCommand("U", layer); }
void LockLayer(HostStringView layer) { LayerCommand("LO", layer); }

int getss(const ResBuf* args) {
  ArgReader in(args);
  AdsName set;
  int slot = 0;
  if (!in.Name(set, RTPICKS) || !ReadSlot(in, slot)) return acedRetNil();
  StoreSlot(slot, set);
  return acedRetT();
}

int namess(const ResBuf* args) {
  ArgReader in(args);
  int slot = 0;
  if (!ReadSlot(in, slot)) return acedRetNil();
  EntityCursor& c = TheEntityCursor();
  AdsName member;
  // The counter picks the member, so a set of 3 yields members 0, 1 and 2, then nil. The counter
  // does not move past the end.
  if (IsNull(c.slots[slot]) || acedSSName(c.slots[slot], c.counters[slot], member) != RTNORM) return acedRetNil();
  c.current = member;
  ++c.counters[slot];
  // On a failed load the current entity and the counter have already moved.
  if (!LoadCursorList()) return acedRetNil();
  return acedRetName(member, RTENAME);
}

int nextent(const ResBuf*) {
  EntityCursor& c = TheEntityCursor();
  AdsName next;
  // With no current entity, the walk starts at the drawing's first entity.
  if (acdbEntNext(IsNull(c.current) ? nullptr : &c.current, next) != RTNORM) return acedRetNil();
  c.current = next;
  if (!LoadCursorList()) return acedRetNil();
  const ResBuf* start = FindItem(c.data, 10);
  if (!start) return acedRetNil();
  // Answers the entity's group-10 point, converted to the UCS when the switch is on. An entity
  // without one answers nil but stays current.
  if (!c.ucs) return acedRetPoint(start->value.point);
  double point[3];
  EntityPointToUcs(c.current, start->value.point, point);
  return acedRetPoint(point);
}

int getent(const ResBuf* args) {
  ArgReader in(args);
  AdsName name;
  // Without a name argument, the current entity is simply reloaded.
  if (in.Name(name)) TheEntityCursor().current = name;
  return RetBool(LoadCursorList());
}

int getlastss(const ResBuf* args) {
  if (!args) return acedRetNil();
  ArgReader in(args);
  AdsName start;
  bool fromEntity = in.Name(start);
  if (!fromEntity) in.Skip();
  // The first argument is skipped when it is not an entity name; the slot defaults to 6.
  int slot = 6;
  if (const ResBuf* item = in.Current(); item && item->type == RTSHORT) {
    if (item->value.integer < 0 || item->value.integer >= EntityCursor::kSlots) return acedRetNil();
    slot = item->value.integer;
  }
  AdsName set;
  // A null entity and a null set create a new empty set, stored before the walk.
  if (acedSSAdd(nullptr, nullptr, set) != RTNORM) return acedRetNil();
  StoreSlot(slot, set);
  AdsName at = start, next;
  // With no start entity, the walk begins at the drawing's first entity; otherwise it begins just
  // after the start.
  for (const AdsName* after = fromEntity ? &at : nullptr; acdbEntNext(after, next) == RTNORM; after = &at) {
    at = next;
    ResBuf* list = acdbEntGet(at);
    if (!list) break;
    const ResBuf* type = FindItem(list, 0);
    HostString typeName = type && type->value.string ? HostUpper(type->value.string) : HostString();
    // Every entity but a SEQEND is added, including an owner and its vertices or attributes. The
    // SEQEND itself never enters the set.
    if (typeName != HostFromUtf8("SEQEND")) {
      AdsName same;
      acedSSAdd(&at, &set, same);
    } else if (const ResBuf* owner = FindItem(list, -2)) {
      // The owner's vertices or attributes were added one by one; the owner stands for them.
      AdsName walk = owner->value.name, member;
      while (acdbEntNext(&walk, member) == RTNORM && !(member == at)) {
        acedSSDel(member, set);
        walk = member;
      }
    }
    acutRelRb(list);
  }
  std::int32_t length = 0;
  acedSSLength(set, length);
  // An empty result answers nil, but the slot keeps the empty set.
  if (length == 0) return acedRetNil();
  TheEntityCursor().counters[slot] = 0;
  return acedRetName(set, RTPICKS);
}

int ucson(const ResBuf*) {
  EntityCursor& c = TheEntityCursor();
  // Answers T only when the call turns the switch on, and nil when it was already on.
  if (c.ucs) return acedRetNil();
  c.ucs = true;
  return acedRetT();
}

int ucsoff(const ResBuf*) {
  TheEntityCursor().ucs = false;
  return acedRetVoid();
}
