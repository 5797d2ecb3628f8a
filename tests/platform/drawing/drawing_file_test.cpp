#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/drawing/drawing_file.h"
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
  // characters 936 has, read as such and written as the file spelled them; the
  // bytes after them stay.
  EXPECT_EQ(name.substr(0, 35), "\\U+039B\\U+0391\\U+0393\\U+0395\\U+03A1");
  EXPECT_EQ(db::HeaderText(*d, "$CLAYER", "").substr(0, 10), "ΛΑΓΕΡ");
  EXPECT_EQ(LineWith(db::WriteDrawing(*d), "\xC4\xDC"), name);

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
               {"drawing-save-ebcdic-shift.dxf", "\\U+039B\\U+0390"}};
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

// A file is read once, in pieces: a drawing far bigger than a piece, whose
// version stands at its end (its texts decoded once the file has said how they
// read), loads as its bytes read in memory do.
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
