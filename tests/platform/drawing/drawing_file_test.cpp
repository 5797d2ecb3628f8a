#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/drawing/drawing_file.h"
#include "platform/drawing/dxf_tags.h"
#include "platform/drawing/format_2000.h"
#include "platform/win/atomic_file.h"

namespace {

using db::Group;
using db::GroupList;

std::vector<GroupList> EntityLists(db::Database& d) {
  std::vector<GroupList> lists;
  for (const db::Object* o : db::Entities(d)) {
    GroupList all = o->groups;
    all.insert(all.end(), o->xdata.begin(), o->xdata.end());
    lists.push_back(all);
  }
  for (const db::Section& s : d.sections)
    if (s.name == "TABLES" || s.name == "BLOCKS")
      for (const db::Object* o : s.objects) lists.push_back(o->groups);
  return lists;
}

TEST(DxfTags, ReadsCodesWithBlanksAndCrLf) {
  auto read = dxf::ReadTags("  0\r\nSECTION\r\n  2\r\nHEADER\r\n0\nEOF\ntrailing junk\n");
  ASSERT_TRUE(read.ok());
  ASSERT_EQ(read.tags.size(), 2u);
  EXPECT_EQ(read.tags[0], (dxf::Tag{0, "SECTION"}));
  EXPECT_EQ(read.tags[1], (dxf::Tag{2, "HEADER"}));
}

TEST(DxfTags, RefusesBadInput) {
  for (const char* bad : {"x\nSECTION\n", "0\n", "99999\nA\n", "0\nA\n1.5\nB\n"})
    EXPECT_FALSE(dxf::ReadTags(bad).ok()) << bad;
}

// Input taken in pieces reads as the same input held whole, wherever the pieces
// cut a line, a line end or the blank lines at the end.
TEST(DxfTags, InputInPiecesReadsAsInputInMemory) {
  const std::string value(100, 'v');
  for (const std::string& input :
       {"  0\r\nSECTION\r\n  2\r\nHEADER\r\n1\r\n" + value + "\r\n0\nEOF\ntrailing junk\n",
        std::string("0\nLINE\n8\n0\n\n\n \n"), std::string("0\nLINE\n8\n0\n\n\nx\n"),
        std::string("0\nLINE\n8"), std::string("0\nLINE\n8\n0")}) {
    const dxf::TagReadResult whole = dxf::ReadTags(input);
    for (std::size_t piece : {1, 2, 3, 7, 64}) {
      std::size_t at = 0;
      dxf::TagCursor cursor([&](std::string& buffer) {
        const std::string next = input.substr(at, piece);
        at += next.size();
        buffer += next;
        return !next.empty();
      });
      std::vector<dxf::Tag> tags;
      dxf::TagView tag;
      while (cursor.Next(tag)) tags.push_back({tag.code, std::string(tag.value)});
      EXPECT_EQ(tags, whole.tags) << input << " in pieces of " << piece;
      EXPECT_EQ(cursor.error(), whole.error) << input << " in pieces of " << piece;
    }
  }
}

// A comment (999) may stand anywhere, even before the first section or between
// a point's coordinates, and is no part of the drawing.
TEST(DxfTags, CommentsArePassedOver) {
  auto read = dxf::ReadTags("999\nmade by a library\n0\nSECTION\n999\n\n2\nENTITIES\n0\nPOINT\n10\n1\n999\nx\n"
                            "20\n2\n999\n 999\n0\nENDSEC\n999\nlast\n0\nEOF\n");
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.tags, (std::vector<dxf::Tag>{
                           {0, "SECTION"}, {2, "ENTITIES"}, {0, "POINT"}, {10, "1"}, {20, "2"}, {0, "ENDSEC"}}));
  std::ifstream in(std::string(VOK_SOURCE_DIR) + "/fuzz/drawing/seeds/comment-before-the-first-section.dxf",
                   std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(file.starts_with("999\n"));
  std::string error;
  auto d = db::ReadDrawing(file, error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(db::GroupPoint(db::Entities(*d)[0]->groups, 10), (db::Point3{1, 2, 3}));
}

TEST(DxfTags, WriteThenReadIsIdentity) {
  std::vector<dxf::Tag> tags = {{0, "LINE"}, {8, " lead blank"}, {10, "1.5"}, {1071, "-7"}};
  auto back = dxf::ReadTags(dxf::WriteTags(tags));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.tags, tags);
}

TEST(Groups, GathersPointsAndTypes) {
  std::vector<dxf::Tag> tags = {{0, "LINE"}, {10, "1"},  {20, "2"},  {11, "3"},   {21, "4"},
                                {31, "5"},   {62, "7"}, {90, "70000"}, {330, "1F"}, {40, "2.5"}};
  auto read = db::GroupsFromTags(tags, db::FileText::Cp936);
  ASSERT_TRUE(read.ok());
  GroupList want = {{0, std::string("LINE")},
                    {10, db::Point3{1, 2, 0}, 2},
                    {11, db::Point3{3, 4, 5}},
                    {62, std::int32_t{7}},
                    {90, std::int32_t{70000}},
                    {330, db::Handle{0x1F}},
                    {40, 2.5}};
  EXPECT_EQ(read.groups, want);
}

// Texts of 12 bytes lie inside a group and longer ones apart, as do spelled
// ones with their spelling; copies, moves and assignments must leave every group
// owning its own value.
TEST(Groups, KeepTheirValuesThroughCopiesAndMoves) {
  const std::string longText(300, 'x');
  const GroupList values = {{1, ""},
                            {1, "123456789012"},
                            {1, "1234567890123"},
                            {1, longText},
                            {1, "\xE6\xA5\xBC\xE6\xA2\xAF"},
                            {40, -0.0},
                            {90, std::int32_t{-70000}},
                            {10, db::Point3{1, -2, 3.5}},
                            {330, db::Handle{0xFFFFFFFFFFFFFFFF}},
                            {1, "x^y", "x^y"}};
  for (const Group& g : values) {
    const auto same = [&g](const Group& other) {
      EXPECT_EQ(other, g);
      EXPECT_EQ(other.Spelling(), g.Spelling());
    };
    Group copy = g;
    same(copy);
    Group assigned(7, longText);
    assigned = copy;
    same(assigned);
    Group moved = std::move(copy);
    same(moved);
    EXPECT_EQ(copy, Group());
    assigned = std::move(moved);
    same(assigned);
  }
  EXPECT_EQ(values[9].Spelling(), "x^y");
  EXPECT_EQ(values[9], Group(1, "x^y"));
  EXPECT_FALSE(values[1].Spelling());
  EXPECT_EQ(values[2].AsText(), "1234567890123");
  EXPECT_EQ(values[3].AsText(), longText);
  EXPECT_EQ(values[7].AsPoint(), (db::Point3{1, -2, 3.5}));
  EXPECT_FALSE(values[7].AsText());
  EXPECT_FALSE(values[5].AsInteger());
  EXPECT_NE(Group(40, 1.0), Group(40, std::int32_t{1}));
  EXPECT_NE(Group(40, 1.0), Group(41, 1.0));
}

TEST(Groups, RefusesBadNumbers) {
  for (auto tag : {dxf::Tag{40, "abc"}, dxf::Tag{62, "1e9"}, dxf::Tag{330, "xyz"}, dxf::Tag{10, ""}})
    EXPECT_FALSE(db::GroupsFromTags({tag}, db::FileText::Cp936).ok()) << tag.code;
}

TEST(Groups, Cp936TextRoundTrips) {
  GroupList groups = {{8, std::string("墙线")}, {40, 0.1}};
  std::vector<dxf::Tag> tags;
  db::TagsFromGroups(groups, db::FileText::Cp936, tags);
  EXPECT_EQ(tags[0].value, "\xc7\xbd\xcf\xdf");
  auto back = db::GroupsFromTags(tags, db::FileText::Cp936);
  EXPECT_EQ(back.groups, groups);
}

class RealDrawing : public ::testing::TestWithParam<const char*> {};

TEST_P(RealDrawing, EveryGroupListSurvivesSaveAndReload) {
  std::string path = std::string(VOK_TESTDATA) + "/dxf/" + GetParam();
  std::string error;
  auto first = db::LoadDrawingFile(path, error);
  ASSERT_TRUE(first) << error;
  EXPECT_FALSE(db::Entities(*first).empty());
  auto second = db::ReadDrawing(db::WriteDrawing(*first), error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(EntityLists(*first), EntityLists(*second));
  EXPECT_EQ(second->nextHandle, first->nextHandle);
}

INSTANTIATE_TEST_SUITE_P(TestData, RealDrawing,
                         ::testing::Values("ASCII_R12.dxf", "Leica_Disto_S910.dxf",
                                           "POLI-ALL210_12.DXF", "small_r13.dxf",
                                           "multi_insert_with_attribs.dxf"));

TEST(Database, OwnersOfVerticesAndAttributes) {
  std::string error;
  auto d = db::LoadDrawingFile(std::string(VOK_TESTDATA) + "/dxf/POLI-ALL210_12.DXF", error);
  ASSERT_TRUE(d);
  std::uint64_t polyline = 0;
  int vertices = 0;
  for (const db::Object* o : db::Entities(*d)) {
    if (o->Type() == "POLYLINE") polyline = o->handle;
    if (o->Type() == "VERTEX") {
      EXPECT_EQ(o->owner, polyline);
      ++vertices;
    }
  }
  EXPECT_GT(vertices, 0);
}

// Handles need not come in order; of two objects with one handle the first keeps
// it, and the second and objects without take new ones above all, in file order.
TEST(Database, HandlesAreUniqueAndAssigned) {
  std::string text =
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n1F\n8\n0\n0\nLINE\n5\nA\n8\n0\n0\nLINE\n5\nA\n8\n0\n"
      "0\nPOINT\n8\n0\n0\nENDSEC\n0\nEOF\n";
  std::string error;
  auto d = db::ReadDrawing(text, error);
  ASSERT_TRUE(d) << error;
  const auto& list = db::Entities(*d);
  ASSERT_EQ(list.size(), 4u);
  const std::uint64_t want[] = {0x1F, 0xA, 0x20, 0x21};
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i]->handle, want[i]) << i;
    EXPECT_EQ(db::GroupText(list[i]->groups, 5), db::HandleText(want[i])) << i;
    EXPECT_EQ(db::FindObject(*d, want[i]), list[i]) << i;
  }
  db::Object line;
  line.groups = {{0, "LINE"}, {8, "0"}};
  const db::Object* adopted = db::AdoptObject(*d, std::move(line));
  EXPECT_EQ(adopted->handle, 0x22u);
  EXPECT_EQ(db::FindObject(*d, 0x22), adopted);
  EXPECT_EQ(db::FindObject(*d, 0xB), nullptr);
}

TEST(Database, RefusesStrayGroups) {
  std::string error;
  EXPECT_FALSE(db::ReadDrawing("0\nLINE\n0\nEOF\n", error));
  EXPECT_FALSE(db::ReadDrawing("0\nSECTION\n2\nENTITIES\n0\nLINE\n", error));
  EXPECT_FALSE(error.empty());
}

// The reader takes a file tag by tag; what it reports must not depend on where
// in the file each fault stands: a bad tag first, then a bad group, then records
// that make no drawing.
TEST(Database, TheErrorReportedIsTheFirstLayers) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"0\nLINE\n40\nx\n0\nSECTION\n2\nENTITIES\nbad\n", "bad group code on line 9"},
      {"0\nLINE\n0\nSECTION\n40\nx\n", "bad real in tag 3"},
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1\n20\ny\n0\nENDSEC\n", "bad coordinate in tag 5"},
      {"0\nSECTION\n0\nLINE\n0\nENDSEC\n", "group outside a section"},
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n", "section without its end"},
      {"0\nSECTION\n", "group outside a section"},
      {"", "no section"},
      {"0\nEOF\n", "no section"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(db::ReadDrawing(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(Database, TheVersionAnywhereDecidesHowEveryTextReads) {
  // "中" in UTF-8, before the version that says the file is UTF-8.
  const std::string text =
      "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\n\xE4\xB8\xAD\n0\nENDSEC\n"
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n0\nENDSEC\n";
  std::string error;
  auto d = db::ReadDrawing(text, error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(db::GroupText(db::Entities(*d)[0]->groups, 1), "\xE4\xB8\xAD");
}

// The first line holding the given bytes (its line end apart): in ASCII_R12.dxf,
// a layer's name.
std::string LineWith(const std::string& file, std::string_view bytes) {
  const std::size_t at = file.find(bytes);
  if (at == std::string::npos) return "";
  const std::size_t start = file.rfind('\n', at) + 1;
  std::string line = file.substr(start, file.find('\n', at) - start);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Texts read by the drawing's own code page, or as bytes kept as they were where
// they are not valid in it, come back byte for byte on save.
TEST(DrawingFile, TextsKeepTheirBytesThroughAReadAndASave) {
  std::ifstream in(std::string(VOK_TESTDATA) + "/dxf/ASCII_R12.dxf", std::ios::binary);
  const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string name = LineWith(original, "\xC4\xDC");
  ASSERT_NE(name.find("\xC4\xDC\xD6"), std::string::npos) << name;
  std::string error;
  auto d = db::ReadDrawing(original, error);
  ASSERT_TRUE(d) << error;
  // The file names no code page, so reads as 936: its escaped Greek capitals are
  // characters 936 has and are written as such; the bytes after them stay.
  EXPECT_EQ(name.substr(0, 35), "\\U+039B\\U+0391\\U+0393\\U+0395\\U+03A1");
  EXPECT_EQ(LineWith(db::WriteDrawing(*d), "\xC4\xDC"), "\xA6\xAB\xA6\xA1\xA6\xA3\xA6\xA5\xA6\xB1" + name.substr(35));

  struct Case {
    const char* header;
    std::string bytes, utf8;
  };
  for (const Case& c : {Case{"", "\xC7\xBD", "墙"}, Case{"9\n$DWGCODEPAGE\n3\nANSI_1252\n", "\xC4\xDC\xD6", "ÄÜÖ"},
                        Case{"9\n$DWGCODEPAGE\n3\nansi_1253\n", "\xC1", "Α"},
                        Case{"9\n$ACADVER\n1\nAC1021\n9\n$DWGCODEPAGE\n3\nANSI_1252\n", "\xE4\xB8\xAD\xC3\x84", "中Ä"},
                        Case{"9\n$ACADVER\n1\nAC1021\n", "caf\xE9 \xFF\xFE end", "caf\uF7E9 \uF7FF\uF7FE end"}}) {
    const std::string text = std::string("0\nSECTION\n2\nHEADER\n") + c.header +
                             "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\n" + c.bytes + "\n0\nENDSEC\n0\nEOF\n";
    auto read = db::ReadDrawing(text, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(db::GroupText(db::Entities(*read)[0]->groups, 1), c.utf8) << c.header;
    EXPECT_NE(db::WriteDrawing(*read).find("  1\r\n" + c.bytes + "\r\n"), std::string::npos) << c.header;
  }
}

// A character the file's code page lacks is written as \U+XXXX before AC1021 and
// reads back; from AC1021 on it is UTF-8.
TEST(DrawingFile, CharactersTheCodePageLacksAreWrittenAsEscapes) {
  std::string error;
  struct Case {
    const char* header;
    std::string written;
  };
  for (const Case& c : {Case{"9\n$DWGCODEPAGE\n3\nANSI_1252\n", "\\U+5899\\U+7EBF\xD8"},
                        Case{"9\n$DWGCODEPAGE\n3\nANSI_936\n", "\xC7\xBD\xCF\xDF\\U+00D8"},
                        Case{"9\n$ACADVER\n1\nAC1024\n9\n$DWGCODEPAGE\n3\nANSI_1252\n", "墙线Ø"}}) {
    auto d = db::ReadDrawing(std::string("0\nSECTION\n2\nHEADER\n") + c.header + "0\nENDSEC\n0\nEOF\n", error);
    ASSERT_TRUE(d) << error;
    db::AddTableRecord(*d, "LAYER", {db::Group(0, "LAYER"), db::Group(2, "墙线Ø"), db::Group(70, 0)});
    const std::string written = db::WriteDrawing(*d);
    EXPECT_NE(written.find("  2\r\n" + c.written + "\r\n"), std::string::npos) << c.header;
    auto again = db::ReadDrawing(written, error);
    ASSERT_TRUE(again) << error;
    EXPECT_TRUE(db::FindTableRecord(*again, "LAYER", "墙线Ø")) << c.header;
  }
}

// Bytes of a text that do not decode are kept through a read and a save, and a
// second save writes what the first wrote.
TEST(DrawingFile, ASaveIsAFixedPoint) {
  std::string error;
  std::ifstream in(std::string(VOK_SOURCE_DIR) + "/fuzz/drawing/seeds/drawing-save-not-a-fixed-point.dxf",
                   std::ios::binary);
  const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string text = "\xff\xff\xff\xff\xff\xff\xff\x20\xf3\xf3";
  ASSERT_NE(original.find("DIMTV" + text), std::string::npos);
  for (auto write : {&db::WriteDrawing, &db::WriteDrawingAC1015}) {
    auto first = db::ReadDrawing(original, error);
    ASSERT_TRUE(first) << error;
    const std::string once = write(*first);
    // The 2000 layout writes the sections it knows, and this file's header is no such.
    if (write == &db::WriteDrawing) {
      EXPECT_NE(once.find("DIMTV" + text), std::string::npos);
    }
    auto second = db::ReadDrawing(once, error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(write(*second), once);
  }
}

// The coordinate tags each point of the file holds, by their x code, in order.
std::vector<std::pair<int, int>> PointTags(const std::string& dxfText) {
  std::vector<std::pair<int, int>> points;
  for (const dxf::Tag& tag : dxf::ReadTags(dxfText).tags) {
    if (db::KindOf(tag.code) == db::Kind::Point) points.emplace_back(tag.code, 1);
    else if (!points.empty() && (tag.code == points.back().first + 10 * points.back().second)) ++points.back().second;
  }
  return points;
}

// A point keeps the dimension it was read with: a 2D one is written without z.
TEST(DrawingFile, EachPointKeepsItsDimension) {
  const std::string text =
      "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n10\n1\n20\n2\n10\n3\n20\n4\n"
      "210\n0\n220\n0\n230\n1\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n5\n11\n1\n21\n1\n31\n0\n0\nENDSEC\n"
      "0\nSECTION\n2\nOBJECTS\n0\nGEODATA\n5\nA0\n10\n1\n20\n2\n30\n3\n13\n7\n23\n8\n14\n9\n24\n10\n0\nENDSEC\n"
      "0\nEOF\n";
  const std::vector<std::pair<int, int>> want = {{10, 2}, {10, 2}, {210, 3}, {10, 3},
                                                 {11, 3}, {10, 3}, {13, 2},  {14, 2}};
  std::string error;
  auto d = db::ReadDrawing(text, error);
  ASSERT_TRUE(d) << error;
  const std::string written = db::WriteDrawing(*d);
  EXPECT_EQ(PointTags(written), want);
  // A 2D point reads as a point whose z is 0, and compares unlike its 3D twin.
  const db::Group* vertex = db::FindGroup(db::Entities(*d)[0]->groups, 10);
  EXPECT_EQ(vertex->AsPoint(), (db::Point3{1, 2, 0}));
  EXPECT_EQ(vertex->PointDimension(), 2);
  EXPECT_NE(*vertex, db::Group(10, db::Point3{1, 2, 0}));
  auto again = db::ReadDrawing(written, error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(db::WriteDrawing(*again), written);
}

// A file before AC1021 whose header names no code page is written with the one
// its texts are written in named, after its version; a file without a header
// gets one to name it.
TEST(DrawingFile, AnEightBitSaveNamesItsCodePage) {
  struct Case {
    std::string header;
    std::vector<std::string> variables;
  };
  for (const Case& c : {Case{"0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$CLAYER\n8\n\xC7\xBD\n0\nENDSEC\n",
                             {"$ACADVER", "$DWGCODEPAGE", "$CLAYER"}},
                        // A version without its value: the label comes before the next variable.
                        Case{"0\nSECTION\n2\nHEADER\n9\n$ACADVER\n9\n$CLAYER\n8\nA\n0\nENDSEC\n",
                             {"$ACADVER", "$DWGCODEPAGE", "$CLAYER"}},
                        Case{"", {"$DWGCODEPAGE"}},
                        Case{"0\nSECTION\n2\nHEADER\n9\n$DWGCODEPAGE\n3\nANSI_1252\n0\nENDSEC\n", {"$DWGCODEPAGE"}},
                        Case{"0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1024\n0\nENDSEC\n", {"$ACADVER"}}}) {
    std::string error;
    auto d =
        db::ReadDrawing(c.header + "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n\xC7\xBD\n1\nx\n0\nENDSEC\n0\nEOF\n", error);
    ASSERT_TRUE(d) << error;
    const std::string written = db::WriteDrawing(*d);
    std::vector<std::string> variables;
    for (const dxf::Tag& tag : dxf::ReadTags(written).tags)
      if (tag.code == 9) variables.push_back(tag.value);
    EXPECT_EQ(variables, c.variables) << c.header;
    if (c.variables.size() == 3) {
      EXPECT_NE(written.find("$DWGCODEPAGE\r\n  3\r\nANSI_936\r\n"), std::string::npos);
    }
    auto again = db::ReadDrawing(written, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(db::WriteDrawing(*again), written) << c.header;
  }
}

// Extended data holds only its own codes: ordinary groups after an application
// marker, in a damaged file, stay the object's.
TEST(Database, ExtendedDataHoldsOnlyItsOwnCodes) {
  std::string error;
  auto d = db::ReadDrawing(
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n18\n8\n0\n1001\nAPP\n5\n73\n1000\nx\n330\n17\n1071\n7\n0\nENDSEC\n0\nEOF\n",
      error);
  ASSERT_TRUE(d) << error;
  const db::Object& line = *db::Entities(*d)[0];
  EXPECT_EQ(line.xdata, (GroupList{Group(1001, "APP"), Group(1000, "x"), Group(1071, std::int32_t{7})}));
  EXPECT_EQ(line.groups,
            (GroupList{Group(0, "LINE"), Group(5, "18"), Group(8, "0"), Group(5, "73"), Group(330, db::Handle{0x17})}));
  EXPECT_EQ(line.handle, 0x18u);
}

// A header naming a code page and a text of bytes it reads as characters it
// writes otherwise (932's duplicate rows; EBCDIC 933, which names no drawing's
// code page, so that the file reads in 936): the save writes the text's own
// bytes, once and again.
TEST(DrawingFile, ASaveInAnyCodePageIsAFixedPoint) {
  const struct {
    const char* seed;
    std::string text;
  } cases[] = {{"drawing-save-cp932-not-a-fixed-point.dxf", "\xEE\xEE\x52"},
               {"drawing-save-ebcdic-not-a-fixed-point.dxf",
                "Z\xFD"
                "A"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    std::string error;
    std::ifstream in(std::string(VOK_SOURCE_DIR) + "/fuzz/drawing/seeds/" + c.seed, std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto first = db::ReadDrawing(original, error);
    ASSERT_TRUE(first) << error;
    const std::string once = db::WriteDrawing(*first);
    EXPECT_NE(once.find("\r\n" + c.text + "\r\n"), std::string::npos);
    auto second = db::ReadDrawing(once, error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(db::WriteDrawing(*second), once);
  }
}

TEST(Database, AHandleSeedInAGroupOfNoTextIsKept) {
  std::string error;
  auto d = db::ReadDrawing("0\nSECTION\n2\nHEADER\n9\n$HANDSEED\n70\n5\n0\nENDSEC\n", error);
  ASSERT_TRUE(d) << error;
  const std::string written = db::WriteDrawing(*d);
  auto back = db::ReadDrawing(written, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(db::WriteDrawing(*back), written);
}

// The handles a file's objects name and its handle seed.
struct WrittenHandles {
  std::vector<std::uint64_t> objects;
  std::uint64_t seed = 0;
};
WrittenHandles HandlesIn(const std::string& file) {
  WrittenHandles written;
  const std::vector<dxf::Tag> tags = dxf::ReadTags(file).tags;
  for (std::size_t i = 1; i < tags.size(); ++i) {
    std::uint64_t handle = 0;
    if ((tags[i].code != 5 && tags[i].code != 105) || !db::ParseHandle(tags[i].value, handle)) continue;
    if (tags[i - 1] == dxf::Tag{9, "$HANDSEED"})
      written.seed = handle;
    else
      written.objects.push_back(handle);
  }
  return written;
}

// A handle seed above every handle holds the handles of objects erased before
// the drawing was saved: no save lowers it, and no new object takes one of them.
TEST(Database, TheHandleSeedNeverGoesDown) {
  const struct {
    const char* version;
    const char* seed;
    std::uint64_t next;  // the first handle free for a new object
  } cases[] = {
      {"AC1009", "56", 0x56}, {"AC1015", "56", 0x56}, {"AC1009", "10", 0x54}, {"AC1015", "10", 0x54},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " seed " + c.seed);
    const std::string text = std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n") + c.version +
                             "\n9\n$HANDSEED\n5\n" + c.seed +
                             "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n53\n8\n0\n0\nENDSEC\n0\nEOF\n";
    std::string error;
    auto d = db::ReadDrawing(text, error);
    ASSERT_TRUE(d) << error;
    for (auto write : {&db::WriteDrawing, &db::WriteDrawingAC1015}) {
      const WrittenHandles written = HandlesIn(write(*d));
      for (const std::uint64_t handle : written.objects) {
        if (handle != 0x53) {
          EXPECT_GE(handle, c.next) << "a handle made by the save";
        }
      }
      EXPECT_GE(written.seed, c.next);
      if (write == &db::WriteDrawing) {
        EXPECT_EQ(written.seed, c.next);
      }
    }
    db::Object line;
    line.groups = {{0, "LINE"}, {8, "0"}};
    EXPECT_EQ(db::AdoptObject(*d, std::move(line))->handle, c.next);
  }
}

// New handles count up from the highest: a handle or a seed at the top of the
// range would make them run past it to 0, which names no object, and then on to
// handles in use. Neither is taken; the object takes a new handle, as one
// without does, and each handle in a save stands once.
TEST(Database, HandlesNeverRunPastTheTopOfTheRange) {
  const std::string text =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$HANDSEED\n5\nFFFFFFFFFFFFFFFF\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\nFFFFFFFFFFFFFFFE\n8\n0\n0\nLINE\n5\n2A\n8\n0\n0\nLINE\n8\n0\n"
      "0\nENDSEC\n0\nEOF\n";
  std::string error;
  auto d = db::ReadDrawing(text, error);
  ASSERT_TRUE(d) << error;
  const auto& list = db::Entities(*d);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->handle, 0x2Bu);
  EXPECT_EQ(list[1]->handle, 0x2Au);
  EXPECT_EQ(list[2]->handle, 0x2Cu);
  for (auto write : {&db::WriteDrawing, &db::WriteDrawingAC1015}) {
    std::set<std::uint64_t> handles;
    for (const std::uint64_t handle : HandlesIn(write(*d)).objects) {
      EXPECT_NE(handle, 0u);
      EXPECT_TRUE(handles.insert(handle).second) << handle;
    }
  }
}

TEST(Database, NewDrawingHasItsTables) {
  auto d = db::NewDrawing();
  ASSERT_TRUE(d);
  EXPECT_TRUE(db::FindTableRecord(*d, "LAYER", "0"));
  EXPECT_TRUE(db::FindTableRecord(*d, "ltype", "Continuous"));
  EXPECT_TRUE(db::FindTableRecord(*d, "APPID", "ACAD"));
  db::Object* added = db::AddTableRecord(*d, "LAYER", {{0, std::string("LAYER")}, {2, std::string("A")}});
  EXPECT_EQ(db::FindTableRecord(*d, "LAYER", "a"), added);
  EXPECT_EQ(db::TableRecords(*d, "LAYER").size(), 2u);
}

// The value of the first TEXT's group 1 in a written file.
std::string TextLine(const std::string& written) {
  bool inText = false;
  for (const dxf::Tag& tag : dxf::ReadTags(written).tags) {
    if (tag.code == 0) inText = tag.value == "TEXT";
    if (inText && tag.code == 1) return tag.value;
  }
  return "";
}

// A text read from a file in the caret form, however the file spells it, reads
// as the text it stands for and is written back as it was read, by either
// writer, once and again: "^ " is a caret, "^" and a character from "@" to "_"
// a control character, and a caret before anything else stands for itself.
TEST(DrawingFile, CaretTextsReadAsTheirTextAndSaveAsRead) {
  const struct {
    const char* header;
    std::string bytes, text;
    std::string bytes2000 = "";  // when the 2000 layout writes other bytes: a UTF-8 file's in 936
  } cases[] = {
      {"", "x^ y", "x^y"},
      {"", "x^y", "x^y"},
      {"", "a^Jb", "a\nb"},
      {"", "a^M^Jb", "a\r\nb"},
      {"", "a^Ib", "a\tb"},
      {"", "a\tb", "a\tb"},
      {"", std::string("a^@b"), std::string("a\0b", 3)},
      {"", "end^", "end^"},
      {"", "end^ ", "end^"},
      {"", "^a^", "^a^"},
      {"", "^^", "\x1E"},
      {"", "^ ^ ", "^^"},
      {"", "^^ J", "\x1E J"},
      {"", "Z1;r09r^ \\VLr;>+>", "Z1;r09r^\\VLr;>+>"},
      {"", "\\S+0.10^ -0.20;", "\\S+0.10^-0.20;"},
      {"", "\\S+0.10^-0.20;", "\\S+0.10^-0.20;"},
      // In 936, 0x81 0x5E is one character: its second byte is no caret.
      {"", "\x81^J", "\xE4\xB9\x9BJ"},
      {"", "\xD6\xD0^ \xD6\xD0", "中^中"},
      {"9\n$ACADVER\n1\nAC1021\n", "中^ J^中", "中^J^中", "\xD6\xD0^ J^\xD6\xD0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const std::string file = std::string("0\nSECTION\n2\nHEADER\n") + c.header +
                             "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n1\n" + c.bytes + "\n0\nENDSEC\n0\nEOF\n";
    for (auto write : {&db::WriteDrawing, &db::WriteDrawingAC1015}) {
      std::string error;
      auto first = db::ReadDrawing(file, error);
      ASSERT_TRUE(first) << error;
      EXPECT_EQ(db::GroupText(db::Entities(*first)[0]->groups, 1), c.text);
      const std::string once = write(*first);
      EXPECT_EQ(TextLine(once), write == &db::WriteDrawingAC1015 && !c.bytes2000.empty() ? c.bytes2000 : c.bytes);
      auto second = db::ReadDrawing(once, error);
      ASSERT_TRUE(second) << error;
      EXPECT_EQ(write(*second), once);
    }
  }
}

// A text a program makes is written in the full caret form, which every reader
// of the format reads as the text: every caret as "^ ", every control character
// by its letter, so that no line break, carriage return or NUL stands in a value.
TEST(DrawingFile, ProgramTextsTakeTheFullCaretForm) {
  const struct {
    std::string text, written;
  } cases[] = {{"a\nb", "a^Jb"},
               {"a\r\nb", "a^M^Jb"},
               {std::string("a\0b", 3), "a^@b"},
               {"a\tb", "a^Ib"},
               {"^J", "^ J"},
               {"a^b", "a^ b"},
               {"\\S+0.1^-0.2;", "\\S+0.1^ -0.2;"},
               {"end^", "end^ "},
               {"^ ", "^  "},
               {"^\n", "^ ^J"},
               {"\xE4\xB8\xAD\n", "\xD6\xD0^J"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    for (auto write : {&db::WriteDrawing, &db::WriteDrawingAC1015}) {
      std::string error;
      auto d = db::ReadDrawing("0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n1\nx\n0\nENDSEC\n0\nEOF\n", error);
      ASSERT_TRUE(d) << error;
      db::SetGroup(db::Entities(*d)[0]->groups, Group(1, c.text));
      const std::string written = write(*d);
      EXPECT_EQ(TextLine(written), c.written);
      auto back = db::ReadDrawing(written, error);
      ASSERT_TRUE(back) << error;
      EXPECT_EQ(db::GroupText(db::Entities(*back)[0]->groups, 1), c.text);
      EXPECT_EQ(write(*back), written);
    }
  }
}

// A code page that reads ASCII otherwise (EBCDIC 933: 0x25 a line feed, 0x0E a
// shift) names no drawing's code page: the file reads in 936, and a save in either
// layout keeps its texts' bytes, once and again.
TEST(DrawingFile, ACodePageThatReadsAsciiOtherwiseNamesNone) {
  const struct {
    const char* seed;
    std::string text;
  } cases[] = {{"drawing-save-ebcdic-line-feed.dxf", "A1%\xFD"},
               {"format-2000-ebcdic-line-feed.dxf", "\x8D%"},
               {"drawing-save-ebcdic-shift.dxf", "\xA6\xAB\\U+0390"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    std::ifstream in(std::string(VOK_SOURCE_DIR) + "/fuzz/drawing/seeds/" + c.seed, std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto write : {&db::WriteDrawing, &db::WriteDrawingAC1015}) {
      std::string error;
      auto first = db::ReadDrawing(original, error);
      ASSERT_TRUE(first) << error;
      const std::string once = write(*first);
      if (write == &db::WriteDrawing) {
        EXPECT_NE(once.find("\r\n" + c.text + "\r\n"), std::string::npos);
      }
      auto second = db::ReadDrawing(once, error);
      ASSERT_TRUE(second) << error;
      EXPECT_EQ(write(*second), once);
    }
  }
}

// A file is read in pieces, twice: a drawing far bigger than a piece, whose
// version stands at its end, loads as its bytes read in memory do.
TEST(DrawingFile, ABigFileLoadsAsItsBytesRead) {
  std::string bytes = "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < 20000; ++i)
    bytes += "0\nTEXT\n8\n0\n10\n" + std::to_string(i) + "\n20\n0.5\n1\n\xE4\xB8\xAD" + std::to_string(i) + "\n";
  bytes += "0\nENDSEC\n0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n0\nENDSEC\n0\nEOF\n";
  auto folder = std::filesystem::temp_directory_path() / "drawing_file_big_test";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "big.dxf").string();
  std::ofstream(path, std::ios::binary) << bytes;
  std::string error;
  auto loaded = db::LoadDrawingFile(path, error);
  ASSERT_TRUE(loaded) << error;
  auto read = db::ReadDrawing(bytes, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(db::WriteDrawing(*loaded), db::WriteDrawing(*read));
  EXPECT_EQ(db::GroupText(db::Entities(*loaded).back()->groups, 1), "\xE4\xB8\xAD" "19999");
  // A folder is no drawing file.
  EXPECT_FALSE(db::LoadDrawingFile(folder.string(), error));
  EXPECT_EQ(error, "cannot open " + folder.string());
  std::filesystem::remove_all(folder);
}

TEST(DrawingFile, FailedSaveKeepsTheOldFile) {
  auto folder = std::filesystem::temp_directory_path() / "drawing_file_test";
  std::filesystem::create_directories(folder);
  std::string path = (folder / "a.dxf").string();
  auto d = db::NewDrawing();
  ASSERT_TRUE(db::SaveDrawingFile(*d, path));
  db::AddTableRecord(*d, "LAYER", {{0, std::string("LAYER")}, {2, std::string("NEW")}});
  win::FailNextAtomicStep(win::AtomicStep::Rename);
  EXPECT_FALSE(db::SaveDrawingFile(*d, path));
  std::string error;
  auto back = db::LoadDrawingFile(path, error);
  ASSERT_TRUE(back);
  EXPECT_FALSE(db::FindTableRecord(*back, "LAYER", "NEW"));
  std::filesystem::remove_all(folder);
}

}  // namespace
