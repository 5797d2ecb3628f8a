/*
 * Tests how a layer-code table, parsed from CP936 text, turns layer templates into layer names and
 * a colour, and how the setwall function stores the wall index. ParseLayerCodes fills a
 * LayerCodeTable with records, a prefix and a group boundary. ExpandLayerCodes reads all three.
 * The table's wallIndex picks the wall line that mode 1 expands to.
 */
#include <gtest/gtest.h>

#include "platform/win/codepage.h"
#include "tests/support/vok_host.h"
#include "vok/spine/layer_codes.h"

namespace {

// The example table: five records, a group line, two more; prefix "P-".
LayerCodeTable ExampleTable() {
  // The "//// P-" line sets the prefix. The "----" line ends the group of codes that takes that
  // prefix. The last record, PUB_, is given no colour.
  LayerCodeTable table;
  ParseLayerCodes(win::Utf8ToCp936("//// P-\n墙线 WALL 1\n墙-A WALL-A 2\n墙-B WALL-B 3\n轴线 axis 5\n"
                                   "立面 ELEV 6\n----\n标注 DIM 3\n公共 PUB_\n"),
                  table);
  return table;
}

struct Case {
  const char* layerTemplate;
  int mode;
  const char* name;
  const char* colour;
};

TEST(LayerCodes, ExpandsTheExampleTemplates) {
  LayerCodeTable table = ExampleTable();
  // wallIndex 1 makes mode 1 pick the second wall line, WALL-A with colour 2.
  table.wallIndex = 1;
  // Codes before the group line get the prefix "P-" and codes after it do not. The colour comes
  // from the last code expanded, or "7" when no code matched. Text outside the codes stays where
  // it stands. Mode 0 joins all three wall lines with commas, and mode 2 takes the first one.
  const Case cases[] = {
      {"/轴线", 1, "P-AXIS", "5"},
      {"/标注", 1, "DIM", "3"},
      {"/公共/标注", 1, "PUB_DIM", "3"},
      {"/轴线*", 1, "P-AXIS*", "5"},
      {"*/轴线", 1, "P-*AXIS", "5"},
      {"X/轴线", 1, "XP-AXIS", "5"},
      {"/墙线", 0, "P-WALL,P-WALL-A,P-WALL-B", "7"},
      {"/墙线", 1, "P-WALL-A", "2"},
      {"/墙线", 2, "P-WALL", "1"},
      {"/轴线,/标注", 1, "P-AXIS,DIM", "3"},
      {"/标注,/轴线", 1, "DIM,P-AXIS", "5"},
      {"/XY", 1, "XY", "7"},
      {"", 1, "", "7"},
#if HOST_UNICODE
      // The elevation code with one character before it keeps its colour.
      {"A/立面/轴线", 1, "AP-ELEVAXIS", "6"},
#else
      {"ABC/立面/轴线", 1, "ABCP-ELEVAXIS", "6"},
#endif
      {"/立面/轴线", 1, "P-ELEVAXIS", "5"},
      {"/轴", 1, "轴", "7"},
  };
  for (const Case& c : cases) {
    HostString colour;
    HostString name = ExpandLayerCodes(HostFromUtf8(c.layerTemplate), &colour, c.mode, table);
    EXPECT_EQ(HostToUtf8(name), c.name) << c.layerTemplate << " mode " << c.mode;
    EXPECT_EQ(HostToUtf8(colour), c.colour) << c.layerTemplate << " mode " << c.mode;
  }
}

TEST(LayerCodes, ReadsGroupsAndDefaults) {
  LayerCodeTable table = ExampleTable();
  // Seven records are read, five of them before the group line and the first three of those wall
  // lines. The name "axis" is upper-cased, and PUB_ gets the default colour "7".
  ASSERT_EQ(table.records.size(), 7u);
  EXPECT_EQ(table.groupBoundary, 5u);
  EXPECT_EQ(table.wallLineGroupEnd, 3u);
  EXPECT_EQ(HostToUtf8(table.prefix), "P-");
  EXPECT_EQ(HostToUtf8(table.records[3].name), "AXIS");
  EXPECT_EQ(HostToUtf8(table.records[6].colour), "7");
}

TEST(LayerCodes, LongLinesAndBadCodes) {
  LayerCodeTable table;
  std::string longName(200, 'N');
  ParseLayerCodes(win::Utf8ToCp936("轴线 " + longName + " 12345\nAB\n\n"), table);
#if HOST_UNICODE
  ASSERT_EQ(table.records.size(), 2u);
  EXPECT_EQ(HostToUtf8(table.records[1].name), "");
  EXPECT_EQ(HostToUtf8(table.records[1].colour), "");
  LayerCodeTable refused;
  ParseLayerCodes("ABCD X 1\n", refused);
  EXPECT_TRUE(refused.records.empty());
#else
  ASSERT_EQ(table.records.size(), 1u);
#endif
  // The 200-character name is cut to 15 characters, and the colour 12345 is cut to 123.
  EXPECT_EQ(HostToUtf8(table.records[0].name), std::string(15, 'N'));
  EXPECT_EQ(HostToUtf8(table.records[0].colour), "123");
  // With no group line in the text, the boundary equals the record count.
  EXPECT_EQ(table.groupBoundary, table.records.size());
}

// Any index is kept; the walk over the wall lines decides what it names.
TEST(LayerCodes, WallIndexOfAnyValue) {
  LayerCodeTable table = ExampleTable();
  // wallsOnly has no prefix line, so its names come out without "P-".
  LayerCodeTable wallsOnly;
  ParseLayerCodes(win::Utf8ToCp936("墙线 WALL 1\n墙-A WALL-A 2\n"), wallsOnly);
  const struct {
    const LayerCodeTable* table;
    short index;
    const char* name;
    const char* colour;
  } cases[] = {
      {&table, 0, "P-WALL", "1"},
      {&table, 2, "P-WALL-B", "3"},
      {&table, 3, "P-AXIS", "5"},  // past the wall lines: the record after them
      {&table, -1, "P-AXIS", "5"},
      {&wallsOnly, 1, "WALL-A", "2"},
      {&wallsOnly, 9, "WALL-A", "2"},  // the table ends first: its last record
  };
  for (const auto& c : cases) {
    // Each case works on a copy, so setting the index never changes the shared tables.
    LayerCodeTable t = *c.table;
    t.wallIndex = c.index;
    HostString colour;
    EXPECT_EQ(HostToUtf8(ExpandLayerCodes(HostFromUtf8("/墙线"), &colour, 1, t)), c.name) << c.index;
    EXPECT_EQ(HostToUtf8(colour), c.colour) << c.index;
  }
}

class SetwallTest : public VokHostTest {};

// setwall without an argument answers the stored index, starting at 0. With a number it stores the
// index and answers nil. 2.9 is stored as 2, and a string leaves the index as it was.
TEST_F(SetwallTest, StoresAnyIndex) {
  const struct {
    const char* lisp;
    const char* answer;
  } steps[] = {
      {"(setwall)", "0"},
      {"(setwall 9)", "nil"},
      {"(list (setwall) (glayer \"/墙线\" T))", "(9 \"AXIS\")"},  // past the five wall lines
      {"(setwall -3)", "nil"},
      {"(setwall)", "-3"},
      {"(setwall 2.9)", "nil"},
      {"(glayer \"/墙线\" T)", "\"WALL-B\""},
      {"(setwall \"x\")", "nil"},
      {"(setwall)", "2"},
  };
  for (const auto& step : steps) EXPECT_EQ(Eval(step.lisp), step.answer) << step.lisp;
}

}  // namespace
