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

// Only the records of ACDSDATA go without a handle: an object of their names in
// another section is of a kind unknown here and takes one like any other.
TEST(Database, OnlyTheRecordsOfAcisDataGoWithoutAHandle) {
  const std::string text =
      "0\nSECTION\n2\nENTITIES\n0\nACDSRECORD\n8\n0\n0\nACDSSCHEMA\n8\n0\n0\nENDSEC\n"
      "0\nSECTION\n2\nACDSDATA\n0\nACDSSCHEMA\n90\n0\n0\nACDSRECORD\n90\n1\n0\nENDSEC\n0\nEOF\n";
  std::string error;
  auto d = db::ReadDrawing(text, error);
  ASSERT_TRUE(d) << error;
  const auto& list = db::Entities(*d);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->handle, 1u);
  EXPECT_EQ(list[1]->handle, 2u);
  for (const db::Object* record : db::FindSection(*d, "ACDSDATA")->objects) {
    EXPECT_EQ(record->handle, 0u) << record->Type();
    EXPECT_EQ(db::FindGroup(record->groups, 5), nullptr) << record->Type();
  }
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

// Every handle of a file is kept, whatever its value, so that what points at it
// still does; only a handle met twice is numbered anew. New handles lie above the
// seed and every handle, and where a handle stands at the top of the range they
// take the lowest free ones from the seed on: they never run past the top to 0,
// which names no object, nor onto a handle in use.
TEST(Database, HandlesNeverRunPastTheTopOfTheRange) {
  const struct {
    const char* seed;
    std::vector<const char*> handles;  // of the file's lines, "" for none
    std::vector<std::uint64_t> read;   // the lines' handles once read
    std::vector<std::uint64_t> made;   // of three new lines, in turn
  } cases[] = {
      {"FFFFFFFFFFFFFFFF", {"FFFFFFFFFFFFFFFE", "2A", ""}, {0xFFFFFFFFFFFFFFFE, 0x2A, 0xFFFFFFFFFFFFFFFF}, {1, 2, 3}},
      {"56", {"53", "FFFFFFFFFFFFFFFF", "", "57"}, {0x53, 0xFFFFFFFFFFFFFFFF, 0x56, 0x57}, {0x58, 0x59, 0x5A}},
      {"8000000000000000",
       {"8000000000000001", "8000000000000001", "8000000000000000"},
       {0x8000000000000001, 0x8000000000000002, 0x8000000000000000},
       {0x8000000000000003, 0x8000000000000004, 0x8000000000000005}},
      {"1", {"FFFFFFFFFFFFFFFF", "1", "3", ""}, {0xFFFFFFFFFFFFFFFF, 1, 3, 2}, {4, 5, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    std::string text =
        std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$HANDSEED\n5\n") + c.seed +
        "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (const char* handle : c.handles)
      text += std::string("0\nLINE\n") + (*handle ? std::string("5\n") + handle + "\n" : "") + "8\n0\n";
    text += "0\nENDSEC\n0\nEOF\n";
    std::string error;
    auto d = db::ReadDrawing(text, error);
    ASSERT_TRUE(d) << error;
    const auto& list = db::Entities(*d);
    ASSERT_EQ(list.size(), c.read.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i]->handle, c.read[i]) << i;
      EXPECT_EQ(db::FindObject(*d, c.read[i]), list[i]) << i;
    }
    // A save names the next new handle as its seed, which a reader takes up again.
    auto reread = db::ReadDrawing(db::WriteDrawing(*d), error);
    ASSERT_TRUE(reread) << error;
    EXPECT_EQ(reread->nextHandle, c.made.front());
    for (auto write : {&db::WriteDrawing, &db::WriteDrawingAC1015}) {
      std::set<std::uint64_t> handles;
      const WrittenHandles written = HandlesIn(write(*d));
      for (const std::uint64_t handle : written.objects) {
        EXPECT_NE(handle, 0u);
        EXPECT_TRUE(handles.insert(handle).second) << std::hex << handle;
      }
      EXPECT_FALSE(handles.contains(written.seed)) << std::hex << written.seed;
    }
    for (const std::uint64_t made : c.made) {
      db::Object line;
      line.groups = {{0, "LINE"}, {8, "0"}};
      EXPECT_EQ(db::AdoptObject(*d, std::move(line))->handle, made);
    }
  }
}

// The layer of the object each pointer of a kind (1005 in the extended data,
// 340 of a GROUP) names, in order, "" for none.
std::vector<std::string> NamedLayers(const db::Database& d, const db::GroupList& groups, int code) {
  std::vector<std::string> layers;
  for (const Group& g : groups) {
    if (g.code != code) continue;
    std::uint64_t handle = 0;
    if (const auto h = g.AsHandle()) handle = h->value;
    else db::ParseHandle(g.AsText().value_or(""), handle);
    const db::Object* named = db::FindObject(d, handle);
    layers.push_back(named ? db::GroupText(named->groups, 8) : "");
  }
  return layers;
}

// Handles in the top half of the range, named by a group's members and by
// extended data, still name the same objects after a save and in the 2000 layout;
// of two lines with one handle, the second takes a new one and is named by none.
TEST(Database, HandlesInTheTopHalfStillNameTheirObjects) {
  const std::string entities =
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n8000000000000001\n8\nA\n0\nLINE\n5\nFFFFFFFFFFFFFFFF\n8\nB\n"
      "0\nLINE\n5\n8000000000000001\n8\nTWIN\n"
      "0\nLINE\n5\n8000000000000002\n8\nLINKS\n1001\nAPP\n1005\nFFFFFFFFFFFFFFFF\n1005\n8000000000000001\n"
      "0\nENDSEC\n";
  const std::string tables = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nAPPID\n0\nAPPID\n5\n12\n2\nAPP\n70\n0\n"
                             "0\nENDTAB\n0\nENDSEC\n";
  const std::string group = "0\nSECTION\n2\nOBJECTS\n0\nGROUP\n5\n9000000000000000\n100\nAcDbGroup\n"
                            "340\n8000000000000001\n340\nFFFFFFFFFFFFFFFF\n0\nENDSEC\n";
  const struct {
    const char* version;
    std::string objects;
  } layouts[] = {{"AC1009", ""}, {"AC1015", group}};
  for (const auto& layout : layouts) {
    const std::string text = std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n") + layout.version +
                             "\n9\n$HANDSEED\n5\n20\n0\nENDSEC\n" + tables + entities + layout.objects + "0\nEOF\n";
    for (auto write : {&db::WriteDrawing, &db::WriteDrawingAC1015}) {
      SCOPED_TRACE(std::string(layout.version) + (write == &db::WriteDrawing ? " saved" : " in the 2000 layout"));
      std::string error;
      auto read = db::ReadDrawing(text, error);
      ASSERT_TRUE(read) << error;
      auto d = db::ReadDrawing(write(*read), error);
      ASSERT_TRUE(d) << error;
      const db::Object* links = nullptr;
      for (const db::Object* o : db::Entities(*d))
        if (db::GroupText(o->groups, 8) == "LINKS") links = o;
      ASSERT_TRUE(links);
      EXPECT_EQ(NamedLayers(*d, links->xdata, 1005), (std::vector<std::string>{"B", "A"}));
      if (layout.objects.empty()) continue;
      const db::Object* members = db::FindObject(*d, 0x9000000000000000);
      ASSERT_TRUE(members);
      EXPECT_EQ(NamedLayers(*d, members->groups, 340), (std::vector<std::string>{"A", "B"}));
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
