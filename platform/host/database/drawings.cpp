/*
 * Keeps each document's drawing and database, making both on demand, and maps entity names to
 * objects by pairing a database serial with an object handle. HostLoadDrawing reads a file and
 * copies its header variables and saved view into the document's variables. Only then does it
 * install the new database, so a failed read leaves the old drawing in place. HostSaveDrawing
 * writes the current database to a file.
 */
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
  // Both levels are made lazily, so a document's drawing always has a database once reached
  // through here.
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
  // Resetting to a fresh Drawing also drops the old pending complex entities and table cursors.
  drawing = Drawing{};
  drawing.database = std::move(database);
}

AdsName NameOf(const Database& db, const Object& object) {
  AdsName name;
  // A name is {serial, handle}; ObjectOfName accepts it only while the serial matches the current
  // database.
  name.id[0] = db.serial;
  name.id[1] = static_cast<std::int64_t>(object.handle);
  return name;
}

Object* ObjectOfName(const AdsName& name) {
  Database* db = CurrentDatabase();
  // A handle of 0 is never looked up.
  if (!db || name.id[0] != db->serial || name.id[1] == 0) return nullptr;
  return FindObject(*db, static_cast<std::uint64_t>(name.id[1]));
}

Object* ObjectOfAnyName(const AdsName& name, Database** database) {
  Database* db = CurrentDatabase();
  // Any other serial is looked up among side databases; *database is written even when no object
  // is found, possibly as nullptr.
  if (!db || name.id[0] != db->serial) db = LiveSideDatabase(name.id[0]);
  Object* object = db && name.id[1] != 0 ? FindObject(*db, static_cast<std::uint64_t>(name.id[1])) : nullptr;
  if (database) *database = db;
  return object;
}

bool LayerLocked(Database& db, const std::string& layer) {
  const Object* record = FindTableRecord(db, "LAYER", layer);
  // Bit 4 of group 70 marks a locked layer; an unknown layer counts as unlocked.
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
  // The header holds pairs of a group 9 with $NAME followed by its value group; the i + 1 bound
  // guarantees the value exists.
  for (std::size_t i = 0; i + 1 < head.size(); ++i) {
    const auto name = head[i].AsText();
    // Skips entries that are not group 9, are shorter than two characters, lack the $, or are
    // directly followed by another name, which leaves them without a value.
    if (head[i].code != 9 || !name || name->size() < 2 || name->front() != '$' || head[i + 1].code == 9) continue;
    ResBuf value;
    const db::Group& v = head[i + 1];
    // The value kind is tried as text, real, integer and point, in that order; a group none of
    // these fits is skipped.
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
    // The $ is stripped, so $TEXTSIZE becomes TEXTSIZE.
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

bool Finite(const db::Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

void SetPoint(Document& doc, const char* name, const db::Point3& p) {
  ResBuf value;
  value.type = RT3DPOINT;
  value.value.point[0] = p.x;
  value.value.point[1] = p.y;
  value.value.point[2] = p.z;
  HostSetDocumentVariable(doc, HostFromUtf8(name), value);
}

void SetReal(Document& doc, const char* name, double real) {
  ResBuf value;
  value.type = RTREAL;
  value.value.real = real;
  HostSetDocumentVariable(doc, HostFromUtf8(name), value);
}

// A view as a drawing saves it: the centre in display coordinates of the view,
// which looks along the direction at the target, turned by the twist.
struct SavedView {
  std::optional<db::Point3> centre;
  std::optional<double> height;
  db::Point3 target{0, 0, 0};
  db::Point3 direction{0, 0, 1};
  double twist = 0;  // radians
};

// The VPORT "*ACTIVE" record's view: centre 12, height 40, target 17, direction
// 16 and twist 51 (degrees).
SavedView ActiveView(const db::Object& active) {
  SavedView view;
  const auto point = [&active](int code) {
    const db::Group* g = db::FindGroup(active.groups, code);
    return g ? g->AsPoint() : std::nullopt;
  };
  const auto real = [&active](int code) {
    const db::Group* g = db::FindGroup(active.groups, code);
    return g ? g->AsReal() : std::nullopt;
  };
  view.centre = point(12);
  view.height = real(40);
  // A non-finite target keeps {0,0,0}, and a zero or non-finite direction keeps {0,0,1}, since a
  // zero direction has no frame.
  if (const auto target = point(17); target && Finite(*target)) view.target = *target;
  if (const auto direction = point(16);
      direction && Finite(*direction) && (direction->x != 0 || direction->y != 0 || direction->z != 0))
    view.direction = *direction;
  // Group 51 holds degrees: 90 becomes π/2.
  if (const auto twist = real(51); twist && std::isfinite(*twist)) view.twist = *twist * M_PI / 180;
  return view;
}

// The drawing opens in the view it was saved in: that of its VPORT "*ACTIVE"
// record, else its $VIEWCTR and $VIEWSIZE looked at from above the origin. The
// centre is kept in world coordinates, as the stand-in keeps VIEWCTR.
void TakeSavedView(Document& doc, db::Database& database) {
  SavedView view;
  if (const db::Object* active = db::FindTableRecord(database, "VPORT", "*ACTIVE")) view = ActiveView(*active);
  // When the record lacks a centre or height, the header's values replace the whole view, so the
  // target, direction and twist return to their defaults even if the record had them.
  if (!view.centre || !view.height) {
    const db::Group* c = HeaderValue(database, "$VIEWCTR");
    const db::Group* h = HeaderValue(database, "$VIEWSIZE");
    view = SavedView{.centre = c ? c->AsPoint() : std::nullopt, .height = h ? h->AsReal() : std::nullopt};
  }
  SetPoint(doc, "TARGET", view.target);
  SetPoint(doc, "VIEWDIR", view.direction);
  SetReal(doc, "VIEWTWIST", view.twist);
  if (view.centre) {
    // The saved centre is in 2D display coordinates; z 0 puts it in the view plane through the
    // target. With default target, direction and twist, centre {5,7} gives VIEWCTR {5,7,0}.
    const double display[3] = {view.centre->x, view.centre->y, 0};
    const double target[3] = {view.target.x, view.target.y, view.target.z};
    const double direction[3] = {view.direction.x, view.direction.y, view.direction.z};
    double world[3];
    HostDisplayToWorld(display, target, direction, view.twist, world);
    if (const db::Point3 centre{world[0], world[1], world[2]}; Finite(centre)) SetPoint(doc, "VIEWCTR", centre);
  }
  // The height must be finite and positive; otherwise VIEWSIZE keeps its value.
  if (view.height && std::isfinite(*view.height) && *view.height > 0) SetReal(doc, "VIEWSIZE", *view.height);
}

}  // namespace

bool HostLoadDrawing(Document* doc, const std::string& nativePath) {
  std::string error;
  // On failure, error holds the reason, which is printed with the path, and the document is left
  // unchanged.
  auto database = db::LoadDrawingFile(nativePath, error);
  if (!database) {
    HostPrintUtf8("\n无法读取图形文件 " + nativePath + ": " + error);
    return false;
  }
  // The header and view are read before ReplaceDrawing because database is moved into the document
  // there.
  TakeHeaderVariables(*doc, *database);
  TakeSavedView(*doc, *database);
  db::ReplaceDrawing(doc, std::move(database));
  return true;
}

bool HostSaveDrawing(const std::string& nativePath) {
  db::Database* database = db::CurrentDatabase();
  // False with no current document or when writing fails.
  return database && db::SaveDrawingFile(*database, nativePath);
}
