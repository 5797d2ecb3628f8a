#include <gtest/gtest.h>

#include <set>

#include "platform/drawing/database.h"
#include "platform/drawing/drawing_file.h"
#include "platform/drawing/format_2000.h"

namespace {

using db::Group;
using db::GroupList;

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
// in the file each fault stands: a bad tag first, then tags that end before the
// end of file, then a bad group, then records that make no drawing.
TEST(Database, TheErrorReportedIsTheFirstLayers) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"0\nLINE\n40\nx\n0\nSECTION\n2\nENTITIES\nbad\n", "bad group code on line 9"},
      {"0\nLINE\n40\nx\n0\nSECTION\n2\nENTITIES\n", "no end of file"},
      {"0\nLINE\n0\nSECTION\n40\nx\n0\nEOF\n", "bad real in tag 3"},
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1\n20\ny\n0\nENDSEC\n0\nEOF\n", "bad coordinate in tag 5"},
      {"0\nSECTION\n0\nLINE\n0\nENDSEC\n0\nEOF\n", "group outside a section"},
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n0\nEOF\n", "section without its end"},
      {"0\nSECTION\n0\nEOF\n", "group outside a section"},
      {"", "no end of file"},
      {"0\nEOF\n", "no section"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(db::ReadDrawing(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// The file is read once: texts read before the version and code page that say
// how they read are decoded when the file has said it, wherever they stand, and
// keep their spelling.
TEST(Database, TheVersionAnywhereDecidesHowEveryTextReads) {
  const struct {
    std::string texts, header, decoded;
  } cases[] = {
      {"\xE4\xB8\xAD", "9\n$ACADVER\n1\nAC1021\n", "\xE4\xB8\xAD"},
      {"\xC4\\U+00c4\\U+00C4^ \\U+4e2d", "9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1252\n", "ÄÄÄ^中"},
      {"\xC4\\U+00c4", "9\n$DWGCODEPAGE\n3\nANSI_1252\n9\n$ACADVER\n1\nAC1021\n", "\xEF\x9F\x84\\U+00c4"},
      {"\xC7\xBD\\U+00c4", "", "墙Ä"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    const std::string text = "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\n" + c.texts + "\n1001\nAPP\n1000\n" + c.texts +
                             "\n0\nENDSEC\n0\nSECTION\n2\nHEADER\n" + c.header + "9\n$X\n1\n" + c.texts +
                             "\n0\nENDSEC\n0\nEOF\n";
    std::string error;
    auto d = db::ReadDrawing(text, error);
    ASSERT_TRUE(d) << error;
    const db::Object& entity = *db::Entities(*d)[0];
    EXPECT_EQ(db::GroupText(entity.groups, 1), c.decoded);
    EXPECT_EQ(db::GroupText(entity.xdata, 1000), c.decoded);
    EXPECT_EQ(db::HeaderText(*d, "$X", ""), c.decoded);
    const std::string written = db::WriteDrawing(*d), line = "\r\n" + c.texts + "\r\n";
    std::size_t lines = 0;
    for (std::size_t at = written.find(line); at != std::string::npos; at = written.find(line, at + 1)) ++lines;
    EXPECT_EQ(lines, 3u);
  }
  // A section's name too.
  std::string error;
  auto d = db::ReadDrawing(
      "0\nSECTION\n2\nX\xC4\n0\nENDSEC\n0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\n"
      "ANSI_1252\n0\nENDSEC\n0\nEOF\n",
      error);
  ASSERT_TRUE(d) << error;
  EXPECT_TRUE(db::FindSection(*d, "XÄ"));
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

TEST(Database, AHandleSeedInAGroupOfNoTextIsKept) {
  std::string error;
  auto d = db::ReadDrawing("0\nSECTION\n2\nHEADER\n9\n$HANDSEED\n70\n5\n0\nENDSEC\n0\nEOF\n", error);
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

}  // namespace
