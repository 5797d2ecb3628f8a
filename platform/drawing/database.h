#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/drawing/groups.h"

// A drawing: its sections as read from a DXF file, every record an object with
// its group list. Entity-specific rules (owners of vertices and attributes,
// extended data, handles) live here; the file format's tags live below.
namespace db {

// Positions in ENTITIES; a drawing read into memory holds far fewer than 2^32 entities.
inline constexpr std::uint32_t kNotAnEntity = UINT32_MAX;

struct Object {
  GroupList groups;  // from the type group (0) on; the extended data apart
  GroupList xdata;   // application groups (1001) and their values, in order
  std::uint64_t handle = 0;
  std::uint64_t owner = 0;  // the polyline of a vertex, the insert of an attribute
  bool erased = false;
  std::uint32_t entityIndex = kNotAnEntity;  // its position in ENTITIES, when it stands there
  std::string Type() const { return GroupText(groups, 0); }
};

struct Section {
  std::string name;
  GroupList head;                // groups before the first object (the whole HEADER)
  std::vector<Object*> objects;  // in file order
};

// Positions in a section: an opening object (BLOCK, TABLE) and its closing one
// (ENDBLK, ENDTAB), or the section's end when it has none.
struct SectionRange {
  Object* head = nullptr;
  std::size_t begin = 0, end = 0;
};

// Where the names of a drawing lead, by their upper-cased names: built on the
// first look-up after a change of the definitions, so a name costs a look-up.
struct NameIndex {
  std::uint64_t revision = UINT64_MAX;  // the names it was built from (namesRevision)
  std::unordered_map<std::string, SectionRange> blocks;  // in BLOCKS; the first of a name
  std::unordered_map<std::string, SectionRange> tables;  // in TABLES
  std::unordered_map<std::string, Object*> records;      // "TABLE" '\n' "NAME", the first not erased
  // References in blocks that announce attributes (66 = 1), by handle: their
  // position in BLOCKS, the attributes following it.
  std::unordered_map<std::uint64_t, std::size_t> attributedInBlocks;
};

struct HandleEntry {
  std::uint64_t handle = 0;
  Object* object = nullptr;
};

struct Database {
  // Every database ever made gets a new serial: entity names carry it, so a name
  // from another drawing, or from a drawing since reloaded, is never taken.
  std::int64_t serial = 0;
  std::vector<Section> sections;
  // Every object, erased ones included; a deque, so objects never move.
  std::deque<Object> store;
  // Sorted by handle, erased objects too, so that no handle is handed out twice.
  std::vector<HandleEntry> byHandle;
  // The handle the next new object takes: free, and above every other unless a
  // handle stands at the top of the range (FreeHandleFrom).
  std::uint64_t nextHandle = 1;
  // Counts the changes of the definitions: the tables, the blocks and their
  // entities, all but ENTITIES. What is derived from them holds for one count, so
  // every edit outside ENTITIES calls DefinitionsChanged or ContentsChanged.
  std::uint64_t definitionsRevision = 0;
  // Counts those changes that can change where a name leads: a record or a block
  // added, erased or renamed, a reference in a block that announces attributes.
  std::uint64_t namesRevision = 0;
  NameIndex names;
  // What the host derives from the definitions (the boxes of blocks), kept with the
  // drawing so that it goes with it; the host checks definitionsRevision itself.
  std::any hostDerived;
};

void DefinitionsChanged(Database& db);
// A change of a record's values or of a block's entities that keeps every name.
void ContentsChanged(Database& db);
// An edit of the object, when it lies outside ENTITIES (a record, a block's
// entity): namesKept when its name (2) and its attributes flag (66) stayed.
void ObjectChanged(Database& db, const Object& object, bool namesKept);

std::int64_t NewDatabaseSerial();

Section* FindSection(Database& db, std::string_view name);
Section& EntitySection(Database& db);  // made when missing
Object* FindObject(const Database& db, std::uint64_t handle);
// The lowest handle from the given one on that names no object; past the top of
// the range it goes on from 1, as 0 names no object. A drawing in memory holds
// far fewer objects than there are handles, so there is always one.
std::uint64_t FreeHandleFrom(const Database& db, std::uint64_t from);

// Builds a database from the groups of a whole file. Every handle is kept but one
// met twice, which is replaced on the later object; objects without a handle get
// a fresh one.
struct DatabaseReadResult {
  std::unique_ptr<Database> database;
  std::string error;
};
DatabaseReadResult DatabaseFromGroups(GroupList groups);

// The same, taking the groups one at a time as a file is read, so that the whole
// file's groups are never held at once. Each object keeps exactly the room its
// groups take.
class DatabaseBuilder {
 public:
  DatabaseBuilder();
  // False once the groups cannot make a database; error() says why.
  bool Add(Group group);
  // Decodes the texts added undecoded (Group::Undecoded), sections' names too.
  void DecodeTexts(const FileText& text);
  const std::string& error() const { return error_; }
  DatabaseReadResult Finish();

 private:
  void EndObject();
  bool Fail(const char* what);

  std::unique_ptr<Database> database_;
  Section* section_ = nullptr;  // the open section; valid until the next section starts
  bool awaitingName_ = false;   // a section was opened and its name group is next
  Object* object_ = nullptr;    // the object being read, its handle not yet known
  GroupList groups_;            // of the object being read
  std::vector<std::size_t> undecodedNames_;  // the sections whose name was added undecoded
  std::string error_;
};
// The groups of the whole file; erased objects are left out.
GroupList GroupsFromDatabase(const Database& db);
// The drawing as writing its groups and reading them back would make it, without
// the groups in between: its objects that are not erased, in their sections, with
// their handles and owners, and the handle to be handed out next. The copy has a
// serial of its own; its name index and what the host derives are made again
// when they are asked for.
std::unique_ptr<Database> CopyDatabase(const Database& db);

// Gives the object a handle (writing its handle group) and takes it into the store.
Object* AdoptObject(Database& db, Object object);
// Appends adopted objects to ENTITIES in order.
void AppendEntities(Database& db, const std::vector<Object*>& objects);

// The named block (any case): its BLOCK object and its ENDBLK in BLOCKS; nullptr
// for a missing block.
const SectionRange* FindBlockRange(Database& db, std::string_view name);
// The attributes following a reference, of ENTITIES or of a block, in order.
std::vector<const Object*> ReferenceAttributes(Database& db, const Object& reference);

// Entities of the ENTITIES section, in order, erased ones included.
const std::vector<Object*>& Entities(Database& db);
// The entity after the given one (nullptr: the first), passing over erased ones;
// sub-entities (vertices, attributes, sequence ends) are met too.
Object* NextEntity(Database& db, const Object* after);
// The last main entity that is not erased.
Object* LastEntity(Database& db);

// Symbol tables: records of the named table (LAYER, LTYPE, ...), found by name
// without regard to ASCII case.
std::vector<Object*> TableRecords(Database& db, std::string_view table);
Object* FindTableRecord(Database& db, std::string_view table, std::string_view name);
// Adds a record (groups from 0 on) before the table's end; the table is made when missing.
Object* AddTableRecord(Database& db, std::string_view table, GroupList groups);

// Names of tables, records and blocks compare without regard to ASCII case.
bool SameNameNoCase(std::string_view a, std::string_view b);
// The text with its ASCII letters upper-cased, the form such names compare in.
std::string UpperAscii(std::string_view text);

// The group code that holds an object's own handle (105 for dimension styles).
int HandleCode(const std::string& type);

}  // namespace db
