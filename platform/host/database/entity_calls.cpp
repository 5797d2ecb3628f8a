#include <algorithm>
#include <set>
#include <utility>

#include "platform/drawing/point_layout.h"
#include "platform/host/database/drawings.h"
#include "platform/host/database/entities.h"
#include "platform/host/database/group_chains.h"
#include "platform/host/database/symbol_tables.h"
#include "platform/host/scripting/scripting.h"

using namespace db;

namespace {

const std::set<std::string> kEntityTypes = {
    "LINE",   "ARC",      "CIRCLE", "POINT",   "TEXT",   "MTEXT",      "ATTDEF",   "ATTRIB",
    "INSERT", "DIMENSION", "SOLID", "TRACE",   "3DFACE", "LWPOLYLINE", "POLYLINE", "VERTEX",
    "SEQEND", "VIEWPORT", "REGION", "ELLIPSE", "SPLINE", "HATCH",      "LEADER",   "XLINE",
    "RAY"};

// Groups an entity of the type cannot do without.
std::vector<int> RequiredGroups(const std::string& type) {
  if (type == "LINE") return {10, 11};
  if (type == "CIRCLE") return {10, 40};
  if (type == "ARC") return {10, 40, 50, 51};
  if (type == "POINT" || type == "VERTEX" || type == "LWPOLYLINE") return {10};
  if (type == "TEXT" || type == "MTEXT") return {10, 1};
  if (type == "ATTRIB" || type == "ATTDEF") return {10, 1, 2};
  if (type == "INSERT") return {2, 10};
  if (type == "SOLID" || type == "TRACE") return {10, 11, 12};
  return {};
}

bool IsOwnGroup(int code) { return code == 5 || code == 105 || code == 330; }

// Names of records a program writes take the records' own groups: the host
// keeps the record and writes its name as the record spells it (in the record's
// case, and in its file's caret form), so that the name leads every reader to
// the record.
void SpellNamesAsTheirRecords(Database& db, GroupList& groups, const std::string& type) {
  if (type == "DIMSTYLE") return;  // its 6 and 7 name arrows' blocks
  for (Group& g : groups) {
    const auto name = g.AsText();
    if (!name || !(g.code == 6 || g.code == 7 || g.code == 8 || (g.code == 2 && type == "INSERT"))) continue;
    const Object* record = g.code == 2   ? FindBlock(db, *name)
                           : g.code == 6 ? FindTableRecord(db, "LTYPE", *name)
                           : g.code == 7 ? FindTableRecord(db, "STYLE", *name)
                                         : FindTableRecord(db, "LAYER", *name);
    const Group* recordName = record ? FindGroup(record->groups, 2) : nullptr;
    if (!recordName) continue;
    Group spelled = *recordName;
    spelled.code = g.code;
    g = std::move(spelled);
  }
}

// Symbol-table records that entmake makes, as the host does: a new name in its
// table, with the flags (and a layer's colour and linetype) filled in.
const std::set<std::string> kTableRecordTypes = {"LAYER", "LTYPE", "STYLE", "DIMSTYLE", "APPID"};

int MakeTableRecord(Database& db, const std::string& type, GroupList groups, GroupList xdata) {
  const std::string name = GroupText(groups, 2);
  if (name.empty() || FindTableRecord(db, type, name) || (!xdata.empty() && !ExtendedDataValid(db, xdata)))
    return RTERROR;
  if (!FindGroup(groups, 70)) groups.push_back({70, 0});
  if (type == "LAYER" && !FindGroup(groups, 62)) groups.push_back({62, 7});
  if (type == "LAYER" && !FindGroup(groups, 6)) groups.push_back({6, "CONTINUOUS"});
  SpellNamesAsTheirRecords(db, groups, type);
  AddTableRecord(db, type, std::move(groups))->xdata = std::move(xdata);
  return RTNORM;
}

// Extended data of the given applications ("*": all), as 1001 groups and values.
GroupList SelectedXdata(const Object& object, const ResBuf* apps) {
  GroupList out;
  bool take = false;
  for (const Group& g : object.xdata) {
    if (g.code == 1001) {
      take = false;
      for (const ResBuf* a = apps; a; a = a->next) {
        if (a->type != RTSTR || !a->value.string) continue;
        std::string pattern = HostToUtf8(a->value.string);
        HostString upper = HostUpper(HostFromUtf8(g.AsText().value_or("")));
        if (pattern == "*" || HostUpper(a->value.string) == upper) take = true;
      }
    }
    if (take) out.push_back(g);
  }
  return out;
}

ResBuf* DataList(Database& db, const Object& object, const ResBuf* apps) {
  ResBuf* head = acutNewRb(-1);
  head->value.name = NameOf(db, object);
  ResBuf* tail = nullptr;
  GroupList groups = object.groups;
  AnglesToRadians(groups, object.Type());
  head->next = ChainFromGroups(db, groups, &tail);
  if (!tail) tail = head;
  if (object.owner) {
    // The owner of a sub-entity follows its type, as the host answers it.
    ResBuf* owner = acutNewRb(-2);
    owner->value.name.id[0] = db.serial;
    owner->value.name.id[1] = static_cast<std::int64_t>(object.owner);
    ResBuf* type = head->next;
    if (type) {
      owner->next = type->next;
      type->next = owner;
      if (tail == type) tail = owner;
    }
  }
  GroupList xdata = apps ? SelectedXdata(object, apps) : GroupList{};
  if (!xdata.empty()) {
    ResBuf* marker = acutNewRb(-3);
    tail->next = marker;
    marker->next = ChainFromGroups(db, xdata, nullptr);
  }
  return head;
}

// Replaces the extended data of each application named in given, where that
// application's data stood (a new one at the end); an application given
// without values loses its data. A value handed back as it was handed out stays
// as it was, so that it keeps how its file spelled it.
void MergeXdata(GroupList& kept, const GroupList& given) {
  auto appOf = [](const Group& g) { return HostToUtf8(HostUpper(HostFromUtf8(g.AsText().value_or("")))); };
  std::size_t i = 0;
  while (i < given.size()) {
    std::size_t end = i + 1;
    while (end < given.size() && given[end].code != 1001) ++end;
    std::string app = appOf(given[i]);
    GroupList rest;
    bool drop = false, placed = false;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      const Group& g = kept[k];
      if (g.code == 1001) {
        drop = appOf(g) == app;
        if (drop && !placed && end > i + 1) {
          for (std::size_t n = i; n < end; ++n) {
            const bool same = k + n - i < kept.size() && HandedBackAsItWas(kept[k + n - i], given[n]);
            rest.push_back(same ? kept[k + n - i] : given[n]);
          }
        }
        placed = placed || drop;
      }
      if (!drop) rest.push_back(g);
    }
    if (!placed && end > i + 1) rest.insert(rest.end(), given.begin() + i, given.begin() + end);
    kept = std::move(rest);
    i = end;
  }
}

// Writes the given groups over the entity's: the k-th group of a code replaces
// the entity's k-th group of that code; further ones follow the last of their
// code, or go to the end. Angles are given in radians, as they were handed out;
// a name written anew takes its record's spelling.
GroupList MergeGroups(Database& db, const GroupList& old, const GroupList& given, const std::string& type) {
  GroupList out = old, handedOut = old, degrees = given;
  AnglesToRadians(handedOut, type);
  AnglesToDegrees(degrees, type);
  SpellNamesAsTheirRecords(db, degrees, type);
  std::map<int, int> seen;
  for (std::size_t k = 0; k < given.size(); ++k) {
    const Group& g = given[k];
    if (IsOwnGroup(g.code) || g.code == 0) continue;
    int want = seen[g.code]++;
    int count = 0;
    std::size_t lastAt = out.size();
    bool placed = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (out[i].code != g.code) continue;
      lastAt = i + 1;
      if (count++ == want) {
        // A point keeps the dimension it had; a value handed back as it was
        // handed out stays as it was, so that it keeps how its file spelled it
        // (an angle its degrees, which radians and back may change in their
        // last place).
        const int dimension = out[i].PointDimension();
        const auto p = g.AsPoint();
        if (!HandedBackAsItWas(handedOut[i], g)) out[i] = dimension && p ? Group(g.code, *p, dimension) : degrees[k];
        placed = true;
        break;
      }
    }
    if (placed) continue;
    const auto at = static_cast<std::ptrdiff_t>(lastAt);
    out.insert(out.begin() + at, degrees[k]);
    handedOut.insert(handedOut.begin() + at, g);
    if (const auto p = g.AsPoint()) out[lastAt] = Group(g.code, *p, LaidOutDimension(out, lastAt));
  }
  return out;
}

void CountVertices(GroupList& groups) {
  if (GroupText(groups, 0) != "LWPOLYLINE") return;
  auto n = static_cast<std::int32_t>(std::count_if(groups.begin(), groups.end(),
                                                   [](const Group& g) { return g.code == 10; }));
  if (Group* count = FindGroup(groups, 90)) *count = Group{90, n};
  else groups.insert(groups.begin() + 1, Group{90, n});
}

bool EnsureLayer(Database& db, GroupList& groups) {
  Group* layer = FindGroup(groups, 8);
  if (!layer) {
    groups.insert(groups.begin() + 1, Group{8, "0"});
    layer = FindGroup(groups, 8);
  }
  const std::string_view name = layer->AsText().value_or("");
  if (name.empty()) return false;
  if (!FindTableRecord(db, "LAYER", name))
    AddTableRecord(db, "LAYER", {{0, "LAYER"}, {2, name}, {70, 0}, {62, 7}, {6, "CONTINUOUS"}});
  return true;
}

void DropPending(Drawing& drawing) { drawing.pendingComplex.clear(); }

}  // namespace

ResBuf* acdbEntGet(const AdsName& entity) { return acdbEntGetX(entity, nullptr); }

ResBuf* acdbEntGetX(const AdsName& entity, const ResBuf* apps) {
  Database* db = nullptr;
  Object* object = ObjectOfAnyName(entity, &db);
  if (!object || object->erased || object->groups.empty()) return nullptr;
  return DataList(*db, *object, apps);
}

namespace {

// The name of the entity each acdbEntMod call was handed (empty when none), in order.
std::vector<AdsName>& ModifyCalls() {
  static auto* calls = new std::vector<AdsName>();
  return *calls;
}

// "entmod": the entity names acdbEntMod was handed since the last call, one per call.
const bool entityModRecorder = [] {
  HostRegisterRecorder("entmod", [] {
    ChainBuilder chain;
    for (const AdsName& name : std::exchange(ModifyCalls(), {})) chain.AddName(name);
    return chain.Release();
  });
  return true;
}();

int ModifyEntity(const ResBuf* list) {
  Database* db = CurrentDatabase();
  GroupList groups, xdata;
  AdsName name;
  bool hasXdata = false;
  if (!db || !GroupsFromChain(list, groups, xdata, &name, &hasXdata)) return RTERROR;
  Object* object = ObjectOfName(name);
  if (!object || object->erased) return RTERROR;
  std::string type = GroupText(groups, 0);
  if (FindGroup(groups, 0) && type != object->Type()) return RTERROR;
  if (LayerLocked(*db, GroupText(object->groups, 8))) return RTERROR;
  GroupList merged = MergeGroups(*db, object->groups, groups, object->Type());
  if (FindGroup(merged, 8) && !EnsureLayer(*db, merged)) return RTERROR;
  if (LayerLocked(*db, GroupText(merged, 8))) return RTERROR;
  GroupList newXdata = object->xdata;
  if (hasXdata) {
    if (!xdata.empty() && xdata.front().code != 1001) return RTERROR;
    MergeXdata(newXdata, xdata);
    if (!ExtendedDataValid(*db, newXdata)) return RTERROR;
  }
  CountVertices(merged);
  const bool namesKept = SameNameNoCase(GroupText(object->groups, 2), GroupText(merged, 2)) &&
                         GroupInt(object->groups, 66) == GroupInt(merged, 66);
  object->groups = std::move(merged);
  object->xdata = std::move(newXdata);
  ObjectChanged(*db, *object, namesKept);
  return RTNORM;
}

}  // namespace

int acdbEntMod(const ResBuf* list) {
  AdsName name;
  for (const ResBuf* item = list; item; item = item->next)
    if (item->type == -1) name = item->value.name;
  ModifyCalls().push_back(name);
  return ModifyEntity(list);
}

int acdbEntMake(const ResBuf* list) {
  Drawing* drawing = CurrentDrawing();
  GroupList groups, xdata;
  if (!drawing || !GroupsFromChain(list, groups, xdata, nullptr, nullptr)) {
    if (drawing) DropPending(*drawing);
    return RTERROR;
  }
  Database& db = *drawing->database;
  std::string type = GroupText(groups, 0);
  std::erase_if(groups, [](const Group& g) { return IsOwnGroup(g.code); });
  AnglesToDegrees(groups, type);
  bool pending = !drawing->pendingComplex.empty();
  if (kTableRecordTypes.count(type)) {
    DropPending(*drawing);
    return pending ? RTERROR : MakeTableRecord(db, type, std::move(groups), std::move(xdata));
  }
  bool subEntity = type == "VERTEX" || type == "ATTRIB" || type == "SEQEND";
  bool valid = kEntityTypes.count(type) && subEntity == pending && EnsureLayer(db, groups) &&
               (xdata.empty() || ExtendedDataValid(db, xdata));
  for (int code : RequiredGroups(type)) valid = valid && FindGroup(groups, code);
  if (type == "INSERT" && valid) valid = FindBlock(db, GroupText(groups, 2)) != nullptr;
  if (!valid) {
    DropPending(*drawing);
    return RTERROR;
  }
  SpellNamesAsTheirRecords(db, groups, type);
  LayOutPoints(groups);
  CountVertices(groups);
  Object object;
  object.groups = std::move(groups);
  object.xdata = std::move(xdata);
  bool startsComplex = type == "POLYLINE" || (type == "INSERT" && GroupInt(object.groups, 66) == 1);
  if (startsComplex || pending) {
    drawing->pendingComplex.push_back(std::move(object));
    if (type != "SEQEND") return RTNORM;
  }
  std::vector<Object> made;
  if (drawing->pendingComplex.empty()) made.push_back(std::move(object));
  else made.swap(drawing->pendingComplex);
  std::vector<Object*> adopted;
  for (auto& m : made) adopted.push_back(AdoptObject(db, std::move(m)));
  for (std::size_t i = 1; i < adopted.size(); ++i) adopted[i]->owner = adopted[0]->handle;
  AppendEntities(db, adopted);
  return RTNORM;
}

int acdbEntDel(const AdsName& entity) {
  Database* db = CurrentDatabase();
  Object* object = ObjectOfName(entity);
  if (!db || !object || object->owner || object->entityIndex == kNotAnEntity) return RTERROR;
  if (LayerLocked(*db, GroupText(object->groups, 8))) return RTERROR;
  bool erase = !object->erased;
  const auto& list = Entities(*db);
  for (std::size_t i = object->entityIndex; i < list.size(); ++i) {
    if (i > object->entityIndex && list[i]->owner != object->handle) break;
    list[i]->erased = erase;
  }
  return RTNORM;
}

int acdbEntNext(const AdsName* entity, AdsName& next) {
  Database* db = CurrentDatabase();
  if (!db) return RTERROR;
  const Object* after = nullptr;
  if (entity && !(entity->id[0] == 0 && entity->id[1] == 0)) {
    after = ObjectOfName(*entity);
    if (!after) return RTERROR;
  }
  Object* found = NextEntity(*db, after);
  if (!found) return RTERROR;
  next = NameOf(*db, *found);
  return RTNORM;
}

int acdbEntLast(AdsName& last) {
  Database* db = CurrentDatabase();
  Object* found = db ? LastEntity(*db) : nullptr;
  if (!found) return RTERROR;
  last = NameOf(*db, *found);
  return RTNORM;
}

int acdbHandEnt(HostStringView handle, AdsName& entity) {
  Database* db = CurrentDatabase();
  std::uint64_t h = 0;
  if (!db || !ParseHandle(HostToUtf8(handle), h)) return RTERROR;
  Object* object = FindObject(*db, h);
  if (!object || object->erased || object->entityIndex == kNotAnEntity) return RTERROR;
  entity = NameOf(*db, *object);
  return RTNORM;
}
