#include "platform/host/database/drawings.h"

#include <cmath>
#include <optional>

#include "platform/drawing/drawing_file.h"
#include "platform/host/database/entities.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/host_state.h"
#include "platform/host/output.h"
#include "platform/host/views/sysvars.h"

namespace db {
namespace {

Drawing& DrawingOf(Document* doc) {
  if (!doc->drawing) doc->drawing = std::make_unique<Drawing>();
  if (!doc->drawing->database) doc->drawing->database = NewDrawing();
  return *doc->drawing;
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

Object* ObjectOfAnyName(const AdsName& name, Database** database) {
  Database* db = CurrentDatabase();
  if (!db || name.id[0] != db->serial) db = LiveSideDatabase(name.id[0]);
  Object* object = db && name.id[1] != 0 ? FindObject(*db, static_cast<std::uint64_t>(name.id[1])) : nullptr;
  if (database) *database = db;
  return object;
}

bool LayerLocked(Database& db, const std::string& layer) {
  const Object* record = FindTableRecord(db, "LAYER", layer);
  return record && (GroupInt(record->groups, 70) & 4);
}

}  // namespace db

namespace {

// The drawing's header variables ($NAME and its value) become the document's
// values of the variables the host keeps per document.
void TakeHeaderVariables(Document& doc, db::Database& database) {
  db::Section* header = db::FindSection(database, "HEADER");
  if (!header) return;
  const db::GroupList& head = header->head;
  for (std::size_t i = 0; i + 1 < head.size(); ++i) {
    const auto name = head[i].AsText();
    if (head[i].code != 9 || !name || name->size() < 2 || name->front() != '$' || head[i + 1].code == 9) continue;
    ResBuf value;
    const db::Group& v = head[i + 1];
    if (const auto text = v.AsText()) {
      value.type = RTSTR;
      value.value.string = nullptr;
      SetString(&value, HostFromUtf8(*text));
    } else if (const auto real = v.AsReal()) {
      value.type = RTREAL;
      value.value.real = *real;
    } else if (const auto integer = v.AsInteger()) {
      value.type = RTLONG;
      value.value.longInt = *integer;
    } else if (const auto point = v.AsPoint()) {
      value.type = RT3DPOINT;
      value.value.point[0] = point->x;
      value.value.point[1] = point->y;
      value.value.point[2] = point->z;
    } else {
      continue;
    }
    HostTakeDrawingVariable(doc, HostFromUtf8(name->substr(1)), value);
    ReleaseValue(value);
  }
}

const db::Group* HeaderValue(db::Database& database, std::string_view name) {
  db::Section* header = db::FindSection(database, "HEADER");
  if (!header) return nullptr;
  for (std::size_t i = 0; i + 1 < header->head.size(); ++i)
    if (header->head[i].code == 9 && header->head[i].AsText() == name) return &header->head[i + 1];
  return nullptr;
}

// The drawing opens in the view it was saved in: the centre and height of its
// VPORT "*ACTIVE" record, else its $VIEWCTR and $VIEWSIZE. The centre is kept in
// world coordinates, as the stand-in keeps VIEWCTR.
void TakeSavedView(Document& doc, db::Database& database) {
  std::optional<db::Point3> centre;
  std::optional<double> height;
  if (const db::Object* active = db::FindTableRecord(database, "VPORT", "*ACTIVE")) {
    if (const db::Group* g = db::FindGroup(active->groups, 12)) centre = g->AsPoint();
    if (const db::Group* g = db::FindGroup(active->groups, 40)) height = g->AsReal();
  }
  if (!centre || !height) {
    const db::Group* c = HeaderValue(database, "$VIEWCTR");
    const db::Group* h = HeaderValue(database, "$VIEWSIZE");
    centre = c ? c->AsPoint() : std::nullopt;
    height = h ? h->AsReal() : std::nullopt;
  }
  if (centre && std::isfinite(centre->x) && std::isfinite(centre->y)) {
    ResBuf value;
    value.type = RT3DPOINT;
    value.value.point[0] = centre->x;
    value.value.point[1] = centre->y;
    HostSetDocumentVariable(doc, HostFromUtf8("VIEWCTR"), value);
  }
  if (height && std::isfinite(*height) && *height > 0) {
    ResBuf value;
    value.type = RTREAL;
    value.value.real = *height;
    HostSetDocumentVariable(doc, HostFromUtf8("VIEWSIZE"), value);
  }
}

}  // namespace

bool HostLoadDrawing(Document* doc, const std::string& nativePath) {
  std::string error;
  auto database = db::LoadDrawingFile(nativePath, error);
  if (!database) {
    HostPrintUtf8("\n无法读取图形文件 " + nativePath + ": " + error);
    return false;
  }
  TakeHeaderVariables(*doc, *database);
  TakeSavedView(*doc, *database);
  db::ReplaceDrawing(doc, std::move(database));
  return true;
}

bool HostSaveDrawing(const std::string& nativePath) {
  db::Database* database = db::CurrentDatabase();
  return database && db::SaveDrawingFile(*database, nativePath);
}
