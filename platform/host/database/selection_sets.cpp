#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/host/database/drawings.h"
#include "platform/host/database/entity_extents.h"
#include "platform/host/database/entity_hits.h"
#include "platform/host/database/entity_shapes.h"
#include "platform/host/database/lisp_definitions.h"
#include "platform/host/database/selection.h"
#include "platform/host/database/selection_filter.h"
#include "platform/host/database/transforms.h"
#include "platform/host/host_control.h"
#include "platform/host/scripting/host_functions.h"

using namespace db;

namespace {

// Selection-set names carry this mark in their first word, so they never pass
// for entity names.
constexpr std::int64_t kSetMark = -0x5353;

struct SelectionSet {
  std::vector<AdsName> members;
  // Members the user picked, with the world point of the pick.
  std::map<std::pair<std::int64_t, std::int64_t>, Point3> picks;
  int nativeRefs = 1;
  bool heldByLisp = false;
};

std::unordered_map<std::int64_t, SelectionSet>& Sets() {
  static auto* sets = new std::unordered_map<std::int64_t, SelectionSet>();
  return *sets;
}
std::int64_t lastSetId = 0;
AdsName implied;  // the pick-first set, or none

SelectionSet* SetOf(const AdsName& name) {
  if (name.id[0] != kSetMark) return nullptr;
  auto it = Sets().find(name.id[1]);
  return it == Sets().end() ? nullptr : &it->second;
}

std::pair<std::int64_t, std::int64_t> Key(const AdsName& name) { return {name.id[0], name.id[1]}; }

AdsName NewSet(std::vector<AdsName> members) {
  AdsName name;
  name.id[0] = kSetMark;
  name.id[1] = ++lastSetId;
  Sets()[name.id[1]].members = std::move(members);
  return name;
}

bool IsMainEntity(const Object& o) { return !o.owner && !o.erased; }

// The corners of a block reference's extents (its block's and its attributes'),
// all of which a window must hold.
std::vector<Point3> ReferenceCorners(Database& db, const Object& reference) {
  std::vector<Point3> points;
  AcDbExtents extents;
  BlockPath path;
  if (AddEntityExtents(db, reference, extents, path, Reach::Pick) && extents.valid)
    for (int corner = 0; corner < 8; ++corner) points.push_back(Corner(extents, corner));
  return points;
}

// A window holds an entity when it holds all that is drawn of it; nothing on a
// layer that is off or frozen is drawn.
bool InWindow(Database& db, const Object& o, const DisplayBox& window) {
  if (!IsBlockReference(o)) return Drawn(DrawnState(db, o), Reach::Pick) && ShapeWithinDisplayBox(db, o, window);
  const std::vector<Point3> points = ReferenceCorners(db, o);
  return !points.empty() && std::all_of(points.begin(), points.end(), [&](const Point3& p) {
    const Point3 d = window.view.Apply(p);
    return d.x >= window.lo[0] && d.x <= window.hi[0] && d.y >= window.lo[1] && d.y <= window.hi[1];
  });
}

// A crossing or window spans a rectangle of the screen: its corners go to display
// coordinates and each entity's drawn geometry is tested against it.
DisplayBox CrossingBox(const double* p1, const double* p2) {
  Point3 a = UcsToDisplay(p1), b = UcsToDisplay(p2);
  double lo[2] = {std::min(a.x, b.x), std::min(a.y, b.y)};
  double hi[2] = {std::max(a.x, b.x), std::max(a.y, b.y)};
  return ScreenBox(lo, hi);
}

}  // namespace

int acedSSGet(HostStringView mode, const double* p1, const double* p2, const ResBuf* filter, AdsName& set) {
  Database* db = CurrentDatabase();
  if (!db) return RTERROR;
  std::string m = HostToUtf8(HostUpper(mode));
  std::vector<const Object*> candidates;
  SelectionSet* first = m == "I" ? SetOf(implied) : nullptr;
  if (m == "I") {
    if (!first) return RTERROR;
    for (const AdsName& name : first->members)
      if (const Object* o = ObjectOfName(name); o && !o->erased) candidates.push_back(o);
  } else if (m == "X" || ((m == "W" || m == "C") && p1 && p2)) {
    const DisplayBox box = m == "X" ? DisplayBox{} : CrossingBox(p1, p2);
    for (const Object* o : Entities(*db))
      if (IsMainEntity(*o) &&
          (m == "X" || (m == "W" ? InWindow(*db, *o, box) : EntityMeetsDisplayBox(*db, *o, box))))
        candidates.push_back(o);
  } else {
    return RTERROR;
  }
  std::vector<AdsName> members;
  for (const Object* o : candidates)
    if (FilterAccepts(*db, *o, filter)) members.push_back(NameOf(*db, *o));
  if (members.empty()) return RTERROR;
  set = NewSet(std::move(members));
  if (first) Sets()[set.id[1]].picks = first->picks;
  return RTNORM;
}

int acedSSAdd(const AdsName* entity, const AdsName* set, AdsName& result) {
  if (entity && !ObjectOfName(*entity)) return RTERROR;
  if (!set) {
    result = NewSet(entity ? std::vector<AdsName>{*entity} : std::vector<AdsName>{});
    return RTNORM;
  }
  SelectionSet* s = SetOf(*set);
  if (!s) return RTERROR;
  if (entity && std::find(s->members.begin(), s->members.end(), *entity) == s->members.end())
    s->members.push_back(*entity);
  result = *set;
  return RTNORM;
}

int acedSSDel(const AdsName& entity, const AdsName& set) {
  SelectionSet* s = SetOf(set);
  if (!s) return RTERROR;
  auto it = std::find(s->members.begin(), s->members.end(), entity);
  if (it == s->members.end()) return RTERROR;
  s->members.erase(it);
  return RTNORM;
}

int acedSSLength(const AdsName& set, std::int32_t& length) {
  SelectionSet* s = SetOf(set);
  if (!s) return RTERROR;
  length = static_cast<std::int32_t>(s->members.size());
  return RTNORM;
}

int acedSSName(const AdsName& set, std::int32_t index, AdsName& entity) {
  SelectionSet* s = SetOf(set);
  if (!s || index < 0 || static_cast<std::size_t>(index) >= s->members.size()) return RTERROR;
  entity = s->members[static_cast<std::size_t>(index)];
  return RTNORM;
}

int acedSSNameX(ResBuf** info, const AdsName& set, std::int32_t index) {
  AdsName entity;
  if (!info || acedSSName(set, index, entity) != RTNORM) return RTERROR;
  const auto& picks = SetOf(set)->picks;
  auto pick = picks.find(Key(entity));
  ChainBuilder chain;
  chain.AddInt(pick == picks.end() ? 0 : 1);
  chain.AddName(entity);
  chain.AddInt(0);
  if (pick != picks.end()) {
    // The pick's point descriptor: (0 point).
    chain.OpenList();
    chain.AddInt(0);
    const double p[3] = {pick->second.x, pick->second.y, pick->second.z};
    chain.AddPoint(p);
    chain.CloseList();
  }
  *info = chain.Release();
  return RTNORM;
}

int acedSSFree(const AdsName& set) {
  SelectionSet* s = SetOf(set);
  if (!s || s->nativeRefs == 0) return RTERROR;
  if (--s->nativeRefs == 0 && !s->heldByLisp) Sets().erase(set.id[1]);
  return RTNORM;
}

int acedSSSetFirst(const AdsName* pickSet, const AdsName*) {
  if (pickSet && !SetOf(*pickSet)) return RTERROR;
  implied = AdsName{};
  if (pickSet) {
    // The implied selection is a set of its own, so freeing the given one keeps it.
    SelectionSet* given = SetOf(*pickSet);
    implied = NewSet(given->members);
    Sets()[implied.id[1]].picks = given->picks;
  }
  return RTNORM;
}

int acedSSGetFirst(ResBuf** gripSet, ResBuf** pickSet) {
  if (gripSet) *gripSet = nullptr;
  if (!pickSet) return RTNORM;
  *pickSet = nullptr;
  if (SelectionSet* s = SetOf(implied)) {
    ResBuf* item = acutNewRb(RTPICKS);
    item->value.name = NewSet(s->members);
    *pickSet = item;
  }
  return RTNORM;
}

void HostSSHeldByLisp(const AdsName& set) {
  if (SelectionSet* s = SetOf(set)) s->heldByLisp = true;
}

void DefinePickFirstFunction() {
  // (host-pick-first ENAME [point] ...): the user selects these entities before a
  // command; an entity followed by a point (UCS) was picked there, one without
  // was taken by a window. Answers T, or nil for anything else.
  DefineHostFunction(HostFromUtf8("host-pick-first"), [](const ResBuf* args) -> ResBuf* {
    Database* db = CurrentDatabase();
    if (!db || !args) return nullptr;
    AdsName set = NewSet({});
    SelectionSet& s = Sets()[set.id[1]];
    for (const ResBuf* at = args; at; at = at->next) {
      const Object* o = at->type == RTENAME ? ObjectOfName(at->value.name) : nullptr;
      if (!o || o->erased) {
        Sets().erase(set.id[1]);
        return nullptr;
      }
      s.members.push_back(at->value.name);
      if (at->next && (at->next->type == RTPOINT || at->next->type == RT3DPOINT)) {
        at = at->next;
        double ucs[3] = {at->value.point[0], at->value.point[1], at->type == RT3DPOINT ? at->value.point[2] : 0};
        double world[3];
        ResBuf from, to;
        from.type = to.type = RTSHORT;
        from.value.integer = 1;
        to.value.integer = 0;
        acedTrans(ucs, &from, &to, 0, world);
        s.picks[Key(s.members.back())] = {world[0], world[1], world[2]};
      }
    }
    acedSSSetFirst(&set, nullptr);
    acedSSFree(set);
    return acutNewRb(RTT);
  });
}
