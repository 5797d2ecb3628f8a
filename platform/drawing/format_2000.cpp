#include "platform/drawing/format_2000.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <map>
#include <vector>

#include "platform/drawing/drawing_file.h"
#include "platform/win/atomic_file.h"

namespace db {
namespace {

constexpr std::string_view kVersion = "AC1015";

template <typename Codes>
bool OneOf(int code, const Codes& codes) {
  return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}
bool OneOf(int code, std::initializer_list<int> codes) { return OneOf<std::initializer_list<int>>(code, codes); }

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

// An entity's groups after its common ones, as subclasses: the first takes what
// the second's codes leave.
struct Subclasses {
  std::string first, second;
  std::vector<int> secondCodes;
};

Subclasses PolylineClass(int flags) {
  if (flags & 64) return {"AcDbPolyFaceMesh", "", {}};
  if (flags & 16) return {"AcDbPolygonMesh", "", {}};
  if (flags & 8) return {"AcDb3dPolyline", "", {}};
  return {"AcDb2dPolyline", "", {}};
}

Subclasses VertexClass(int flags) {
  if ((flags & 128) && (flags & 64)) return {"AcDbVertex", "AcDbPolyFaceMeshVertex", {}};
  if (flags & 128) return {"AcDbVertex", "AcDbFaceRecord", {}};
  if (flags & 64) return {"AcDbVertex", "AcDbPolygonMeshVertex", {}};
  if (flags & 32) return {"AcDbVertex", "AcDb3dPolylineVertex", {}};
  return {"AcDbVertex", "AcDb2dVertex", {}};
}

Subclasses DimensionClass(int flags) {
  switch (flags & 7) {
    case 0: return {"AcDbDimension", "AcDbAlignedDimension", {13, 14, 50, 52}};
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
  if (type == "INSERT") return {"AcDbBlockReference", "", {}};
  if (type == "SOLID" || type == "TRACE") return {"AcDbTrace", "", {}};
  if (type == "3DFACE") return {"AcDbFace", "", {}};
  if (type == "POLYLINE") return PolylineClass(flags);
  if (type == "VERTEX") return VertexClass(flags);
  if (type == "VIEWPORT") return {"AcDbViewport", "", {}};
  if (type == "DIMENSION") return DimensionClass(flags);
  return {"", "", {}};
}

// Lays out a drawing of the older layout in the 2000 format. Objects keep their
// handles; what the format adds takes handles above them.
class Layout {
 public:
  explicit Layout(const Database& db) : db_(db), next_(db.nextHandle) {}

  GroupList Write() {
    modelRecord_ = next_++;
    paperRecord_ = next_++;
    rootDictionary_ = next_++;
    groupDictionary_ = next_++;
    layoutDictionary_ = next_++;
    modelLayout_ = next_++;
    paperLayout_ = next_++;
    for (const Object* block : Blocks()) AddBlockRecord(GroupText(block->groups, 2));
    // A block record the file names without a block of its own keeps its name,
    // with an empty block.
    for (const Object* record : Records("BLOCK_RECORD"))
      if (FindGroup(record->groups, 2) && AddBlockRecord(GroupText(record->groups, 2))) emptyBlocks_.push_back(GroupText(record->groups, 2));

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
    blockRecords_[UpperAscii(name)] = next_++;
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
    bool version = false;
    for (std::size_t i = 0; i + 1 < head.size(); ++i) {
      if (head[i].code != 9) continue;
      if (head[i].AsText() == "$ACADVER") {
        head[i + 1] = Group(1, kVersion);
        version = true;
      }
      if (head[i].AsText() == "$HANDSEED") head[i + 1] = HandleGroup(5, next_);
    }
    if (!version) head.insert(head.begin(), {Group(9, "$ACADVER"), Group(1, kVersion)});
    if (std::none_of(head.begin(), head.end(), [](const Group& g) { return g.code == 9 && g.AsText() == "$HANDSEED"; }))
      head.insert(head.end(), {Group(9, "$HANDSEED"), HandleGroup(5, next_)});
    out.insert(out.end(), head.begin(), head.end());
  }

  // The groups of an object past its type, without the handle and owner groups
  // this layout writes itself.
  static void AppendOwn(const GroupList& groups, GroupList& out, std::initializer_list<int> leave = {}) {
    for (std::size_t i = 1; i < groups.size(); ++i)
      if (!OneOf(groups[i].code, {5, 105, 330, 100}) && !OneOf(groups[i].code, leave)) out.push_back(groups[i]);
  }

  void WriteTables(GroupList& out) {
    for (const Table& table : kTables) {
      const std::vector<const Object*> records = Records(table.name);
      const std::uint64_t handle = next_++;
      OpenTable(out, table.name, handle, records.size());
      for (const Object* record : records) {
        out.emplace_back(0, table.name);
        out.push_back(HandleGroup(HandleCode(table.name), record->handle));
        OwnedBy(out, handle);
        out.emplace_back(100, "AcDbSymbolTableRecord");
        out.emplace_back(100, table.recordClass);
        AppendOwn(record->groups, out);
        out.insert(out.end(), record->xdata.begin(), record->xdata.end());
      }
      out.emplace_back(0, "ENDTAB");
    }
    const std::uint64_t handle = next_++;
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
    WriteBlockBegin(out, next_++, record, paper, "0", own);
    WriteBlockEnd(out, next_++, record, paper, "0");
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
        if (!skipping) WriteBlockEnd(out, object->handle, record, false, GroupText(object->groups, 8));
        skipping = false;
      } else if (!skipping) {
        WriteEntity(*object, record, out);
      }
    }
    for (const std::string& name : emptyBlocks_) WriteEmptyBlock(out, name, blockRecords_.at(UpperAscii(name)), false);
  }

  void WriteEntity(const Object& entity, std::uint64_t space, GroupList& out) {
    if (entity.erased) return;
    const std::string type = entity.Type();
    // Vertices take their kind from their own flags, which older files leave
    // out on the vertices of 3D polylines and meshes: the polyline's decide.
    GroupList groups = entity.groups;
    if (type == "POLYLINE") polylineFlags_ = GroupInt(groups, 70);
    if (type == "VERTEX" && !FindGroup(groups, 70)) {
      const int kind = polylineFlags_ & 8 ? 32 : polylineFlags_ & 16 ? 64 : 0;
      if (kind) groups.emplace_back(70, kind);
    }
    out.emplace_back(0, type);
    out.push_back(HandleGroup(5, entity.handle));
    OwnedBy(out, entity.owner ? entity.owner : space);
    out.emplace_back(100, "AcDbEntity");
    const Subclasses classes = ClassesOf(type, groups);
    constexpr int kCommon[] = {67, 8, 6, 62, 370, 48, 60};
    for (int code : kCommon)
      if (const Group* g = FindGroup(groups, code)) out.push_back(*g);
    if (!FindGroup(groups, 8)) out.emplace_back(8, "0");
    if (!classes.first.empty()) out.emplace_back(100, classes.first);
    for (std::size_t i = 1; i < groups.size(); ++i)
      if (!OneOf(groups[i].code, {5, 105, 330, 100}) && !OneOf(groups[i].code, kCommon) &&
          !OneOf(groups[i].code, classes.secondCodes))
        out.push_back(groups[i]);
    if (!classes.second.empty()) {
      out.emplace_back(100, classes.second);
      for (std::size_t i = 1; i < groups.size(); ++i)
        if (OneOf(groups[i].code, classes.secondCodes)) out.push_back(groups[i]);
    }
    out.insert(out.end(), entity.xdata.begin(), entity.xdata.end());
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
    out.emplace_back(10, Point3{});
    out.emplace_back(11, Point3{420, 297, 0});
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

// A drawing of the 2000 layout or later: relabelled, every object as it is.
GroupList Relabelled(const Database& db) {
  GroupList groups = GroupsFromDatabase(db);
  for (std::size_t i = 0; i + 1 < groups.size(); ++i)
    if (groups[i].code == 9 && groups[i].AsText() == "$ACADVER") groups[i + 1] = Group(1, kVersion);
  return groups;
}

}  // namespace

std::string WriteDrawingAC1015(const Database& db) {
  const bool laidOut = HeaderText(db, "$ACADVER", "AC1009") >= "AC1012";
  std::vector<dxf::Tag> tags;
  TagsFromGroups(laidOut ? Relabelled(db) : Layout(db).Write(),
                 FileTextOf(kVersion, HeaderText(db, "$DWGCODEPAGE", "")), tags);
  return dxf::WriteTags(tags);
}

bool SaveDrawingFileAC1015(const Database& db, const std::string& nativePath) {
  return win::WriteFileAtomic(nativePath, WriteDrawingAC1015(db));
}

}  // namespace db
