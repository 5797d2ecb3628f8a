#include "platform/drawing/database.h"

#include <algorithm>
#include <atomic>

namespace db {
namespace {

bool TakesHandle(const std::string& type) { return type != "ENDTAB" && type != "CLASS"; }

// The records of ACDSDATA name their entities by handle and have none of their
// own; elsewhere an object of either name is one of a kind unknown here.
bool IsAcisDataRecord(const Section& section, const Object& object) {
  if (section.name != "ACDSDATA") return false;
  const std::string type = object.Type();
  return type == "ACDSSCHEMA" || type == "ACDSRECORD";
}

bool IsSubEntity(const std::string& type) {
  return type == "VERTEX" || type == "SEQEND" || type == "ATTRIB";
}

// Extended data runs from the first application marker (1001) on and holds
// only its own codes: an ordinary group among it, in a damaged file, stays the
// object's. Each list keeps exactly the room its groups take.
void SplitExtendedData(GroupList& groups, GroupList& own, GroupList& xdata) {
  const auto first = std::find_if(groups.begin(), groups.end(), [](const Group& g) { return g.code == 1001; });
  const auto extended =
      std::stable_partition(first, groups.end(), [](const Group& g) { return g.code < 1000 || g.code > 1071; });
  own.assign(std::make_move_iterator(groups.begin()), std::make_move_iterator(extended));
  xdata.assign(std::make_move_iterator(extended), std::make_move_iterator(groups.end()));
}

void SplitExtendedData(Object& object) {
  GroupList groups = std::move(object.groups);
  SplitExtendedData(groups, object.groups, object.xdata);
}

// Vertices and their sequence end belong to the polyline before them; attributes
// and their sequence end to the insert before them that announces them (66 = 1).
void SetOwners(Section& section) {
  Object* parent = nullptr;
  for (Object* object : section.objects) {
    std::string type = object->Type();
    if (parent && IsSubEntity(type)) {
      object->owner = parent->handle;
      if (type == "SEQEND") parent = nullptr;
      continue;
    }
    parent = type == "POLYLINE" || (type == "INSERT" && GroupInt(object->groups, 66) == 1) ? object
                                                                                          : nullptr;
  }
}

// The header's handle seed; 0 where it has none that reads. A seed above every
// handle keeps the handles of objects erased before the file was written from
// being handed out again.
std::uint64_t HandleSeed(const Database& db) {
  for (const Section& s : db.sections) {
    if (s.name != "HEADER") continue;
    for (std::size_t i = 0; i + 1 < s.head.size(); ++i) {
      if (s.head[i].code != 9 || s.head[i].AsText() != "$HANDSEED") continue;
      const std::optional<std::string_view> text = s.head[i + 1].AsText();
      std::uint64_t seed = 0;
      return text && ParseHandle(*text, seed) ? seed : 0;
    }
  }
  return 0;
}

char Up(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::int64_t NewDatabaseSerial() {
  static std::atomic<std::int64_t> serial{0};
  return ++serial;
}

bool SameNameNoCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Up(x) == Up(y); });
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Up(c);
  return out;
}

int HandleCode(const std::string& type) { return type == "DIMSTYLE" ? 105 : 5; }

Section* FindSection(Database& db, std::string_view name) {
  for (Section& s : db.sections)
    if (s.name == name) return &s;
  return nullptr;
}

Section& EntitySection(Database& db) {
  if (Section* s = FindSection(db, "ENTITIES")) return *s;
  auto at = std::find_if(db.sections.begin(), db.sections.end(),
                         [](const Section& s) { return s.name == "OBJECTS"; });
  return *db.sections.insert(at, Section{"ENTITIES", {}, {}});
}

namespace {

bool HandleBefore(const HandleEntry& a, const HandleEntry& b) { return a.handle < b.handle; }

// Gives the object the next handle, written in its handle group, and moves the
// next handle on; false for a kind that takes none. The caller indexes it.
bool TakeNextHandle(Database& db, Object& object) {
  const std::string type = object.Type();
  if (!TakesHandle(type)) return false;
  const int code = HandleCode(type);
  object.handle = db.nextHandle;
  Group own(code, HandleText(object.handle));
  if (Group* old = FindGroup(object.groups, code)) {
    *old = std::move(own);
  } else {
    auto at = object.groups.empty() ? object.groups.end() : object.groups.begin() + 1;
    object.groups.insert(at, std::move(own));
  }
  db.nextHandle = FreeHandleFrom(db, object.handle + 1);
  return true;
}

void GiveHandle(Database& db, Object& object) {
  if (!TakeNextHandle(db, object)) return;
  const HandleEntry entry{object.handle, &object};
  db.byHandle.insert(std::upper_bound(db.byHandle.begin(), db.byHandle.end(), entry, HandleBefore), entry);
}

}  // namespace

std::uint64_t FreeHandleFrom(const Database& db, std::uint64_t from) {
  std::uint64_t handle = std::max<std::uint64_t>(from, 1);
  auto it = std::lower_bound(db.byHandle.begin(), db.byHandle.end(), HandleEntry{handle, nullptr}, HandleBefore);
  while (it != db.byHandle.end() && it->handle == handle) {
    ++it;
    if (++handle == 0) {
      handle = 1;
      it = db.byHandle.begin();
    }
  }
  return handle;
}

Object* FindObject(const Database& db, std::uint64_t handle) {
  auto it = std::lower_bound(db.byHandle.begin(), db.byHandle.end(), HandleEntry{handle, nullptr}, HandleBefore);
  return it != db.byHandle.end() && it->handle == handle ? it->object : nullptr;
}

Object* AdoptObject(Database& db, Object object) {
  Object& adopted = db.store.emplace_back(std::move(object));
  GiveHandle(db, adopted);
  return &adopted;
}

void AppendEntities(Database& db, const std::vector<Object*>& objects) {
  Section& section = EntitySection(db);
  for (Object* object : objects) {
    object->entityIndex = static_cast<std::uint32_t>(section.objects.size());
    section.objects.push_back(object);
  }
}

DatabaseBuilder::DatabaseBuilder() : database_(std::make_unique<Database>()) {
  database_->serial = NewDatabaseSerial();
}

bool DatabaseBuilder::Fail(const char* what) {
  error_ = what;
  database_.reset();
  object_ = nullptr;
  groups_.clear();
  return false;
}

// Groups are read only after an object has started, so there is one to end.
void DatabaseBuilder::EndObject() {
  if (groups_.empty()) return;
  SplitExtendedData(groups_, object_->groups, object_->xdata);
  groups_.clear();
}

bool DatabaseBuilder::Add(Group g) {
  if (!error_.empty()) return false;
  Database& db = *database_;
  const std::optional<std::string_view> text = g.code == 0 ? g.AsText() : std::nullopt;
  if (awaitingName_) {
    if (g.code != 2) return Fail("group outside a section");
    awaitingName_ = false;
    if (g.IsUndecoded()) undecodedNames_.push_back(db.sections.size());
    db.sections.push_back(Section{std::string(g.AsText().value_or("")), {}, {}});
    section_ = &db.sections.back();
    return true;
  }
  if (!section_) {
    if (!text || *text != "SECTION") return Fail("group outside a section");
    awaitingName_ = true;
    return true;
  }
  if (text && *text == "ENDSEC") {
    EndObject();
    section_ = nullptr;
    return true;
  }
  if (text) {
    EndObject();
    object_ = &db.store.emplace_back();
    section_->objects.push_back(object_);
  }
  if (section_->objects.empty())
    section_->head.push_back(std::move(g));
  else
    groups_.push_back(std::move(g));
  return true;
}

void DatabaseBuilder::DecodeTexts(const FileText& text) {
  if (!database_) return;
  for (Section& section : database_->sections) db::DecodeTexts(section.head, text);
  for (Object& object : database_->store) {
    db::DecodeTexts(object.groups, text);
    db::DecodeTexts(object.xdata, text);
  }
  for (std::size_t at : undecodedNames_) {
    GroupList name = {Group::Undecoded(2, database_->sections[at].name)};
    db::DecodeTexts(name, text);
    database_->sections[at].name = *name.front().AsText();
  }
}

DatabaseReadResult DatabaseBuilder::Finish() {
  DatabaseReadResult result;
  if (!error_.empty()) {
    result.error = error_;
    return result;
  }
  if (awaitingName_) {
    result.error = "group outside a section";
    return result;
  }
  if (section_) {
    result.error = "section without its end";
    return result;
  }
  Database& db = *database_;
  if (db.sections.empty()) {
    result.error = "no section";
    return result;
  }
  // The store holds the objects in file order; of objects that claim the same
  // handle the first keeps it, whatever its value, so that every pointer to it
  // still names it; the others take new ones like objects without.
  db.byHandle.reserve(db.store.size());
  for (Object& object : db.store) {
    const Group* own = FindGroup(object.groups, HandleCode(object.Type()));
    const std::optional<std::string_view> text = own ? own->AsText() : std::nullopt;
    std::uint64_t handle = 0;
    if (text && ParseHandle(*text, handle) && handle != 0) db.byHandle.push_back({handle, &object});
  }
  std::stable_sort(db.byHandle.begin(), db.byHandle.end(), HandleBefore);
  db.byHandle.erase(std::unique(db.byHandle.begin(), db.byHandle.end(),
                                [](const HandleEntry& a, const HandleEntry& b) { return a.handle == b.handle; }),
                    db.byHandle.end());
  for (const HandleEntry& entry : db.byHandle) entry.object->handle = entry.handle;
  // New handles lie above the seed and every handle; where a handle stands at the
  // top of the range, none can, and they fill the free ones from the seed on.
  const std::uint64_t highest = db.byHandle.empty() ? 0 : db.byHandle.back().handle;
  db.nextHandle = FreeHandleFrom(db, highest == UINT64_MAX ? HandleSeed(db) : std::max(highest + 1, HandleSeed(db)));
  // The new handles join the index in one merge: the count never comes back to a
  // handle it handed out, so finding the next free one needs only the file's
  // handles, and a file whose new handles fill the gaps between its own costs no
  // insertion each.
  std::vector<HandleEntry> given;
  for (Section& s : db.sections)
    for (Object* object : s.objects)
      if (object->handle == 0 && !IsAcisDataRecord(s, *object) && TakeNextHandle(db, *object))
        given.push_back({object->handle, object});
  std::sort(given.begin(), given.end(), HandleBefore);
  const auto fileHandles = static_cast<std::ptrdiff_t>(db.byHandle.size());
  db.byHandle.insert(db.byHandle.end(), given.begin(), given.end());
  std::inplace_merge(db.byHandle.begin(), db.byHandle.begin() + fileHandles, db.byHandle.end(), HandleBefore);
  for (Section& s : db.sections)
    if (s.name == "ENTITIES" || s.name == "BLOCKS") SetOwners(s);
  Section& entities = EntitySection(db);
  for (std::size_t k = 0; k < entities.objects.size(); ++k)
    entities.objects[k]->entityIndex = static_cast<std::uint32_t>(k);
  result.database = std::move(database_);
  return result;
}

DatabaseReadResult DatabaseFromGroups(GroupList groups) {
  DatabaseBuilder builder;
  for (Group& group : groups)
    if (!builder.Add(std::move(group))) break;
  return builder.Finish();
}

GroupList GroupsFromDatabase(const Database& db) {
  GroupList out;
  for (const Section& s : db.sections) {
    out.push_back({0, "SECTION"});
    out.push_back({2, s.name});
    for (std::size_t i = 0; i < s.head.size(); ++i) {
      out.push_back(s.head[i]);
      // The seed is the handle the next new object takes, past every handle handed
      // out since the drawing was read; a seed in a group that holds no text is
      // kept as it was read.
      if (s.name == "HEADER" && s.head[i].code == 9 &&
          s.head[i].AsText() == "$HANDSEED" && i + 1 < s.head.size() &&
          KindOf(s.head[i + 1].code) == Kind::Text) {
        out.push_back({s.head[i + 1].code, HandleText(db.nextHandle)});
        ++i;
      }
    }
    for (const Object* object : s.objects) {
      if (object->erased) continue;
      out.insert(out.end(), object->groups.begin(), object->groups.end());
      out.insert(out.end(), object->xdata.begin(), object->xdata.end());
    }
    out.push_back({0, "ENDSEC"});
  }
  return out;
}

std::unique_ptr<Database> CopyDatabase(const Database& db) {
  auto copy = std::make_unique<Database>();
  copy->serial = NewDatabaseSerial();
  copy->nextHandle = db.nextHandle;
  copy->sections.reserve(db.sections.size());
  copy->byHandle.reserve(db.byHandle.size());
  for (const Section& s : db.sections) {
    Section& to = copy->sections.emplace_back(Section{s.name, s.head, {}});
    to.objects.reserve(s.objects.size());
    for (const Object* object : s.objects) {
      if (object->erased) continue;
      Object& made = copy->store.emplace_back(*object);
      made.entityIndex = kNotAnEntity;
      to.objects.push_back(&made);
      if (made.handle != 0) copy->byHandle.push_back({made.handle, &made});
    }
  }
  std::sort(copy->byHandle.begin(), copy->byHandle.end(), HandleBefore);
  Section& entities = EntitySection(*copy);
  for (std::size_t k = 0; k < entities.objects.size(); ++k)
    entities.objects[k]->entityIndex = static_cast<std::uint32_t>(k);
  return copy;
}

const std::vector<Object*>& Entities(Database& db) { return EntitySection(db).objects; }

Object* NextEntity(Database& db, const Object* after) {
  const auto& list = Entities(db);
  std::size_t at = 0;
  if (after) {
    if (after->entityIndex == kNotAnEntity) return nullptr;
    at = after->entityIndex + 1;
  }
  for (; at < list.size(); ++at)
    if (!list[at]->erased) return list[at];
  return nullptr;
}

Object* LastEntity(Database& db) {
  const auto& list = Entities(db);
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (!(*it)->erased && !IsSubEntity((*it)->Type())) return *it;
  return nullptr;
}

void DefinitionsChanged(Database& db) {
  ++db.definitionsRevision;
  ++db.namesRevision;
}

void ContentsChanged(Database& db) { ++db.definitionsRevision; }

void ObjectChanged(Database& db, const Object& object, bool namesKept) {
  if (object.entityIndex != kNotAnEntity) return;
  if (namesKept)
    ContentsChanged(db);
  else
    DefinitionsChanged(db);
}

namespace {

// The ranges of a section's opening objects that are not erased, the first of a
// name kept; each ends at the next closing object.
void IndexRanges(Section& section, std::string_view open, std::string_view close,
                 std::unordered_map<std::string, SectionRange>& ranges) {
  std::vector<SectionRange*> unclosed;
  for (std::size_t i = 0; i < section.objects.size(); ++i) {
    Object* o = section.objects[i];
    const std::string type = o->Type();
    if (type == open && !o->erased) {
      auto [at, fresh] = ranges.emplace(UpperAscii(GroupText(o->groups, 2)), SectionRange{o, i, section.objects.size()});
      if (fresh) unclosed.push_back(&at->second);
    } else if (type == close) {
      for (SectionRange* range : unclosed) range->end = i;
      unclosed.clear();
    }
  }
}

std::string RecordKey(std::string_view table, std::string_view name) {
  return UpperAscii(table) + '\n' + UpperAscii(name);
}

const NameIndex& Names(Database& db) {
  NameIndex& names = db.names;
  if (names.revision == db.namesRevision) return names;
  names = NameIndex{};
  names.revision = db.namesRevision;
  if (Section* blocks = FindSection(db, "BLOCKS")) {
    IndexRanges(*blocks, "BLOCK", "ENDBLK", names.blocks);
    for (std::size_t i = 0; i < blocks->objects.size(); ++i) {
      const Object* o = blocks->objects[i];
      if (!o->erased && GroupInt(o->groups, 66) == 1 && o->Type() == "INSERT")
        names.attributedInBlocks.emplace(o->handle, i);
    }
  }
  if (Section* tables = FindSection(db, "TABLES")) {
    IndexRanges(*tables, "TABLE", "ENDTAB", names.tables);
    for (const auto& [table, range] : names.tables)
      for (std::size_t i = range.begin + 1; i < range.end; ++i)
        if (Object* record = tables->objects[i]; !record->erased)
          names.records.emplace(RecordKey(table, GroupText(record->groups, 2)), record);
  }
  return names;
}

}  // namespace

const SectionRange* FindBlockRange(Database& db, std::string_view name) {
  const NameIndex& names = Names(db);
  auto found = names.blocks.find(UpperAscii(name));
  return found == names.blocks.end() ? nullptr : &found->second;
}

std::vector<const Object*> ReferenceAttributes(Database& db, const Object& reference) {
  std::vector<const Object*> attributes;
  const std::vector<Object*>* list = nullptr;
  std::size_t at = 0;
  if (reference.entityIndex != kNotAnEntity) {
    list = &Entities(db);
    at = reference.entityIndex;
  } else {
    const NameIndex& names = Names(db);
    auto found = names.attributedInBlocks.find(reference.handle);
    if (found == names.attributedInBlocks.end()) return attributes;
    list = &FindSection(db, "BLOCKS")->objects;
    at = found->second;
  }
  if (at >= list->size() || (*list)[at] != &reference) return attributes;
  for (std::size_t i = at + 1; i < list->size() && (*list)[i]->owner == reference.handle; ++i)
    if (!(*list)[i]->erased && (*list)[i]->Type() == "ATTRIB") attributes.push_back((*list)[i]);
  return attributes;
}

std::vector<Object*> TableRecords(Database& db, std::string_view table) {
  std::vector<Object*> records;
  const NameIndex& names = Names(db);
  auto found = names.tables.find(UpperAscii(table));
  if (found == names.tables.end()) return records;
  const std::vector<Object*>& objects = FindSection(db, "TABLES")->objects;
  records.assign(objects.begin() + found->second.begin + 1, objects.begin() + found->second.end);
  return records;
}

Object* FindTableRecord(Database& db, std::string_view table, std::string_view name) {
  const NameIndex& names = Names(db);
  auto found = names.records.find(RecordKey(table, name));
  return found == names.records.end() ? nullptr : found->second;
}

Object* AddTableRecord(Database& db, std::string_view table, GroupList groups) {
  Section* tables = FindSection(db, "TABLES");
  if (!tables) {
    auto at = std::find_if(db.sections.begin(), db.sections.end(), [](const Section& s) {
      return s.name == "BLOCKS" || s.name == "ENTITIES" || s.name == "OBJECTS";
    });
    tables = &*db.sections.insert(at, Section{"TABLES", {}, {}});
  }
  const NameIndex& names = Names(db);
  auto found = names.tables.find(UpperAscii(table));
  std::size_t end = found == names.tables.end() ? 0 : found->second.end;
  if (found == names.tables.end()) {
    Object head;
    head.groups = {{0, "TABLE"}, {2, table}, {70, 0}};
    Object tail;
    tail.groups = {{0, "ENDTAB"}};
    tables->objects.push_back(AdoptObject(db, std::move(head)));
    end = tables->objects.size();
    tables->objects.push_back(AdoptObject(db, std::move(tail)));
  }
  Object record;
  record.groups = std::move(groups);
  SplitExtendedData(record);
  Object* adopted = AdoptObject(db, std::move(record));
  tables->objects.insert(tables->objects.begin() + static_cast<std::ptrdiff_t>(end), adopted);
  DefinitionsChanged(db);
  return adopted;
}

}  // namespace db
