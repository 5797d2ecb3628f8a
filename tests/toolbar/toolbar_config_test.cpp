// Reading Toolbar.config: fields, markers, blocks, lines; position records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/desktop/desktop_control.h"
#include "platform/host/text.h"
#include "platform/win/codepage.h"
#include "toolbar/toolbar_config.h"
#include "toolbar/toolbar_positions.h"

namespace {

// Converts UTF-8 to UTF-16 and back, so cases can be written as UTF-8 literals.
std::u16string W(const std::string& utf8) { return win::Utf8ToUtf16(utf8); }
std::string U(const std::u16string& text) { return win::Utf16ToUtf8(text); }

// Taking the recorded message boxes also clears them, so each check sees only boxes shown since
// the last check.
std::vector<std::string> Messages() {
  std::vector<std::string> texts;
  for (const auto& box : win::HostTakeMessageBoxes()) texts.push_back(box.text);
  return texts;
}

ConfigLines Lines(std::initializer_list<const char*> utf8) {
  ConfigLines lines;
  for (const char* line : utf8) lines.push_back(W(line));
  return lines;
}

// The two marker errors, compared byte for byte: kBrackets for the "#TOOLBARS" pair and kBlocks
// for the "#TOOLBAR" blocks.
const std::string kBrackets = "配置文件中的“#TOOLBARS”标记不匹配，请检查后修正重试！";
const std::string kBlocks = "配置文件中的“#TOOLBAR”标记不匹配，请检查后修正重试！";

}  // namespace

// A trailing separator ends the last field without adding an empty one, so "a$b$" gives two fields
// and "$" gives one empty field; spaces inside fields are kept, and a newline also splits.
TEST(ToolbarConfig, SplitFields) {
  struct Case {
    const char* line;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"a$b", {"a", "b"}},
      {"a$$b", {"a", "", "b"}},
      {"$a", {"", "a"}},
      {"a$b$", {"a", "b"}},
      {"a$$", {"a", ""}},
      {"", {}},
      {"$", {""}},
      {"Name$上$10$20$$bmp", {"Name", "上", "10", "20", "", "bmp"}},
      {"Name$上$10$20$1$", {"Name", "上", "10", "20", "1"}},
      {" 工具 $ 帮助 ", {" 工具 ", " 帮助 "}},
      {"a\nb$c", {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // SplitFields appends, so the existing first entry stays and the loop below skips it; the
    // return value counts only the new fields.
    std::vector<std::u16string> fields{u"kept"};
    EXPECT_EQ(SplitFields(W(c.line), u'$', fields), static_cast<int>(c.fields.size()));
    std::vector<std::string> got;
    for (std::size_t i = 1; i < fields.size(); ++i) got.push_back(U(fields[i]));
    EXPECT_EQ(got, c.fields);
  }
}

// Consecutive delimiters give an empty token instead of being skipped; a null first argument
// continues from the previous cut, and once the text is used up every call returns null.
TEST(ToolbarConfig, NextTokenContinuesFromTheLastCut) {
  char text[] = "x,,y";
  EXPECT_STREQ(NextToken(text, ","), "x");
  EXPECT_STREQ(NextToken(nullptr, ","), "");
  EXPECT_STREQ(NextToken(nullptr, ","), "y");
  EXPECT_EQ(NextToken(nullptr, ","), nullptr);
  EXPECT_EQ(NextToken(nullptr, ","), nullptr);
}

// Markers match without regard to case; exactly two "#toolbars" lines must exist, and start and
// end receive their indices; the count of "##toolbar" lines across the whole file must be even,
// and each failure shows one message box.
TEST(ToolbarConfig, CheckConfigMarkers) {
  struct Case {
    ConfigLines lines;
    std::string message;  // empty: valid
    int start, end;
  };
  const Case cases[] = {
      {Lines({"#toolbars", "##toolbar", "h", "##toolbar", "#toolbars"}), "", 0, 4},
      {Lines({"x", "#TOOLBARS", "##TOOLBAR", "##Toolbar", "#Toolbars"}), "", 1, 4},
      {Lines({}), kBrackets, 0, 0},
      {Lines({"#toolbars"}), kBrackets, 0, 0},
      {Lines({"#toolbars", "#toolbars", "#toolbars"}), kBrackets, 0, 0},
      {Lines({"#toolbars", "##toolbar", "#toolbars"}), kBlocks, 0, 0},
      // Outside the brackets a marker still counts for the parity.
      {Lines({"##toolbar", "#toolbars", "##toolbar", "h", "##toolbar", "#toolbars"}), kBlocks, 0, 0},
      // "##toolbars" is a bracket and a block marker at once.
      {Lines({"##toolbars", "x", "##toolbars"}), "", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    int start = -1, end = -1;
    const bool valid = CheckConfigMarkers(c.lines, start, end);
    EXPECT_EQ(valid, c.message.empty());
    if (valid) {
      EXPECT_EQ(start, c.start);
      EXPECT_EQ(end, c.end);
      EXPECT_TRUE(Messages().empty());
    } else {
      EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    }
  }
}

// Starting after end, each call finds the next pair of block markers before the limit 11, the
// closing "#toolbars"; "between" at index 5 lies outside any block, and the opening at 9 finds no
// closing marker before 11, so the search stops after two blocks.
TEST(ToolbarConfig, FindNextToolbarBlock) {
  const ConfigLines lines = Lines({"##toolbar", "#toolbars", "##TOOLBAR", "a", "##toolbar", "between", "##toolbar",
                                   "b", "##toolbar", "##toolbar", "lone", "#toolbars", "##toolbar"});
  int start = 1, end = 1;
  std::vector<std::pair<int, int>> blocks;
  while (FindNextToolbarBlock(start, end, 11, lines)) blocks.emplace_back(start, end);
  EXPECT_EQ(blocks, (std::vector<std::pair<int, int>>{{2, 4}, {6, 8}}));
}

// Reading drops comment lines, indented ones too, keeps blank lines, trims leading whitespace,
// accepts both CR LF and LF endings and a last line without one, and decodes code page 936; a
// missing file gives no lines.
TEST(ToolbarConfig, ReadConfigLines) {
  const std::string folder = (std::filesystem::temp_directory_path() / "toolbar-config-XXXXXX").string();
  std::string made = folder;
  // mkdtemp replaces the XXXXXX in place, giving a fresh folder on each run.
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  {
    std::ofstream file(made + "/Toolbar.config", std::ios::binary);
    file << "; header comment\r\n  \t; indented comment\r\n#toolbars\r\n\r\n   " << win::Utf8ToCp936("工具$上")
         << "\r\nlf only\nlast";
  }
  ConfigLines lines;
  // The folder is passed with its trailing slash, and the file name Toolbar.config is added to it.
  ReadConfigLines(W(made + "/"), lines);
  std::vector<std::string> got;
  for (const auto& line : lines) got.push_back(U(line));
  EXPECT_EQ(got, (std::vector<std::string>{"#toolbars", "", "工具$上", "lf only", "last"}));

  ConfigLines none;
  ReadConfigLines(W(made + "/missing/"), none);
  EXPECT_TRUE(none.empty());
  std::filesystem::remove_all(made);
}

// A position record is name, dock word, left, top and row count, each followed by "$"; a row count
// of -1 is written empty.
TEST(ToolbarPositions, RecordsAndHeaderLines) {
  EXPECT_EQ(U(PositionRecord(u"Name", u"左", 0, 150, -1)), "Name$左$0$150$$");
  EXPECT_EQ(U(PositionRecord(u"Name", u"浮", 300, 200, 2)), "Name$浮$300$200$2$");
  const PositionRecords records = {{u"工具", W("工具$左$0$150$$")}, {u"Float", W("Float$浮$3$4$2$")}};
  struct Case {
    const char* line;
    const char* updated;
  };
  // A header line takes its record when its first field, trimmed, equals a record's name exactly
  // and the line has at least five "$"; the first five fields are replaced while leading spaces
  // and anything after the fifth "$" are kept, and the test expects a header repeated in that tail
  // to be replaced too.
  const Case cases[] = {
      {"工具$上$10$20$$\\bmp", "工具$左$0$150$$\\bmp"},
      {"  工具 $上$10$20$1$bmp$x", "  工具$左$0$150$$bmp$x"},
      {"工具$上$10$20$bmp", "工具$上$10$20$bmp"},     // fewer than five "$"
      {"工具X$上$10$20$$bmp", "工具X$上$10$20$$bmp"},  // no record
      {"float$上$10$20$$bmp", "float$上$10$20$$bmp"},  // names match exactly
      {"Float$浮$1$1$1$Float$浮$1$1$1$", "Float$浮$3$4$2$Float$浮$3$4$2$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(U(UpdateHeaderLine(W(c.line), records)), c.updated);
  }
}

// Only the first line after a block's opening marker, past blank lines and lines starting with
// ";", counts as a header; the line before any marker, B after an indented comment and C after a
// closing marker all stay as they were.
TEST(ToolbarPositions, OnlyHeadersAfterABlockMarkerChange) {
  const PositionRecords records = {{u"A", u"A$左$1$2$$"}, {u"B", u"B$右$3$4$$"}, {u"C", u"C$下$5$6$$"}};
  const std::vector<std::string> lines = {
      "A$上$0$0$$x",  // before any marker
      "#toolbars", "", ";c", "##toolbar", "", "A$上$0$0$$x", "btn$h$m$b.bmp", "##toolbar",
      "##toolbar", "  ;indented", "B$上$0$0$$x", "##toolbar", "C$上$0$0$$x", "#toolbars", "##toolbar"};
  const std::vector<std::string> expected = {
      "A$上$0$0$$x", "#toolbars", "", ";c", "##toolbar", "", "A$左$1$2$$x", "btn$h$m$b.bmp", "##toolbar",
      "##toolbar", "  ;indented", "B$上$0$0$$x", "##toolbar", "C$上$0$0$$x", "#toolbars", "##toolbar"};
  // Text goes in and comes out in code page 936, as the file holds it.
  std::vector<std::string> cp936;
  for (const auto& line : lines) cp936.push_back(win::Utf8ToCp936(line));
  std::vector<std::string> got;
  for (const auto& line : UpdateConfigText(cp936, records)) got.push_back(win::Cp936ToUtf8(line));
  EXPECT_EQ(got, expected);
}
