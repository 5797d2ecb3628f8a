/*
 * Owns the databases made by acdbNewDatabase in a process-wide map keyed by serial, until
 * acdbDeleteDatabase removes them. The other functions work on whatever Database pointer they are
 * given and report failures as ErrorStatus codes. Layer ids are resolved back to their own
 * database through ObjectOfAnyName, so getName and setName work on records of any database the id
 * came from.
 */
#include "platform/host/database/side_databases.h"

#include <filesystem>
#include <unordered_map>

#include "platform/drawing/drawing_edits.h"
#include "platform/drawing/drawing_file.h"
#include "platform/drawing/format_2000.h"
#include "platform/host/database/drawings.h"
#include "platform/host/paths.h"

using namespace db;

namespace {

// Keyed by serial, which no other database ever has.
std::unordered_map<std::int64_t, std::unique_ptr<Database>>& SideDatabases() {
  // Allocated once and never deleted, so the map stays usable during static destruction.
  static auto* databases = new std::unordered_map<std::int64_t, std::unique_ptr<Database>>();
  return *databases;
}

// Gives nullptr for a missing, erased or non-layer record; the owning database is written out when
// a pointer is supplied.
Object* LayerOf(const AcDbObjectId& id, Database** database) {
  Object* record = ObjectOfAnyName(id.entity, database);
  return record && !record->erased && record->Type() == "LAYER" ? record : nullptr;
}

AcDbObjectId IdOf(const Database& database, const Object& object) { return AcDbObjectId{NameOf(database, object)}; }

ErrorStatus SaveAsAC1015(HostDatabase* database, HostStringView path) {
  if (!database) return eInvalidInput;
  return SaveDrawingFileAC1015(*database, HostNativePath(path)) ? eOk : eFileAccessErr;
}

}  // namespace

namespace db {

// Gives nullptr for a document's database and for one already deleted.
Database* LiveSideDatabase(std::int64_t serial) {
  auto found = SideDatabases().find(serial);
  return found == SideDatabases().end() ? nullptr : found->second.get();
}

}  // namespace db

HostDatabase* acdbNewDatabase(bool buildDefaultDrawing) {
  std::unique_ptr<Database> database = buildDefaultDrawing ? NewDrawing() : std::make_unique<Database>();
  // The serial is set before the move, so the map key and the database's own serial agree.
  database->serial = NewDatabaseSerial();
  Database* made = database.get();
  SideDatabases()[made->serial] = std::move(database);
  return made;
}

void acdbDeleteDatabase(HostDatabase* database) {
  // Only a pointer that matches the map's entry for its serial is erased.
  if (database && LiveSideDatabase(database->serial) == database) SideDatabases().erase(database->serial);
}

ErrorStatus readDwgFile(HostDatabase* database, HostStringView path) {
  if (!database) return eInvalidInput;
  const std::string native = HostNativePath(path);
  std::error_code error;
  // A missing path or a directory gives eFileNotFound; any read failure gives eBadDwgHeader, the
  // reason being dropped.
  if (!std::filesystem::is_regular_file(native, error)) return eFileNotFound;
  std::string reason;
  std::unique_ptr<Database> read = LoadDrawingFile(native, reason);
  if (!read) return eBadDwgHeader;
  // The old serial is kept, so the map key and the caller's pointer stay valid after the contents
  // are replaced.
  read->serial = database->serial;
  *database = std::move(*read);
  return eOk;
}

HostDatabase* acdbWorkingDatabase() { return CurrentDatabase(); }

ErrorStatus getBlockEntities(HostDatabase* database, HostStringView block, std::vector<AcDbObjectId>& entities) {
  entities.clear();
  std::vector<Object*> objects;
  if (!database) return eInvalidInput;
  // On eKeyNotFound the list is left empty.
  if (!BlockEntities(*database, HostToUtf8(block), objects)) return eKeyNotFound;
  for (const Object* object : objects) entities.push_back(IdOf(*database, *object));
  return eOk;
}

ErrorStatus getLayerRecords(HostDatabase* database, std::vector<AcDbObjectId>& layers) {
  layers.clear();
  if (!database) return eInvalidInput;
  for (const Object* record : TableRecords(*database, "LAYER"))
    if (!record->erased && record->Type() == "LAYER") layers.push_back(IdOf(*database, *record));
  return eOk;
}

ErrorStatus getName(const AcDbObjectId& layer, HostString& name) {
  const Object* record = LayerOf(layer, nullptr);
  if (!record) return eInvalidInput;
  name = HostFromUtf8(GroupText(record->groups, 2));
  return eOk;
}

ErrorStatus setName(const AcDbObjectId& layer, HostStringView name) {
  Database* database = nullptr;
  Object* record = LayerOf(layer, &database);
  const std::string text = HostToUtf8(name);
  if (!record || text.empty()) return eInvalidInput;
  const Object* holder = FindTableRecord(*database, "LAYER", text);
  // Renaming a record to its own name is allowed; only another record holding it refuses.
  if (holder && holder != record) return eDuplicateRecordName;
  RenameLayer(*database, *record, text);
  return eOk;
}

#if HOST_GEN >= 18
ErrorStatus saveAs(HostDatabase* database, HostStringView path, int version) {
  constexpr int kAC1015 = 23;
  // Any other version code is refused with eInvalidInput and nothing is written.
  return version == kAC1015 ? SaveAsAC1015(database, path) : eInvalidInput;
}
#else
ErrorStatus acdbSaveAs2000(HostDatabase* database, HostStringView path) { return SaveAsAC1015(database, path); }
#endif

ErrorStatus insert(HostDatabase* database, HostStringView blockName, HostDatabase* source) {
  const std::string name = HostToUtf8(blockName);
  // Inserting a database into itself, or under an empty name, is refused.
  if (!database || !source || database == source || name.empty()) return eInvalidInput;
  InsertAsBlock(*database, name, *source);
  return eOk;
}
