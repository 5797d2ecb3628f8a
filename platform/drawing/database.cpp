#include "platform/drawing/database.h"

#include <algorithm>
#include <atomic>

namespace db {
namespace {

bool TakesHandle(const std::string& type) { return type != "ENDTAB" && type != "CLASS"; }

bool IsSubEntity(const std::string& type) {
  return type == "VERTEX" || type == "SEQEND" || type == "ATTRIB";
}

void SplitExtendedData(Object& object) {
  auto first = std::find_if(object.groups.begin(), object.groups.end(),
                            [](const Group& g) { return g.code == 1001; });
  object.xdata.assign(std::make_move_iterator(first), std::make_move_iterator(object.groups.end()));
  object.groups.erase(first, object.groups.end());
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

}  // namespace

std::int64_t NewDatabaseSerial() {
  static std::atomic<std::int64_t> serial{0};
  return ++serial;
}

bool SameNameNoCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return up(x) == up(y);
  });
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

Object* FindObject(const Database& db, std::uint64_t handle) {
  auto it = db.byHandle.find(handle);
  return it == db.byHandle.end() ? nullptr : it->second;
}

Object* AdoptObject(Database& db, std::unique_ptr<Object> object) {
  std::string type = object->Type();
  if (TakesHandle(type)) {
    int code = HandleCode(type);
    object->handle = db.nextHandle++;
    Group* own = FindGroup(object->groups, code);
    if (own) {
      *own = Group(code, HandleText(object->handle));
    } else {
      auto at = object->groups.empty() ? object->groups.end() : object->groups.begin() + 1;
      object->groups.insert(at, Group{code, HandleText(object->handle)});
    }
    db.byHandle[object->handle] = object.get();
  }
  db.store.push_back(std::move(object));
  return db.store.back().get();
}

void AppendEntities(Database& db, const std::vector<Object*>& objects) {
  Section& section = EntitySection(db);
  for (Object* object : objects) {
    object->entityIndex = section.objects.size();
    section.objects.push_back(object);
  }
}

DatabaseBuilder::DatabaseBuilder() : database_(std::make_unique<Database>()) {
  database_->serial = NewDatabaseSerial();
}

bool DatabaseBuilder::Fail(const char* what) {
  error_ = what;
  database_.reset();
  pending_.clear();
  groups_.clear();
  return false;
}

void DatabaseBuilder::EndObject() {
  if (pending_.empty() || groups_.empty()) return;
  Object& object = *pending_.back();
  object.groups.assign(std::make_move_iterator(groups_.begin()), std::make_move_iterator(groups_.end()));
  groups_.clear();
  SplitExtendedData(object);
  object.groups.shrink_to_fit();
}

bool DatabaseBuilder::Add(Group g) {
  if (!error_.empty()) return false;
  Database& db = *database_;
  const std::optional<std::string_view> text = g.code == 0 ? g.AsText() : std::nullopt;
  if (awaitingName_) {
    if (g.code != 2) return Fail("group outside a section");
    awaitingName_ = false;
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
    pending_.push_back(std::make_unique<Object>());
    places_.emplace_back(db.sections.size() - 1, section_->objects.size());
    section_->objects.push_back(nullptr);
  }
  if (section_->objects.empty())
    section_->head.push_back(std::move(g));
  else
    groups_.push_back(std::move(g));
  return true;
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
  std::uint64_t highest = 0;
  for (auto& object : pending_) {
    int code = HandleCode(object->Type());
    const Group* own = FindGroup(object->groups, code);
    const std::optional<std::string_view> text = own ? own->AsText() : std::nullopt;
    std::uint64_t handle = 0;
    if (text && ParseHandle(*text, handle) && handle != 0 && !db.byHandle.count(handle)) {
      object->handle = handle;
      db.byHandle[handle] = object.get();
      highest = std::max(highest, handle);
    }
  }
  db.nextHandle = highest + 1;
  db.store.reserve(pending_.size());
  for (std::size_t k = 0; k < pending_.size(); ++k) {
    Object* object = pending_[k].get();
    if (object->handle != 0) {
      db.store.push_back(std::move(pending_[k]));
    } else {
      object = AdoptObject(db, std::move(pending_[k]));
    }
    db.sections[places_[k].first].objects[places_[k].second] = object;
  }
  for (Section& s : db.sections)
    if (s.name == "ENTITIES" || s.name == "BLOCKS") SetOwners(s);
  Section& entities = EntitySection(db);
  for (std::size_t k = 0; k < entities.objects.size(); ++k) entities.objects[k]->entityIndex = k;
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
      // The seed must lie above every handle handed out since the drawing was read;
      // a seed in a group that holds no text is kept as it was read.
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

namespace {

// The table's TABLE object index and its ENDTAB index (or the end) in TABLES.
bool FindTable(Section& tables, std::string_view table, std::size_t& begin, std::size_t& end) {
  for (std::size_t i = 0; i < tables.objects.size(); ++i) {
    const Object* o = tables.objects[i];
    if (o->Type() != "TABLE" || !SameNameNoCase(GroupText(o->groups, 2), table)) continue;
    begin = i;
    for (end = i + 1; end < tables.objects.size() && tables.objects[end]->Type() != "ENDTAB"; ++end) {
    }
    return true;
  }
  return false;
}

}  // namespace

std::vector<Object*> TableRecords(Database& db, std::string_view table) {
  std::vector<Object*> records;
  Section* tables = FindSection(db, "TABLES");
  std::size_t begin = 0, end = 0;
  if (!tables || !FindTable(*tables, table, begin, end)) return records;
  records.assign(tables->objects.begin() + begin + 1, tables->objects.begin() + end);
  return records;
}

Object* FindTableRecord(Database& db, std::string_view table, std::string_view name) {
  for (Object* record : TableRecords(db, table))
    if (!record->erased && SameNameNoCase(GroupText(record->groups, 2), name)) return record;
  return nullptr;
}

Object* AddTableRecord(Database& db, std::string_view table, GroupList groups) {
  Section* tables = FindSection(db, "TABLES");
  if (!tables) {
    auto at = std::find_if(db.sections.begin(), db.sections.end(), [](const Section& s) {
      return s.name == "BLOCKS" || s.name == "ENTITIES" || s.name == "OBJECTS";
    });
    tables = &*db.sections.insert(at, Section{"TABLES", {}, {}});
  }
  std::size_t begin = 0, end = 0;
  if (!FindTable(*tables, table, begin, end)) {
    auto head = std::make_unique<Object>();
    head->groups = {{0, "TABLE"}, {2, table}, {70, 0}};
    auto tail = std::make_unique<Object>();
    tail->groups = {{0, "ENDTAB"}};
    tables->objects.push_back(AdoptObject(db, std::move(head)));
    end = tables->objects.size();
    tables->objects.push_back(AdoptObject(db, std::move(tail)));
  }
  auto record = std::make_unique<Object>();
  record->groups = std::move(groups);
  SplitExtendedData(*record);
  Object* adopted = AdoptObject(db, std::move(record));
  tables->objects.insert(tables->objects.begin() + end, adopted);
  return adopted;
}

}  // namespace db
