#include "platform/drawing/format_2000.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/drawing/acis_data_section.h"
#include "platform/drawing/drawing_file.h"
#include "platform/win/atomic_file.h"

namespace db {
namespace {

constexpr std::string_view kVersion = "AC1015";

template <typename Value, typename Codes>
bool OneOf(const Value& value, const Codes& codes) {
  return std::find(std::begin(codes), std::end(codes), value) != std::end(codes);
}
bool OneOf(int code, std::initializer_list<int> codes) { return OneOf<int, std::initializer_list<int>>(code, codes); }


// The header as the 2000 layout writes it: its version first, once; the handle
// seed, when given, last, once. Its texts are 8-bit: a header that names no code
// page names the one they are written in, so that other readers read them so.
GroupList Header(const GroupList& head, std::optional<std::uint64_t> handleSeed) {
  GroupList out = {Group(9, "$ACADVER"), Group(1, kVersion)};
  bool leave = false;
  for (const Group& g : head) {
    if (g.code == 9) leave = g.AsText() == "$ACADVER" || (handleSeed && g.AsText() == "$HANDSEED");
    if (!leave) out.push_back(g);
  }
  NameCodePage(out);
  if (handleSeed) out.insert(out.end(), {Group(9, "$HANDSEED"), Group(5, HandleText(*handleSeed))});
  return out;
}

// The record subclass of each symbol table, in the order the format writes them.
struct Table {
  const char* name;
  const char* recordClass;
};
constexpr Table kTables[] = {
    {"VPORT", "AcDbViewportTableRecord"}, {"LTYPE", "AcDbLinetypeTableRecord"}, {"LAYER", "AcDbLayerTableRecord"},
    {"STYLE", "AcDbTextStyleTableRecord"}, {"VIEW", "AcDbViewTableRecord"},      {"UCS", "AcDbUCSTableRecord"},
    {"APPID", "AcDbRegAppTableRecord"},   {"DIMSTYLE", "AcDbDimStyleTableRecord"},
};

// Marks of a file's structure, table records and classes, never entities.
bool IsNoEntity(std::string_view type) {
  constexpr std::string_view kStructure[] = {"SECTION", "ENDSEC", "TABLE", "ENDTAB", "EOF", "BLOCK_RECORD", "CLASS"};
  return OneOf(type, kStructure) ||
         std::any_of(std::begin(kTables), std::end(kTables), [&](const Table& t) { return type == t.name; });
}

// An entity's groups after its common ones, as subclasses: the first takes what
// the second's codes leave. Some kinds add a marker without data of its own,
// before the first (lead) or after the second (trail).
struct Subclasses {
  std::string first, second;
  std::vector<int> secondCodes;
  std::string lead, trail;
};

Subclasses PolylineClass(int flags) {
  if (flags & 64) return {"AcDbPolyFaceMesh", "", {}};
  if (flags & 16) return {"AcDbPolygonMesh", "", {}};
  if (flags & 8) return {"AcDb3dPolyline", "", {}};
  return {"AcDb2dPolyline", "", {}};
}

// A vertex's data all belongs to its kind's subclass; AcDbVertex holds none,
// and a polyface mesh's face record, no vertex, has no AcDbVertex.
Subclasses VertexClass(int flags) {
  const char* kind = (flags & 128) && (flags & 64) ? "AcDbPolyFaceMeshVertex"
                     : flags & 128                 ? "AcDbFaceRecord"
                     : flags & 64                  ? "AcDbPolygonMeshVertex"
                     : flags & 32                  ? "AcDb3dPolylineVertex"
                                                   : "AcDb2dVertex";
  const bool faceRecord = (flags & 128) && !(flags & 64);
  return {kind, "", {}, faceRecord ? "" : "AcDbVertex", ""};
}

// The points (and the angle) a dimension's kind may use; an R12 file may hold
// those its kind does not, which the 2000 layout has no place for.
constexpr int kDimensionKindCodes[] = {13, 14, 15, 16, 50};

Subclasses DimensionClass(int flags) {
  switch (flags & 7) {
    case 0:
      return {"AcDbDimension", "AcDbAlignedDimension", {13, 14, 50, 52}, "", "AcDbRotatedDimension"};
    case 1: return {"AcDbDimension", "AcDbAlignedDimension", {13, 14, 50}};
    case 2: return {"AcDbDimension", "AcDb2LineAngularDimension", {13, 14, 15, 16}};
    case 3: return {"AcDbDimension", "AcDbDiametricDimension", {15, 40}};
    case 4: return {"AcDbDimension", "AcDbRadialDimension", {15, 40}};
    case 5: return {"AcDbDimension", "AcDb3PointAngularDimension", {13, 14, 15}};
    default: return {"AcDbDimension", "AcDbOrdinateDimension", {13, 14}};
  }
}

Subclasses ClassesOf(const std::string& type, const GroupList& groups) {
  const int flags = GroupInt(groups, 70);
  if (type == "LINE") return {"AcDbLine", "", {}};
  if (type == "POINT") return {"AcDbPoint", "", {}};
  if (type == "CIRCLE") return {"AcDbCircle", "", {}};
  if (type == "ARC") return {"AcDbCircle", "AcDbArc", {50, 51}};
  if (type == "TEXT") return {"AcDbText", "AcDbText", {73}};
  if (type == "ATTDEF") return {"AcDbText", "AcDbAttributeDefinition", {3, 2, 70, 73, 74}};
  if (type == "ATTRIB") return {"AcDbText", "AcDbAttribute", {2, 70, 73, 74}};
  if (type == "SHAPE") return {"AcDbShape", "", {}};
  if (type == "INSERT")
    return {
        GroupInt(groups, 70, 1) > 1 || GroupInt(groups, 71, 1) > 1 ? "AcDbMInsertBlock" : "AcDbBlockReference", "", {}};
  if (type == "SOLID" || type == "TRACE") return {"AcDbTrace", "", {}};
  if (type == "3DFACE") return {"AcDbFace", "", {}};
  if (type == "POLYLINE") return PolylineClass(flags);
  if (type == "VERTEX") return VertexClass(flags);
  if (type == "VIEWPORT") return {"AcDbViewport", "", {}};
  if (type == "DIMENSION") return DimensionClass(flags);
  return {"", "", {}};
}

// Lays out a drawing of the older layout in the 2000 format. Objects keep their
// handles; what the format adds takes free ones, as new objects would.
class Layout {
 public:
  explicit Layout(const Database& db) : db_(db), next_(db.nextHandle) {}

  GroupList Write() {
    modelRecord_ = NewHandle();
    paperRecord_ = NewHandle();
    rootDictionary_ = NewHandle();
    groupDictionary_ = NewHandle();
    layoutDictionary_ = NewHandle();
    modelLayout_ = NewHandle();
    paperLayout_ = NewHandle();
    for (const Object* block : Blocks()) AddBlockRecord(GroupText(block->groups, 2));
    // A block record the file names without a block of its own keeps its name,
    // with an empty block.
    for (const Object* record : Records("BLOCK_RECORD"))
      if (FindGroup(record->groups, 2) && AddBlockRecord(GroupText(record->groups, 2))) emptyBlocks_.push_back(GroupText(record->groups, 2));
    // So does a block of its own a dimension style names as its arrow.
    for (const Object* style : Records("DIMSTYLE"))
      for (const auto& [nameCode, recordCode] : kArrows)
        if (const std::string name = ArrowBlock(style->groups, nameCode); !name.empty() && AddBlockRecord(name))
          emptyBlocks_.push_back(name);

    GroupList tables, blocks, entities, objects;
    WriteTables(tables);
    WriteBlocks(blocks);
    for (const Object* entity : Section("ENTITIES")) {
      const bool paper = GroupInt(entity->groups, 67) == 1;
      WriteEntity(*entity, paper ? paperRecord_ : modelRecord_, entities);
    }
    WriteObjects(objects);

    GroupList out;
    Open(out, "HEADER");
    WriteHeader(out);
    Close(out);
    Open(out, "CLASSES");
    Close(out);
    for (auto [name, groups] : {std::pair{"TABLES", &tables}, {"BLOCKS", &blocks}, {"ENTITIES", &entities},
                                {"OBJECTS", &objects}}) {
      Open(out, name);
      out.insert(out.end(), groups->begin(), groups->end());
      Close(out);
    }
    return out;
  }

 private:
  static void Open(GroupList& out, const char* name) {
    out.emplace_back(0, "SECTION");
    out.emplace_back(2, name);
  }
  static void Close(GroupList& out) { out.emplace_back(0, "ENDSEC"); }
  static Group HandleGroup(int code, std::uint64_t handle) { return Group(code, HandleText(handle)); }

  std::uint64_t NewHandle() {
    const std::uint64_t handle = next_;
    next_ = FreeHandleFrom(db_, handle + 1);
    return handle;
  }

  static bool IsSpace(std::string_view name) {
    const std::string upper = UpperAscii(name);
    return upper == "*MODEL_SPACE" || upper == "*PAPER_SPACE" || upper == "$MODEL_SPACE" || upper == "$PAPER_SPACE";
  }

  const std::vector<Object*>& Section(std::string_view name) const {
    static const std::vector<Object*> none;
    for (const db::Section& s : db_.sections)
      if (s.name == name) return s.objects;
    return none;
  }

  // Gives a block other than the two spaces its record; false for a space or a
  // name that has one already.
  bool AddBlockRecord(const std::string& name) {
    if (IsSpace(name) || blockRecords_.count(UpperAscii(name))) return false;
    blockRecords_[UpperAscii(name)] = NewHandle();
    blockNames_.push_back(name);
    return true;
  }

  std::vector<const Object*> Records(std::string_view table) const {
    std::vector<const Object*> records;
    for (const Object* o : Section("TABLES"))
      if (!o->erased && o->Type() == table) records.push_back(o);
    return records;
  }

  std::vector<const Object*> Blocks() const {
    std::vector<const Object*> blocks;
    for (const Object* object : Section("BLOCKS"))
      if (!object->erased && object->Type() == "BLOCK") blocks.push_back(object);
    return blocks;
  }

  void WriteHeader(GroupList& out) const {
    GroupList head;
    for (const db::Section& s : db_.sections)
      if (s.name == "HEADER") head = s.head;
    // An older header holds no pointers; one in a damaged file names nothing here.
    std::erase_if(head, [](const Group& g) { return KindOf(g.code) == Kind::Handle; });
    head = Header(head, next_);
    out.insert(out.end(), head.begin(), head.end());
  }

  const Object* FindRecord(std::string_view table, const std::string& name) const {
    for (const Object* record : Records(table))
      if (SameNameNoCase(GroupText(record->groups, 2), name)) return record;
    return nullptr;
  }

  // The arrow blocks of a dimension style (DIMBLK, DIMBLK1, DIMBLK2): named in
  // groups 5, 6 and 7 before R13, the 2000 layout points at their block records.
  static constexpr std::pair<int, int> kArrows[] = {{5, 342}, {6, 343}, {7, 344}};

  // The host's own arrows, named without the underscore their blocks carry.
  static constexpr std::string_view kHostArrows[] = {
      "DOT",         "DOTSMALL",    "DOTBLANK",   "ORIGIN",   "ORIGIN2", "OPEN",      "OPEN90",
      "OPEN30",      "CLOSED",      "SMALL",      "NONE",     "OBLIQUE", "BOXFILLED", "BOXBLANK",
      "CLOSEDBLANK", "DATUMFILLED", "DATUMBLANK", "INTEGRAL", "ARCHTICK"};

  // The block an arrow is drawn with, empty for the default arrow: named "" or
  // ".", or one of the host's own whose block ("_ARCHTICK") the drawing lacks.
  // Such a block is not made here, so the arrow falls back to the default.
  std::string ArrowBlock(const GroupList& style, int code) const {
    const std::string name = GroupText(style, code);
    if (name == ".") return "";
    const std::string bare = UpperAscii(name.starts_with('_') ? std::string_view(name).substr(1) : name);
    if (!OneOf(std::string_view(bare), kHostArrows)) return name;
    const std::string block = "_" + bare;
    return blockRecords_.count(block) ? block : "";
  }

  void WriteArrows(const GroupList& style, GroupList& out) const {
    for (const auto& [nameCode, recordCode] : kArrows) {
      const std::string block = ArrowBlock(style, nameCode);
      const auto record = blockRecords_.find(UpperAscii(block));
      if (!block.empty() && record != blockRecords_.end()) out.push_back(HandleGroup(recordCode, record->second));
    }
  }

  // The groups of an object of the older layout that are written as they are:
  // handles, subclass markers and pointers are the 2000 layout's own, written
  // apart; an older file's pointer names nothing here.
  static GroupList Own(const GroupList& groups) {
    GroupList own(groups.begin() + (groups.empty() ? 0 : 1), groups.end());
    std::erase_if(own, [](const Group& g) { return OneOf(g.code, {5, 105, 100}) || KindOf(g.code) == Kind::Handle; });
    return own;
  }

  // The groups of an object past its type, without the ones this layout writes itself.
  static void AppendOwn(const GroupList& groups, GroupList& out, std::initializer_list<int> leave = {}) {
    for (const Group& g : Own(groups))
      if (!OneOf(g.code, leave)) out.push_back(g);
  }

  void WriteTables(GroupList& out) {
    for (const Table& table : kTables) {
      const std::vector<const Object*> records = Records(table.name);
      const std::uint64_t handle = NewHandle();
      OpenTable(out, table.name, handle, records.size());
      for (const Object* record : records) {
        out.emplace_back(0, table.name);
        out.push_back(HandleGroup(HandleCode(table.name), record->handle));
        OwnedBy(out, handle);
        out.emplace_back(100, "AcDbSymbolTableRecord");
        out.emplace_back(100, table.recordClass);
        if (std::string_view(table.name) == "DIMSTYLE") {
          AppendOwn(record->groups, out, {6, 7});
          WriteArrows(record->groups, out);
        } else {
          AppendOwn(record->groups, out);
        }
        out.insert(out.end(), record->xdata.begin(), record->xdata.end());
      }
      out.emplace_back(0, "ENDTAB");
    }
    const std::uint64_t handle = NewHandle();
    OpenTable(out, "BLOCK_RECORD", handle, blockRecords_.size() + 2);
    WriteBlockRecord(out, "*Model_Space", modelRecord_, handle, modelLayout_);
    WriteBlockRecord(out, "*Paper_Space", paperRecord_, handle, paperLayout_);
    for (const std::string& name : blockNames_) WriteBlockRecord(out, name, blockRecords_.at(UpperAscii(name)), handle, 0);
    out.emplace_back(0, "ENDTAB");
  }

  static void OwnedBy(GroupList& out, std::uint64_t owner) { out.push_back(HandleGroup(330, owner)); }

  static void OpenTable(GroupList& out, const char* name, std::uint64_t handle, std::size_t count) {
    out.emplace_back(0, "TABLE");
    out.emplace_back(2, name);
    out.push_back(HandleGroup(5, handle));
    OwnedBy(out, 0);
    out.emplace_back(100, "AcDbSymbolTable");
    out.emplace_back(70, static_cast<std::int32_t>(count));
  }

  static void WriteBlockRecord(GroupList& out, std::string_view name, std::uint64_t handle, std::uint64_t table,
                               std::uint64_t layout) {
    out.emplace_back(0, "BLOCK_RECORD");
    out.push_back(HandleGroup(5, handle));
    OwnedBy(out, table);
    out.emplace_back(100, "AcDbSymbolTableRecord");
    out.emplace_back(100, "AcDbBlockTableRecord");
    out.emplace_back(2, name);
    out.push_back(HandleGroup(340, layout));
  }

  // The BLOCK or ENDBLK that opens or closes a block, up to its own subclass.
  static void WriteBlockMark(GroupList& out, const char* type, const char* subclass, std::uint64_t handle,
                             std::uint64_t record, bool paper, const std::string& layer) {
    out.emplace_back(0, type);
    out.push_back(HandleGroup(5, handle));
    OwnedBy(out, record);
    out.emplace_back(100, "AcDbEntity");
    if (paper) out.emplace_back(67, 1);
    out.emplace_back(8, layer.empty() ? "0" : layer);
    out.emplace_back(100, subclass);
  }

  static void WriteBlockBegin(GroupList& out, std::uint64_t handle, std::uint64_t record, bool paper,
                              const std::string& layer, const GroupList& own) {
    WriteBlockMark(out, "BLOCK", "AcDbBlockBegin", handle, record, paper, layer);
    AppendOwn(own, out, {8, 67});
  }

  static void WriteBlockEnd(GroupList& out, std::uint64_t handle, std::uint64_t record, bool paper,
                            const std::string& layer) {
    WriteBlockMark(out, "ENDBLK", "AcDbBlockEnd", handle, record, paper, layer);
  }

  void WriteEmptyBlock(GroupList& out, const std::string& name, std::uint64_t record, bool paper) {
    const GroupList own = {Group(0, "BLOCK"), Group(2, name), Group(70, 0), Group(10, Point3{}), Group(3, name),
                           Group(1, "")};
    WriteBlockBegin(out, NewHandle(), record, paper, "0", own);
    WriteBlockEnd(out, NewHandle(), record, paper, "0");
  }

  void WriteBlocks(GroupList& out) {
    WriteEmptyBlock(out, "*Model_Space", modelRecord_, false);
    WriteEmptyBlock(out, "*Paper_Space", paperRecord_, true);
    std::uint64_t record = 0;
    bool skipping = false;
    for (const Object* object : Section("BLOCKS")) {
      if (object->erased) continue;
      const std::string type = object->Type();
      if (type == "BLOCK") {
        const std::string name = GroupText(object->groups, 2);
        skipping = IsSpace(name);
        if (skipping) continue;
        record = blockRecords_.at(UpperAscii(name));
        WriteBlockBegin(out, object->handle, record, false, GroupText(object->groups, 8), object->groups);
      } else if (type == "ENDBLK") {
        if (!skipping && record) WriteBlockEnd(out, object->handle, record, false, GroupText(object->groups, 8));
        skipping = false;
        record = 0;
      } else if (!skipping) {
        WriteEntity(*object, record, out);
      }
    }
    for (const std::string& name : emptyBlocks_) WriteEmptyBlock(out, name, blockRecords_.at(UpperAscii(name)), false);
  }

  void WriteEntity(const Object& entity, std::uint64_t space, GroupList& out) {
    const std::string type = entity.Type();
    // A damaged file may hold table or section marks or table records among its
    // entities: they are no entities and are left out.
    if (entity.erased || IsNoEntity(type) || space == 0) return;
    // Vertices take their kind from their own flags, which older files leave
    // out on the vertices of 3D polylines and meshes: the polyline's decide.
    GroupList groups = Own(entity.groups);
    if (type == "POLYLINE") polylineFlags_ = GroupInt(groups, 70);
    if (type == "VERTEX" && !FindGroup(groups, 70)) {
      const int kind = polylineFlags_ & 8 ? 32 : polylineFlags_ & 16 ? 64 : 0;
      if (kind) groups.emplace_back(70, kind);
    }
    GroupList xdata = entity.xdata;
    if (type == "VIEWPORT") ViewFromExtendedData(groups, xdata);
    out.emplace_back(0, type);
    out.push_back(HandleGroup(5, entity.handle));
    OwnedBy(out, entity.owner ? entity.owner : space);
    out.emplace_back(100, "AcDbEntity");
    const Subclasses classes = ClassesOf(type, groups);
    constexpr int kCommon[] = {67, 8, 6, 62, 370, 48, 60};
    for (int code : kCommon)
      if (const Group* g = FindGroup(groups, code)) out.push_back(*g);
    if (!FindGroup(groups, 8)) out.emplace_back(8, "0");
    if (!classes.lead.empty()) out.emplace_back(100, classes.lead);
    if (!classes.first.empty()) out.emplace_back(100, classes.first);
    const bool dimension = type == "DIMENSION";
    for (const Group& g : groups)
      if (!OneOf(g.code, kCommon) && !OneOf(g.code, classes.secondCodes) &&
          !(dimension && OneOf(g.code, kDimensionKindCodes)))
        out.push_back(g);
    if (!classes.second.empty()) {
      out.emplace_back(100, classes.second);
      for (const Group& g : groups)
        if (OneOf(g.code, classes.secondCodes)) out.push_back(g);
    }
    if (!classes.trail.empty()) out.emplace_back(100, classes.trail);
    out.insert(out.end(), xdata.begin(), xdata.end());
  }

  // An R12 paper-space viewport keeps its view in the extended data of ACAD
  // ("MVIEW"); the 2000 layout keeps it in the viewport's own groups.
  void ViewFromExtendedData(GroupList& groups, GroupList& xdata) const {
    auto app = xdata.begin();
    while (app != xdata.end() && !(app->code == 1001 && app->AsText() == "ACAD")) ++app;
    if (app == xdata.end()) return;
    const auto end = std::find_if(app + 1, xdata.end(), [](const Group& g) { return g.code == 1001; });
    if (end - app < 4 || app[1].AsText() != "MVIEW" || app[2].AsText() != "{") return;
    // The values after the version, in their order: the target and the direction,
    // then twist, height, centre x and y, lens, front and back clip, view mode,
    // circle zoom, fast zoom, UCS icon, snap, grid, snap style, isometric plane,
    // snap angle, snap base x and y, snap spacing x and y, grid spacing x and y,
    // hidden in plot, and the frozen layers in braces.
    const GroupList view(app + 4, end);
    if (view.size() < 25) return;
    const auto real = [&](std::size_t i) { return view[i].AsReal().value_or(0); };
    const auto integer = [&](std::size_t i) { return view[i].AsInteger().value_or(0); };
    const auto point = [&](std::size_t i) { return view[i].AsPoint().value_or(Point3{}); };
    SetGroup(groups, Group(12, Point3{real(4), real(5), 0}, 2));
    SetGroup(groups, Group(13, Point3{real(18), real(19), 0}, 2));
    SetGroup(groups, Group(14, Point3{real(20), real(21), 0}, 2));
    SetGroup(groups, Group(15, Point3{real(22), real(23), 0}, 2));
    SetGroup(groups, Group(16, point(1)));
    SetGroup(groups, Group(17, point(0)));
    SetGroup(groups, Group(42, real(6)));
    SetGroup(groups, Group(43, real(7)));
    SetGroup(groups, Group(44, real(8)));
    SetGroup(groups, Group(45, real(3)));
    SetGroup(groups, Group(50, real(17)));
    SetGroup(groups, Group(51, real(2)));
    SetGroup(groups, Group(72, integer(10)));
    for (std::size_t i = 26; i < view.size() && view[i].code == 1003; ++i)
      if (const Object* layer = FindRecord("LAYER", std::string(view[i].AsText().value_or(""))))
        groups.push_back(HandleGroup(331, layer->handle));
    const int isometricPlane = integer(16) == 1 ? 4096 : integer(16) == 2 ? 8192 : 0;
    SetGroup(groups,
             Group(90, (integer(9) & 31) | (integer(11) ? 128 : 0) | (integer(13) ? 256 : 0) | (integer(14) ? 512 : 0) |
                           (integer(15) ? 1024 : 0) | (integer(24) ? 2048 : 0) | isometricPlane));
    SetGroup(groups, Group(74, integer(12)));
    xdata.erase(app, end);
  }

  void WriteDictionary(GroupList& out, std::uint64_t handle, std::uint64_t owner,
                       std::initializer_list<std::pair<const char*, std::uint64_t>> entries) {
    out.emplace_back(0, "DICTIONARY");
    out.push_back(HandleGroup(5, handle));
    OwnedBy(out, owner);
    out.emplace_back(100, "AcDbDictionary");
    out.emplace_back(281, 1);
    for (const auto& [name, value] : entries) {
      out.emplace_back(3, name);
      out.push_back(HandleGroup(350, value));
    }
  }

  static void WriteLayout(GroupList& out, std::uint64_t handle, std::uint64_t owner, const char* name, int order,
                          std::uint64_t record) {
    out.emplace_back(0, "LAYOUT");
    out.push_back(HandleGroup(5, handle));
    OwnedBy(out, owner);
    out.emplace_back(100, "AcDbPlotSettings");
    out.emplace_back(1, "");
    out.emplace_back(4, "");
    out.emplace_back(6, "");
    out.emplace_back(40, 0.0);
    out.emplace_back(41, 0.0);
    out.emplace_back(42, 0.0);
    out.emplace_back(43, 0.0);
    out.emplace_back(44, 0.0);
    out.emplace_back(45, 0.0);
    out.emplace_back(46, 0.0);
    out.emplace_back(47, 0.0);
    out.emplace_back(48, 0.0);
    out.emplace_back(49, 0.0);
    out.emplace_back(140, 0.0);
    out.emplace_back(141, 0.0);
    out.emplace_back(142, 1.0);
    out.emplace_back(143, 1.0);
    out.emplace_back(70, 688);
    out.emplace_back(72, 0);
    out.emplace_back(73, 0);
    out.emplace_back(74, 5);
    out.emplace_back(7, "");
    out.emplace_back(75, 16);
    out.emplace_back(147, 1.0);
    out.emplace_back(148, 0.0);
    out.emplace_back(149, 0.0);
    out.emplace_back(100, "AcDbLayout");
    out.emplace_back(1, name);
    out.emplace_back(70, 1);
    out.emplace_back(71, order);
    out.emplace_back(10, Point3{}, 2);
    out.emplace_back(11, Point3{420, 297, 0}, 2);
    out.emplace_back(12, Point3{});
    out.emplace_back(14, Point3{});
    out.emplace_back(15, Point3{});
    out.emplace_back(146, 0.0);
    out.emplace_back(13, Point3{});
    out.emplace_back(16, Point3{1, 0, 0});
    out.emplace_back(17, Point3{0, 1, 0});
    out.emplace_back(76, 0);
    out.push_back(HandleGroup(330, record));
  }

  void WriteObjects(GroupList& out) {
    WriteDictionary(out, rootDictionary_, 0, {{"ACAD_GROUP", groupDictionary_}, {"ACAD_LAYOUT", layoutDictionary_}});
    WriteDictionary(out, groupDictionary_, rootDictionary_, {});
    WriteDictionary(out, layoutDictionary_, rootDictionary_, {{"Layout1", paperLayout_}, {"Model", modelLayout_}});
    WriteLayout(out, modelLayout_, layoutDictionary_, "Model", 0, modelRecord_);
    WriteLayout(out, paperLayout_, layoutDictionary_, "Layout1", 1, paperRecord_);
  }

  const Database& db_;
  std::uint64_t next_;
  std::uint64_t modelRecord_ = 0, paperRecord_ = 0, rootDictionary_ = 0, groupDictionary_ = 0,
                layoutDictionary_ = 0, modelLayout_ = 0, paperLayout_ = 0;
  std::map<std::string, std::uint64_t> blockRecords_;  // by upper-case name
  std::vector<std::string> blockNames_;                // in the order of their records
  std::vector<std::string> emptyBlocks_;
  int polylineFlags_ = 0;
};

// A drawing of the 2000 layout or later: relabelled, every object as it is, but
// for the ACIS data a later layout keeps apart, which goes back into its entities.
std::optional<GroupList> Relabelled(const Database& db) {
  std::deque<Object> made;
  std::optional<std::vector<Section>> sections = SectionsWithAcisText(db, made);
  if (!sections) return std::nullopt;
  Database relabelled;
  relabelled.sections = std::move(*sections);
  relabelled.nextHandle = db.nextHandle;
  return GroupsWithHeader(relabelled, [](GroupList& head) { head = Header(head, std::nullopt); });
}

}  // namespace

std::string WriteDrawingAC1015(const Database& db) {
  const std::string version = HeaderText(db, "$ACADVER", "AC1009");
  std::optional<GroupList> groups = version >= "AC1012" ? Relabelled(db) : Layout(db).Write();
  if (!groups) return "";
  // The 2000 layout's texts are 8-bit, a UTF-8 drawing's are not.
  if (FileTextOf(version, "").codePage.empty()) EscapeUtf8FilesOwnKeptBlock(*groups);
  std::vector<dxf::Tag> tags;
  TagsFromGroups(*groups, FileTextOfGroups(*groups), tags);
  return dxf::WriteTags(tags);
}

bool SaveDrawingFileAC1015(const Database& db, const std::string& nativePath) {
  const std::string written = WriteDrawingAC1015(db);
  return !written.empty() && win::WriteFileAtomic(nativePath, written);
}

}  // namespace db
