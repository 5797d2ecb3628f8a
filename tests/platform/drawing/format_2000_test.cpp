#include "platform/drawing/format_2000.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

}  // namespace
