/*
 * Answers the host's symbol-table calls (acdbTblSearch, acdbTblNext, acdbRegApp) over the current
 * drawing and gives the library its own block and layer queries. Records lists a table's records
 * that are not erased; BLOCK records come from the BLOCKS section instead. RecordList turns one
 * record into a result-buffer chain. Each drawing keeps one cursor per upper-cased table name.
 * acdbTblNext reads and advances it, and acdbTblSearch with setNext moves it past the record it
 * found.
 */
#include "platform/host/database/symbol_tables.h"

#include <algorithm>

#include "platform/host/database/drawings.h"
#include "platform/host/database/entities.h"
#include "platform/host/database/group_chains.h"

using namespace db;

namespace {

// Table names are upper-cased, so "layer" and "LAYER" share one key and one cursor.
std::string Upper(HostStringView text) { return HostToUtf8(HostUpper(text)); }

std::vector<Object*> Blocks(Database& db) {
  std::vector<Object*> blocks;
  // Only BLOCK objects that are not erased count, in section order; a drawing without a BLOCKS
  // section has none.
  if (Section* s = FindSection(db, "BLOCKS"))
    for (Object* o : s->objects)
      if (o->Type() == "BLOCK" && !o->erased) blocks.push_back(o);
  return blocks;
}

std::vector<Object*> Records(Database& db, const std::string& table) {
  if (table == "BLOCK") return Blocks(db);
  std::vector<Object*> records = TableRecords(db, table);
  // Erased records are dropped here, so cursor positions count live records only, for search and
  // next alike.
  std::erase_if(records, [](const Object* o) { return o->erased; });
  return records;
}

// A table record as the host answers it: without handles and owner links (a
// dimension style's group 5 is its arrow block, its handle group 105); a block
// with the name of its first entity.
ResBuf* RecordList(Database& db, const Object& record) {
  GroupList groups;
  // The handle's group code depends on the record type, so it is looked up rather than fixed.
  const int handleCode = HandleCode(record.Type());
  for (const Group& g : record.groups)
    if (g.code != handleCode && g.code != 100 && g.code != 102 && g.code != 330 && g.code != 360)
      groups.push_back(g);
  AnglesToRadians(groups, record.Type());
  ResBuf* tail = nullptr;
  ResBuf* head = ChainFromGroups(db, groups, &tail);
  // tail is set only when the chain has at least one group, so an empty chain gets no entity name.
  if (record.Type() == "BLOCK" && tail) {
    const SectionRange* range = FindBlockRange(db, GroupText(record.groups, 2));
    // The record must head its own range, and at least one object must follow it inside that
    // range; that first object's name is appended as group -2.
    if (range && range->head == &record && range->begin + 1 < range->end) {
      tail->next = acutNewRb(-2);
      tail->next->value.name = NameOf(db, *FindSection(db, "BLOCKS")->objects[range->begin + 1]);
    }
  }
  return head;
}

}  // namespace

namespace db {

Object* FindBlock(Database& db, std::string_view name) {
  const SectionRange* range = FindBlockRange(db, name);
  return range ? range->head : nullptr;
}

LayerShow LayerState(Database& db, std::string_view layer) {
  const Object* record = FindTableRecord(db, "LAYER", layer);
  // A layer missing from the table counts as shown.
  if (!record) return LayerShow::Shown;
  // Frozen is checked first, so a frozen layer with a negative colour reports Frozen, not Off.
  if (GroupInt(record->groups, 70) & 1) return LayerShow::Frozen;
  // Group 62 defaults to 7 when absent; for example a colour of -3 gives Off.
  return GroupInt(record->groups, 62, 7) < 0 ? LayerShow::Off : LayerShow::Shown;
}

LayerShow DrawnState(Database& db, const Object& entity, std::optional<LayerShow> holder) {
  const Group* group = FindGroup(entity.groups, 8);
  // An entity without a text group 8 is taken as lying on layer "0".
  const std::string_view layer = group ? group->AsText().value_or("0") : "0";
  // The holder's state applies only on layer "0"; an entity in a block on layer "A" still takes
  // layer A's own state.
  return holder && layer == "0" ? *holder : LayerState(db, layer);
}

}  // namespace db

ResBuf* acdbTblSearch(HostStringView table, HostStringView name, int setNext) {
  Drawing* drawing = CurrentDrawing();
  if (!drawing) return nullptr;
  Database& db = *drawing->database;
  const std::string key = Upper(table), utf8Name = HostToUtf8(name);
  const Object* found = key == "BLOCK" ? FindBlock(db, utf8Name) : FindTableRecord(db, key, utf8Name);
  // An unknown table or name gives null and leaves the cursor as it was.
  if (!found) return nullptr;
  if (setNext) {
    // The cursor of acdbTblNext goes on after the record; only this call needs its position.
    const std::vector<Object*> records = Records(db, key);
    const auto at = std::find(records.begin(), records.end(), found);
    // The cursor stores the index plus one, so the next acdbTblNext returns the following record.
    // If found is not among the live records, at is the end, and the cursor lands past it.
    drawing->tableCursors[key] = static_cast<std::size_t>(at - records.begin()) + 1;
  }
  return RecordList(db, *found);
}

ResBuf* acdbTblNext(HostStringView table, int rewind) {
  Drawing* drawing = CurrentDrawing();
  if (!drawing) return nullptr;
  std::string key = Upper(table);
  // operator[] creates a zero cursor for a table asked for the first time, so a first call without
  // rewind starts at the first record.
  std::size_t& at = drawing->tableCursors[key];
  if (rewind) at = 0;
  // Records are re-read on each call, so records added or erased between calls shift what the
  // stored index points to.
  std::vector<Object*> records = Records(*drawing->database, key);
  if (at >= records.size()) return nullptr;
  // The post-increment leaves the cursor on the record after the one returned.
  return RecordList(*drawing->database, *records[at++]);
}

int acdbRegApp(HostStringView application) {
  Database* db = CurrentDatabase();
  std::string name = HostToUtf8(application);
  // Fails without a database, for an empty name, for one over 255 UTF-8 bytes, or for one already
  // found in APPID.
  if (!db || name.empty() || name.size() > 255 || FindTableRecord(*db, "APPID", name)) return RTERROR;
  // The name is stored upper-cased, with flags 0.
  AddTableRecord(*db, "APPID", {{0, std::string("APPID")}, {2, Upper(application)}, {70, std::int32_t{0}}});
  return RTNORM;
}
