#include "platform/host/database/drawings.h"

#include <unordered_map>

#include "platform/host/database/drawing_file.h"
#include "platform/host/documents.h"
#include "platform/host/entities.h"
#include "platform/host/host_state.h"
#include "platform/host/output.h"

namespace db {
namespace {

// Keyed by the document's id, which the host never gives twice.
std::unordered_map<int, Drawing>& Drawings() {
  static auto* drawings = new std::unordered_map<int, Drawing>();
  return *drawings;
}

class DropDrawings : public DocManagerReactor {
 public:
  void documentToBeDestroyed(Document* doc) override { Drawings().erase(doc->id); }
};
DropDrawings dropDrawings;

Drawing& DrawingOf(Document* doc) {
  AddDocManagerReactor(&dropDrawings);
  Drawing& drawing = Drawings()[doc->id];
  if (!drawing.database) drawing.database = NewDrawing();
  return drawing;
}

}  // namespace

Drawing* CurrentDrawing() {
  Document* doc = curDoc();
  return doc ? &DrawingOf(doc) : nullptr;
}

Database* CurrentDatabase() {
  Drawing* drawing = CurrentDrawing();
  return drawing ? drawing->database.get() : nullptr;
}

void ReplaceDrawing(Document* doc, std::unique_ptr<Database> database) {
  Drawing& drawing = DrawingOf(doc);
  drawing = Drawing{};
  drawing.database = std::move(database);
}

AdsName NameOf(const Database& db, const Object& object) {
  AdsName name;
  name.id[0] = db.serial;
  name.id[1] = static_cast<std::int64_t>(object.handle);
  return name;
}

Object* ObjectOfName(const AdsName& name) {
  Database* db = CurrentDatabase();
  if (!db || name.id[0] != db->serial || name.id[1] == 0) return nullptr;
  return FindObject(*db, static_cast<std::uint64_t>(name.id[1]));
}

bool LayerLocked(Database& db, const std::string& layer) {
  const Object* record = FindTableRecord(db, "LAYER", layer);
  return record && (GroupInt(record->groups, 70) & 4);
}

}  // namespace db

bool HostLoadDrawing(Document* doc, const std::string& nativePath) {
  std::string error;
  auto database = db::LoadDrawingFile(nativePath, error);
  if (!database) {
    HostPrintUtf8("\n无法读取图形文件 " + nativePath + ": " + error);
    return false;
  }
  db::ReplaceDrawing(doc, std::move(database));
  return true;
}

bool HostSaveDrawing(const std::string& nativePath) {
  db::Database* database = db::CurrentDatabase();
  return database && db::SaveDrawingFile(*database, nativePath);
}
