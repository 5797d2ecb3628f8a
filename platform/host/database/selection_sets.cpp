#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/host/database/drawings.h"
#include "platform/host/selection.h"
#include "platform/host/transforms.h"

using namespace db;

bool FilterAccepts(Database& db, const Object& object, const ResBuf* filter);

namespace {

// Selection-set names carry this mark in their first word, so they never pass
// for entity names.
constexpr std::int64_t kSetMark = -0x5353;

struct SelectionSet {
  std::vector<AdsName> members;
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

AdsName NewSet(std::vector<AdsName> members) {
  AdsName name;
  name.id[0] = kSetMark;
  name.id[1] = ++lastSetId;
  Sets()[name.id[1]].members = std::move(members);
  return name;
}

bool IsMainEntity(const Object& o) { return !o.owner && !o.erased; }

// World points that bound the entity, for window and crossing selection.
std::vector<Point3> EntityPoints(const Object& o) {
  std::vector<Point3> points;
  for (const Group& g : o.groups)
    if (g.code >= 10 && g.code <= 18)
      if (const auto* p = std::get_if<Point3>(&g.value)) points.push_back(*p);
  std::string type = o.Type();
  if ((type == "CIRCLE" || type == "ARC") && !points.empty()) {
    Point3 c = points.front();
    double r = 0;
    if (const Group* g = FindGroup(o.groups, 40)) r = std::get<double>(g->value);
    points = {{c.x - r, c.y - r, c.z}, {c.x + r, c.y + r, c.z}};
  }
  return points;
}

void ToUcs(const Point3& p, double out[3]) {
  ResBuf world, ucs;
  world.type = RTSHORT;
  world.value.integer = 0;
  ucs.type = RTSHORT;
  ucs.value.integer = 1;
  double in[3] = {p.x, p.y, p.z};
  acedTrans(in, &world, &ucs, 0, out);
}

bool InWindow(const Object& o, const double* p1, const double* p2, bool crossing) {
  std::vector<Point3> points = EntityPoints(o);
  if (points.empty()) return false;
  double lo[2] = {std::min(p1[0], p2[0]), std::min(p1[1], p2[1])};
  double hi[2] = {std::max(p1[0], p2[0]), std::max(p1[1], p2[1])};
  double bmin[2] = {1e300, 1e300}, bmax[2] = {-1e300, -1e300};
  for (const Point3& p : points) {
    double u[3];
    ToUcs(p, u);
    for (int k = 0; k < 2; ++k) {
      bmin[k] = std::min(bmin[k], u[k]);
      bmax[k] = std::max(bmax[k], u[k]);
    }
  }
  if (crossing) return bmin[0] <= hi[0] && bmax[0] >= lo[0] && bmin[1] <= hi[1] && bmax[1] >= lo[1];
  return bmin[0] >= lo[0] && bmax[0] <= hi[0] && bmin[1] >= lo[1] && bmax[1] <= hi[1];
}

}  // namespace

int acedSSGet(HostStringView mode, const double* p1, const double* p2, const ResBuf* filter, AdsName& set) {
  Database* db = CurrentDatabase();
  if (!db) return RTERROR;
  std::string m = HostToUtf8(HostUpper(mode));
  std::vector<const Object*> candidates;
  if (m == "I") {
    SelectionSet* first = SetOf(implied);
    if (!first) return RTERROR;
    for (const AdsName& name : first->members)
      if (const Object* o = ObjectOfName(name); o && !o->erased) candidates.push_back(o);
  } else if (m == "X" || ((m == "W" || m == "C") && p1 && p2)) {
    for (const Object* o : Entities(*db))
      if (IsMainEntity(*o) && (m == "X" || InWindow(*o, p1, p2, m == "C"))) candidates.push_back(o);
  } else {
    return RTERROR;
  }
  std::vector<AdsName> members;
  for (const Object* o : candidates)
    if (FilterAccepts(*db, *o, filter)) members.push_back(NameOf(*db, *o));
  if (members.empty()) return RTERROR;
  set = NewSet(std::move(members));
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
  ChainBuilder chain;
  chain.AddInt(0);
  chain.AddName(entity);
  chain.AddInt(0);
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
    implied = NewSet(SetOf(*pickSet)->members);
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
