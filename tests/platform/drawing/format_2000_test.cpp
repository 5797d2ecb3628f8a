#include "platform/drawing/format_2000.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/drawing/acis_text.h"
#include "platform/drawing/drawing_file.h"
#include "platform/drawing/dxf_tags.h"

namespace {

// An R12 drawing with the given tables and entities, written in the 2000 layout
// and read back as groups.
db::GroupList Written(const std::string& tables, const std::string& entities, const std::string& header = "",
                      const std::string& blocks = "") {
  const std::string r12 = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n" + header + "0\nENDSEC\n" +
                          "0\nSECTION\n2\nTABLES\n" + tables + "0\nENDSEC\n" + "0\nSECTION\n2\nBLOCKS\n" + blocks +
                          "0\nENDSEC\n" + "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
  std::string error;
  const auto drawing = db::ReadDrawing(r12, error);
  EXPECT_TRUE(drawing) << error;
  if (!drawing) return {};
  const dxf::TagReadResult tags = dxf::ReadTags(db::WriteDrawingAC1015(*drawing));
  return db::GroupsFromTags(tags.tags, db::FileText::Utf8).groups;
}

// Each subclass marker of the objects of a type, in order, with the codes of the
// groups under it.
using Classes = std::vector<std::pair<std::string, std::vector<int>>>;
std::vector<Classes> ClassesOf(const db::GroupList& groups, std::string_view type) {
  std::vector<Classes> objects;
  bool in = false;
  for (const db::Group& g : groups) {
    if (g.code == 0) {
      in = g.AsText() == type;
      if (in) objects.emplace_back();
    } else if (in && g.code == 100) {
      objects.back().emplace_back(std::string(*g.AsText()), std::vector<int>{});
    } else if (in && !objects.back().empty()) {
      objects.back().back().second.push_back(g.code);
    }
  }
  return objects;
}

std::vector<int> Codes(const Classes& classes, std::string_view marker) {
  for (const auto& [name, codes] : classes)
    if (name == marker) return codes;
  return {-1};
}

// Each kind's data lies under its own subclass marker: a vertex's under its
// kind's, not AcDbVertex, and a face record has no AcDbVertex; a linear
// dimension ends with AcDbRotatedDimension, without the points its kind has no
// use for; a multiple insert's counts and spacing under AcDbMInsertBlock.
TEST(Format2000, EachKindsDataLiesUnderItsOwnMarker) {
  const std::string vertex = "0\nVERTEX\n8\n0\n10\n1\n20\n2\n30\n0\n42\n0.5\n";
  const db::GroupList groups = Written(
      "",
      "0\nPOLYLINE\n8\n0\n66\n1\n70\n0\n" + vertex + "0\nSEQEND\n8\n0\n0\nPOLYLINE\n8\n0\n66\n1\n70\n8\n" + vertex +
          "0\nSEQEND\n8\n0\n0\nPOLYLINE\n8\n0\n66\n1\n70\n64\n71\n1\n72\n1\n" +
          "0\nVERTEX\n8\n0\n10\n0\n20\n0\n30\n0\n70\n192\n0\nVERTEX\n8\n0\n10\n0\n20\n0\n30\n0\n70\n128\n71\n1\n"
          "0\nSEQEND\n8\n0\n"
          "0\nDIMENSION\n8\n0\n2\n*D1\n10\n0\n20\n0\n30\n0\n70\n0\n13\n1\n23\n0\n33\n0\n14\n2\n24\n0\n34\n0\n50\n30\n"
          "15\n3\n25\n0\n35\n0\n16\n4\n26\n0\n36\n0\n"
          "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n30\n0\n70\n2\n71\n3\n44\n4\n45\n5\n0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0"
          "\n30\n0\n");
  const std::vector<Classes> vertices = ClassesOf(groups, "VERTEX");
  ASSERT_EQ(vertices.size(), 4u);
  const std::pair<const char*, std::vector<int>> kinds[] = {{"AcDb2dVertex", {10, 42}},
                                                            {"AcDb3dPolylineVertex", {10, 42, 70}},
                                                            {"AcDbPolyFaceMeshVertex", {10, 70}},
                                                            {"AcDbFaceRecord", {10, 70, 71}}};
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    SCOPED_TRACE(kinds[i].first);
    const bool faceRecord = i == 3;
    EXPECT_EQ(Codes(vertices[i], "AcDbVertex"), faceRecord ? std::vector<int>{-1} : std::vector<int>{});
    EXPECT_EQ(Codes(vertices[i], kinds[i].first), kinds[i].second);
  }
  const std::vector<Classes> dimensions = ClassesOf(groups, "DIMENSION");
  ASSERT_EQ(dimensions.size(), 1u);
  EXPECT_EQ(dimensions[0].back(), (std::pair<std::string, std::vector<int>>{"AcDbRotatedDimension", {}}));
  EXPECT_EQ(Codes(dimensions[0], "AcDbAlignedDimension"), (std::vector<int>{13, 14, 50}));
  EXPECT_EQ(Codes(dimensions[0], "AcDbDimension"), (std::vector<int>{2, 10, 70}));
  const std::vector<Classes> inserts = ClassesOf(groups, "INSERT");
  ASSERT_EQ(inserts.size(), 2u);
  EXPECT_EQ(Codes(inserts[0], "AcDbMInsertBlock"), (std::vector<int>{2, 10, 70, 71, 44, 45}));
  EXPECT_EQ(Codes(inserts[1], "AcDbBlockReference"), (std::vector<int>{2, 10}));
}

// The group holding the handle, and the name of the record it points at.
std::string RecordName(const db::GroupList& groups, const db::Group* pointer) {
  if (!pointer || !pointer->AsHandle()) return "";
  for (std::size_t i = 0; i + 1 < groups.size(); ++i)
    if (groups[i].code == 0 && groups[i].AsText() == "BLOCK_RECORD" && groups[i + 1].code == 5 &&
        groups[i + 1].AsText() == db::HandleText(pointer->AsHandle()->value))
      for (std::size_t k = i + 2; k < groups.size() && groups[k].code != 0; ++k)
        if (groups[k].code == 2) return std::string(*groups[k].AsText());
  return "";
}

// A dimension style's arrow blocks, named in groups 5 to 7 before R13, point at
// their block records. The host's own arrows are named without the underscore
// their blocks carry and point at those blocks; one the drawing has no block
// for, and the default arrow ("" or "."), point at nothing, not at a nameless
// block. A block of the drawing's own without a definition gets an empty one.
TEST(Format2000, DimensionStylesKeepTheirArrowBlocks) {
  const db::GroupList groups = Written(
      "0\nTABLE\n2\nDIMSTYLE\n70\n3\n"
      "0\nDIMSTYLE\n2\nARCH\n70\n0\n3\n\n4\n\n5\nArchTick\n6\nDOT\n7\nMINE\n"
      "0\nDIMSTYLE\n2\nUNDERSCORED\n70\n0\n5\n_archtick\n6\n.\n"
      "0\nDIMSTYLE\n2\nSTANDARD\n70\n0\n5\n\n6\n\n7\n\n0\nENDTAB\n",
      "", "",
      "0\nBLOCK\n8\n0\n2\n_ARCHTICK\n70\n0\n10\n0\n20\n0\n30\n0\n0\nENDBLK\n8\n0\n"
      "0\nBLOCK\n8\n0\n2\n\n70\n0\n10\n0\n20\n0\n30\n0\n0\nENDBLK\n8\n0\n");
  struct Case {
    const char* style;
    std::string arrows[3];  // the block names 342, 343 and 344 point at, "-" for none
  };
  for (const Case& c : {Case{"ARCH", {"_ARCHTICK", "-", "MINE"}}, Case{"UNDERSCORED", {"_ARCHTICK", "-", "-"}},
                        Case{"STANDARD", {"-", "-", "-"}}}) {
    SCOPED_TRACE(c.style);
    auto style = std::find_if(groups.begin(), groups.end(),
                              [&](const db::Group& g) { return g.code == 2 && g.AsText() == c.style; });
    ASSERT_NE(style, groups.end());
    const auto end = std::find_if(style + 1, groups.end(), [](const db::Group& g) { return g.code == 0; });
    const db::GroupList own(style, end);
    for (int code : {5, 6, 7}) EXPECT_FALSE(db::FindGroup(own, code)) << code;
    for (int i = 0; i < 3; ++i) {
      const db::Group* pointer = db::FindGroup(own, 342 + i);
      EXPECT_EQ(pointer ? RecordName(groups, pointer) : "-", c.arrows[i]) << 342 + i;
    }
  }
  // The two spaces, the drawing's two blocks and the empty one made for MINE.
  EXPECT_EQ(ClassesOf(groups, "BLOCK").size(), 5u);
}

// An R12 paper-space viewport's view, kept in its extended data, goes into the
// viewport's own groups; the layers it freezes become pointers to their records.
TEST(Format2000, AViewportKeepsItsViewInItsOwnGroups) {
  const std::string xdata =
      "1001\nACAD\n1000\nMVIEW\n1002\n{\n1070\n16\n1010\n1\n1020\n2\n1030\n3\n1010\n0\n1020\n0\n1030\n1\n"
      "1040\n15\n1040\n40\n1040\n12\n1040\n13\n1040\n50\n1040\n0\n1040\n0\n1070\n0\n1070\n500\n1070\n1\n1070\n3\n"
      "1070\n1\n1070\n1\n1070\n0\n1070\n0\n1040\n0\n1040\n0\n1040\n0\n1040\n2\n1040\n2\n1040\n5\n1040\n5\n1070\n0\n"
      "1002\n{\n1003\nWALLS\n1002\n}\n1002\n}\n";
  const db::GroupList groups =
      Written("0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nWALLS\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nENDTAB\n",
              "0\nVIEWPORT\n8\n0\n67\n1\n10\n100\n20\n100\n30\n0\n40\n80\n41\n60\n68\n1\n69\n2\n" + xdata);
  auto at = std::find_if(groups.begin(), groups.end(),
                         [](const db::Group& g) { return g.code == 0 && g.AsText() == "VIEWPORT"; });
  ASSERT_NE(at, groups.end());
  const db::GroupList own(at, std::find_if(at + 1, groups.end(), [](const db::Group& g) { return g.code == 0; }));
  EXPECT_FALSE(db::FindGroup(own, 1001));
  EXPECT_EQ(db::FindGroup(own, 12)->AsPoint(), (db::Point3{12, 13, 0}));
  EXPECT_EQ(db::FindGroup(own, 17)->AsPoint(), (db::Point3{1, 2, 3}));
  EXPECT_EQ(db::FindGroup(own, 45)->AsReal(), 40);
  EXPECT_EQ(db::FindGroup(own, 51)->AsReal(), 15);
  EXPECT_EQ(db::FindGroup(own, 72)->AsInteger(), 500);
  EXPECT_EQ(db::FindGroup(own, 74)->AsInteger(), 3);
  EXPECT_EQ(db::FindGroup(own, 90)->AsInteger(), 128 | 256 | 512);
  EXPECT_EQ(db::FindGroup(own, 15)->AsPoint(), (db::Point3{5, 5, 0}));
  ASSERT_TRUE(db::FindGroup(own, 331));
  bool layer = false;
  for (std::size_t i = 0; i + 1 < groups.size(); ++i)
    layer = layer || (groups[i].code == 0 && groups[i].AsText() == "LAYER" &&
                      groups[i + 1].AsText() == db::HandleText(db::FindGroup(own, 331)->AsHandle()->value));
  EXPECT_TRUE(layer);
}

// Damaged input: table marks and records among the entities are no entities, and a version
// without a value beside a second one leaves one version, the 2000 layout's.
TEST(Format2000, DamagedInputWritesNoStrayObjectsAndOneVersion) {
  const db::GroupList groups =
      Written("", "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nX\n70\n0\n0\nENDTAB\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n",
              "9\n$ACADVER\n9\n$ACADVER\n1\nAC1009\n9\n$STRAY\n330\n2B\n");
  int versions = 0;
  for (std::size_t i = 0; i + 1 < groups.size(); ++i)
    if (groups[i].code == 9 && groups[i].AsText() == "$ACADVER") {
      ++versions;
      EXPECT_EQ(groups[i + 1], db::Group(1, "AC1015"));
    }
  EXPECT_EQ(versions, 1);
  // An older header holds no pointers: a stray one would name nothing.
  for (std::size_t i = 0; i < groups.size() && groups[i].AsText() != "ENDSEC"; ++i) EXPECT_FALSE(groups[i].AsHandle());
  bool inEntities = false;
  for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
    if (groups[i].code == 2 && i > 0 && groups[i - 1].AsText() == "SECTION")
      inEntities = groups[i].AsText() == "ENTITIES";
    if (inEntities && groups[i].code == 0 && groups[i].AsText() == "ENDSEC") break;
    if (inEntities && groups[i].code == 0) {
      EXPECT_EQ(groups[i].AsText(), "LINE");
    }
  }
}

// Damaged input the fuzzer found: a CLASS record among the entities or in a
// block is no entity, and ordinary groups after an extended-data marker stay
// out of the extended data, so no pointer that names nothing is written.
TEST(Format2000, FuzzFindsWriteOnlyEntitiesAndPointersToObjects) {
  for (const char* name : {"format-2000-class-among-entities.dxf", "format-2000-class-in-a-block.dxf",
                           "format-2000-owner-in-extended-data.dxf"}) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(VOK_SOURCE_DIR) + "/fuzz/drawing/seeds/" + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    std::string error;
    const auto drawing = db::ReadDrawing(bytes, error);
    ASSERT_TRUE(drawing) << error;
    const db::GroupList groups =
        db::GroupsFromTags(dxf::ReadTags(db::WriteDrawingAC1015(*drawing)).tags, db::FileText::Utf8).groups;
    std::set<std::string> handles;
    for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
      if (groups[i].code == 0) {
        EXPECT_NE(groups[i].AsText(), "CLASS");
      }
      // The 2000 layout holds code 5 and 105 for handles alone.
      if (groups[i].code == 5 || groups[i].code == 105) handles.insert(std::string(groups[i].AsText().value_or("")));
    }
    for (const db::Group& g : groups) {
      if (const auto pointer = g.AsHandle(); pointer && pointer->value != 0) {
        EXPECT_TRUE(handles.count(db::HandleText(pointer->value))) << g.code << " " << db::HandleText(pointer->value);
      }
    }
  }
}

// Binary ACIS data (SAB), built a value at a time.
class Sab {
 public:
  // The header of the given version, its texts and its units and tolerances.
  explicit Sab(std::int32_t version = 21800, std::string_view signature = "ACIS BinaryFile") {
    Raw(signature);
    for (std::int32_t n : {version, 0, 2, 12}) Word(n);
    for (std::string_view text : {"maker", "ACIS 218.00 NT", "Thu Jan 01 00:00:00 2026"}) String(text);
    for (double d : {1.0, 1e-6, 1e-10}) Double(d);
  }
  Sab& Raw(std::string_view bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  Sab& Byte(std::uint8_t b) {
    bytes_.push_back(b);
    return *this;
  }
  Sab& Word(std::int32_t n) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(n) >> (8 * i)));
    return *this;
  }
  Sab& Int(std::int32_t n) { return Byte(0x04).Word(n); }
  Sab& Pointer(std::int32_t n) { return Byte(0x0C).Word(n); }
  Sab& Pointers(std::initializer_list<std::int32_t> ns) {
    for (std::int32_t n : ns) Pointer(n);
    return *this;
  }
  Sab& Flag(bool set) { return Byte(set ? 0x0A : 0x0B); }
  Sab& String(std::string_view text) { return Byte(0x07).Byte(static_cast<std::uint8_t>(text.size())).Raw(text); }
  Sab& Literal(std::string_view text) { return Byte(0x12).Word(static_cast<std::int32_t>(text.size())).Raw(text); }
  Sab& Double(double d) { return Byte(0x06).Bits(d); }
  Sab& Location(double x, double y, double z) { return Byte(0x13).Bits(x).Bits(y).Bits(z); }
  Sab& Direction(double x, double y, double z) { return Byte(0x14).Bits(x).Bits(y).Bits(z); }
  // A record's type, its parts before the last tagged apart; then its attribute
  // pointer and history number.
  Sab& Record(std::string_view type) {
    for (std::size_t dash; (dash = type.find('-')) != std::string_view::npos; type.remove_prefix(dash + 1))
      Byte(0x0E).Byte(static_cast<std::uint8_t>(dash)).Raw(type.substr(0, dash));
    return Byte(0x0D).Byte(static_cast<std::uint8_t>(type.size())).Raw(type).Pointer(-1).Int(-1);
  }
  Sab& End() { return Byte(0x11); }
  // "End-of-ASM-data", a record type without its end.
  Sab& EndOfData() {
    return Byte(0x0E).Byte(3).Raw("End").Byte(0x0E).Byte(2).Raw("of").Byte(0x0E).Byte(3).Raw("ASM").Byte(0x0D).Byte(4)
        .Raw("data");
  }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::string Hex() const {
    std::string hex;
    for (std::uint8_t b : bytes_) hex += "0123456789ABCDEF"[b >> 4], hex += "0123456789ABCDEF"[b & 15];
    return hex;
  }

 private:
  Sab& Bits(double d) {
    const auto bits = std::bit_cast<std::uint64_t>(d);
    return Word(static_cast<std::int32_t>(bits)).Word(static_cast<std::int32_t>(bits >> 32));
  }
  std::vector<std::uint8_t> bytes_;
};

// A small body: a record of each type the text form spells, in the binary layout.
Sab SmallBody() {
  Sab sab;
  sab.Record("asmheader").String("208.0.4.7009").End();
  sab.Record("body").Pointers({-1, 3, -1, 2}).End();
  sab.Record("transform").Literal("1 0 0 0 1 0 0 0 1 5 0 0 1 no_rotate no_reflect no_shear ").End();
  sab.Record("lump").Pointers({-1, -1, -1, 1}).End();
  sab.Record("face").Pointers({-1, -1, -1, -1, -1, 5}).Flag(true).Flag(true)
      .Flag(false).End();
  sab.Record("plane-surface").Pointer(-1).Location(0.5, -1.5, 1e-10).Direction(0, 0, 1).Direction(1, 0, 0)
      .Flag(false).Flag(true).Double(2.5).Flag(false).Flag(false).Flag(false).End();
  sab.Record("edge").Pointers({-1, -1}).Double(0).Pointer(-1).Double(3).Pointers({-1, -1}).Flag(true)
      .String("unknown").End();
  sab.Record("coedge").Pointers({-1, -1, -1, -1, 6}).Flag(false).Pointer(-1).Int(7)
      .Pointer(-1).End();
  sab.Record("vertex").Pointers({-1, 6}).Int(2).Pointer(9).End();
  sab.Record("point").Pointer(-1).Location(1, 2, 3).End();
  return sab.EndOfData();
}

// The text form spells the same records in the layout of version 700: values as
// numbers, pointers as $n to the records' places there, texts as @length, flags
// as the words of their place in their record type, the transform's literal
// text as it stands; without the binary layout's version record and the counts
// of coedges and vertices.
TEST(AcisText, SpellsTheSameRecordsInText) {
  const auto lines = db::AcisTextOfBinary(SmallBody().bytes());
  ASSERT_TRUE(lines);
  const std::vector<std::string> expected = {
      "700 0 1 0",
      "@5 maker @12 ACIS 32.0 NT @24 Thu Jan 01 00:00:00 2026",
      "1 1e-06 1e-10",
      "body $-1 -1 $-1 $2 $-1 $1 #",
      "transform $-1 -1 1 0 0 0 1 0 0 0 1 5 0 0 1 no_rotate no_reflect no_shear #",
      "lump $-1 -1 $-1 $-1 $-1 $0 #",
      "face $-1 -1 $-1 $-1 $-1 $-1 $-1 $4 reversed double out #",
      "plane-surface $-1 -1 $-1 0.5 -1.5 1e-10 0 0 1 1 0 0 forward_v F 2.5 I I I #",
      "edge $-1 -1 $-1 $-1 0 $-1 3 $-1 $-1 reversed @7 unknown #",
      "coedge $-1 -1 $-1 $-1 $-1 $-1 $5 forward $-1 $-1 #",
      "vertex $-1 -1 $-1 $5 $8 #",
      "point $-1 -1 $-1 1 2 3 #",
      "End-of-ACIS-data",
  };
  EXPECT_EQ(*lines, expected);
}

// What the text form here cannot spell, or what is no binary ACIS data, gives
// nothing, never a guess.
TEST(AcisText, RefusesWhatItCannotSpell) {
  const auto body = [](auto&& records) {
    Sab sab;
    records(sab);
    return sab;
  };
  // A record, ended, then the end of the data.
  const auto ended = [](auto&& record) {
    Sab sab;
    record(sab);
    return sab.End().EndOfData();
  };
  const struct {
    const char* what;
    Sab sab;
  } cases[] = {
      {"a type whose layouts are not known here",
       ended([](Sab& s) { s.Record("cone-surface").Pointer(-1).Flag(true); })},
      {"more flags than the type has", ended([](Sab& s) {
         s.Record("edge").Pointers({-1, -1}).Double(0).Pointer(-1).Double(3).Pointers({-1, -1})
             .Flag(true).Flag(true).String("unknown");
       })},
      {"a field of another kind", ended([](Sab& s) { s.Record("lump").Pointer(-1).Double(1).Pointers({-1, -1}); })},
      {"a field missing", ended([](Sab& s) { s.Record("vertex").Pointers({-1, -1, -1}); })},
      {"a field more", ended([](Sab& s) { s.Record("point").Pointer(-1).Location(0, 0, 0).Int(1); })},
      {"an enumeration", ended([](Sab& s) { s.Record("body").Byte(0x15).Word(1); })},
      {"an unknown tag", ended([](Sab& s) { s.Record("body").Byte(0x17); })},
      {"a text outside printable ASCII", ended([](Sab& s) {
         s.Record("edge").Pointers({-1, -1}).Double(0).Pointer(-1).Double(3).Pointers({-1, -1})
             .Flag(true).String("\xC4");
       })},
      {"a literal that would end the record", ended([](Sab& s) { s.Record("transform").Literal("1 # 2"); })},
      {"a pointer past the records", ended([](Sab& s) { s.Record("lump").Pointers({-1, -1, -1, 1}); })},
      {"a pointer below -1", ended([](Sab& s) { s.Record("lump").Pointers({-1, -1, -1, -2}); })},
      {"a pointer to the version record", ended([](Sab& s) {
         s.Record("asmheader").String("208.0.4.7009").End().Record("lump").Pointers({-1, -1, -1, 0});
       })},
      {"no end marker", body([](Sab& s) { s.Record("point").Pointer(-1).Location(0, 0, 0).End(); })},
      {"data after the end marker", body([](Sab& s) { s.EndOfData().Byte(0x11); })},
      {"a text longer than the data", body([](Sab& s) { s.Record("asmheader").Byte(0x07).Byte(200).Raw("abc"); })},
      {"a literal longer than the data",
       body([](Sab& s) { s.Record("transform").Byte(0x12).Word(0x7FFFFFFF).Raw("1 0"); })},
      {"an infinite number", ended([](Sab& s) { s.Record("point").Pointer(-1).Location(1.0 / 0.0, 0, 0); })},
      {"a version before the binary layout read here", Sab(20800).EndOfData()},
      {"no signature", Sab(21800, "ACIS TextFile!!").EndOfData()},
  };
  for (const auto& c : cases) EXPECT_FALSE(db::AcisTextOfBinary(c.sab.bytes())) << c.what;
  EXPECT_TRUE(db::AcisTextOfBinary(ended([](Sab& s) { s.Record("lump").Pointers({-1, -1, -1, -1}); }).bytes()));
  // Data cut anywhere is refused.
  const std::vector<std::uint8_t> whole = SmallBody().bytes();
  for (std::size_t size = 0; size < whole.size(); ++size)
    ASSERT_FALSE(db::AcisTextOfBinary(std::span(whole).first(size))) << "cut at " << size;
  EXPECT_TRUE(db::AcisTextOfBinary(Sab(22300, "ASM BinaryFile4").EndOfData().bytes()));
}

// The text of the ACIS data of each entity, in the file's own characters, by type.
std::vector<std::pair<std::string, std::vector<std::string>>> AcisTexts(const db::GroupList& groups) {
  std::vector<std::pair<std::string, std::vector<std::string>>> found;
  bool modeler = false;
  for (const db::Group& g : groups) {
    if (g.code == 0) found.emplace_back(std::string(g.AsText().value_or("")), std::vector<std::string>{});
    if (g.code == 0 || g.code == 100) modeler = g.AsText() == "AcDbModelerGeometry";
    if (modeler && g.code == 1) found.back().second.emplace_back(*g.AsText());
    if (modeler && g.code == 3) found.back().second.back() += *g.AsText();
  }
  std::erase_if(found, [](const auto& entity) { return entity.second.empty(); });
  return found;
}

std::string Decrypted(std::string text) {
  for (char& c : text)
    if (c != ' ') c = static_cast<char>(159 - c);
  return text;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An R2018 drawing made with ezdxf: a box as a 3DSOLID, a cube as a REGION, and a
// prism as a BODY in the block PRISM, which the model space inserts.
const std::string kSolids = std::string(VOK_SOURCE_DIR) + "/tests/vok/side_databases/drawings/ac1032_solids.dxf";

// A drawing of AC1027 on keeps its solids' ACIS data in binary form in
// ACDSDATA; the 2000 layout gives it back to each entity, in a block too, as
// text, and has no such section. (An independent reader compares every record:
// drawing_saves_ezdxf_ac1032_solids.)
TEST(Format2000, ALaterDrawingsSolidsKeepTheirAcisDataAsText) {
  std::string error;
  const auto drawing = db::ReadDrawing(FileBytes(kSolids), error);
  ASSERT_TRUE(drawing) << error;
  const std::string written = db::WriteDrawingAC1015(*drawing);
  ASSERT_FALSE(written.empty());
  const db::GroupList groups = db::GroupsFromTags(dxf::ReadTags(written).tags, db::FileText::Utf8).groups;
  const auto texts = AcisTexts(groups);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].first, "BODY");  // in the block PRISM
  EXPECT_EQ(texts[1].first, "3DSOLID");
  EXPECT_EQ(texts[2].first, "REGION");
  std::vector<std::string> solid;
  for (const std::string& line : texts[1].second) solid.push_back(Decrypted(line));
  EXPECT_EQ(solid.front(), "700 0 1 0");
  EXPECT_EQ(solid[3], "body $-1 -1 $-1 $1 $-1 $-1 #");
  EXPECT_EQ(solid.back(), "End-of-ACIS-data");
  for (const char* record : {"face $-1 -1 $-1 $6 $4 $2 $-1 $5 forward single #",
                             "coedge $-1 -1 $-1 $13 $12 $14 $11 forward $4 $-1 #", "point $-1 -1 $-1 -1 -1.5 -0.5 #"})
    EXPECT_NE(std::find(solid.begin(), solid.end(), record), solid.end()) << record;
  std::set<std::string> sections;
  for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
    if (groups[i].AsText() == "SECTION") sections.insert(std::string(groups[i + 1].AsText().value_or("")));
    // The reference to the binary data is gone with it.
    if (groups[i].code == 100 && groups[i].AsText() == "AcDbModelerGeometry") {
      EXPECT_NE(groups[i + 1].code, 290);
      EXPECT_NE(groups[i + 1].code, 2);
    }
  }
  EXPECT_EQ(sections, (std::set<std::string>{"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}));
}

// A line longer than a group holds goes on in groups 3, each spelled in at most
// 255 bytes, a caret as two.
TEST(Format2000, ALongLineOfAcisTextGoesOnInGroupsThree) {
  const std::string as(250, 'A');  // each written as a caret
  Sab sab;
  sab.Record("transform").Literal(as).End().EndOfData();
  const std::string drawing =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1032\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
      "0\n3DSOLID\n5\n2F\n100\nAcDbEntity\n8\n0\n100\nAcDbModelerGeometry\n290\n1\n2\n{0}\n"
      "0\nENDSEC\n0\nSECTION\n2\nACDSDATA\n0\nACDSRECORD\n90\n1\n2\nAcDbDs::ID\n280\n10\n320\n2F\n"
      "2\nASM_Data\n280\n15\n94\n" +
      std::to_string(sab.bytes().size()) + "\n310\n" + sab.Hex() + "\n0\nENDSEC\n0\nEOF\n";
  std::string error;
  const auto read = db::ReadDrawing(drawing, error);
  ASSERT_TRUE(read) << error;
  const std::string written = db::WriteDrawingAC1015(*read);
  ASSERT_FALSE(written.empty());
  const dxf::TagReadResult tags = dxf::ReadTags(written);
  // The pieces of the record's line as the file spells them, by code.
  std::vector<std::pair<int, std::string>> pieces;
  for (const dxf::Tag& tag : tags.tags) {
    if (tag.code == 1) pieces.clear();
    if (tag.code == 1 || tag.code == 3) pieces.emplace_back(tag.code, tag.value);
    if (tag.code == 3 && tag.value.ends_with("|")) break;  // " #" written
  }
  ASSERT_EQ(pieces.size(), 3u);  // 17 + 2 × 250 + 2 bytes
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(pieces[i].first, i ? 3 : 1);
    EXPECT_LE(pieces[i].second.size(), 255u);
    EXPECT_FALSE(pieces[i].second.ends_with("^")) << "a caret parted from its space";
  }
  const auto texts = AcisTexts(db::GroupsFromTags(tags.tags, db::FileText::Utf8).groups);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(Decrypted(texts[0].second[3]), "transform $-1 -1 " + as + " #");
}

// What the 2000 layout has no place for is not written: a record of other data
// than an entity's ACIS data, one naming no such entity, data the text form
// cannot spell, or a record that does not hold what it says.
TEST(Format2000, ALaterDrawingWithDataTheLayoutCannotHoldIsNotWritten) {
  const std::string solids = FileBytes(kSolids);
  ASSERT_NE(solids.find("320\n2F\n"), std::string::npos);
  const auto changed = [&](const std::string& from, const std::string& to) {
    std::string bytes = solids;
    const std::size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
  };
  const struct {
    const char* what;
    std::string drawing;
  } cases[] = {
      {"a record naming no object", changed("320\n2F\n", "320\nFFFF\n")},
      {"a record naming a table", changed("320\n2F\n", "320\n2\n")},
      {"a thumbnail", changed("2\nASM_Data\n280\n15\n 94\n5490", "2\nThumbnail_Data\n280\n15\n 94\n5490")},
      {"a size the data does not have", changed(" 94\n5490\n", " 94\n5491\n")},
      {"data that is no hexadecimal", changed("310\n414349", "310\n41434X")},
      {"data of a record type the text form cannot spell", changed("0D04626F6479", "0D04626F6478")},
      {"an entity holding text data already", changed("290\n1\n  2\n{", "1\nxyz\n290\n1\n  2\n{")},
      {"two records of one entity", changed("320\n30\n", "320\n2F\n")},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto drawing = db::ReadDrawing(c.drawing, error);
    ASSERT_TRUE(drawing) << c.what << ": " << error;
    EXPECT_EQ(db::WriteDrawingAC1015(*drawing), "") << c.what;
  }
}

}  // namespace
