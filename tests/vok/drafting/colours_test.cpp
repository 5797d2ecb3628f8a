/*
 * Tests the host's colour functions through the VokHostTest fixture's Eval. rgb_aci maps a colour
 * string to a palette index. The palette that HostColor reports is checked against published
 * values, and AcCmEntityColor::lookUpACI must map every palette colour back to an index of the
 * same colour. colordlg_tc runs a dialog whose choices are queued beforehand with host-input, and
 * the arguments it was called with are read back with host-recorded. When HOST_GEN is 15 or less,
 * only a check that both Lisp functions are undefined is built.
 */
#include <array>
#include <string>

#include "platform/host/colors.h"
#include "tests/support/vok_host.h"

namespace {

using ColoursTest = VokHostTest;

#if HOST_GEN > 15

TEST_F(ColoursTest, NearestIndexOfAColourString) {
  const struct {
    const char* colour;
    const char* answer;
  } cases[] = {
      {"RGB:255,0,0", "1"},        // 1 and 10 are both pure red: the lower wins
      {"rgb:0,0,255", "5"},
      {"RGB:255,255,255", "7"},    // 7 and 255 are both white
      {"RGB:128,128,128", "8"},
      {"RGB:204,0,0", "12"},
      {"RGB:250,5,3", "1"},
      {"RGB:-1,256,0", "1"},       // each value modulo 256: 255,0,0
      {"RGB:0,255", "3"},          // a missing number is 0
      {"RGB:0,255,x", "3"},
      {"RGB:100000000000000000255,0,0", "1"},  // 10^20 + 255 is 255 modulo 256
      {"7", "7"},
      {" 12abc", "12"},
      {"BYLAYER", "0"},
      {"BYBLOCK", "0"},
      {"-3", "-3"},
      {"", "0"},
  };
  // Each colour is pasted between quotes into a Lisp string literal, so a case must hold no double
  // quote or backslash. The streamed colour names a failing case.
  for (const auto& c : cases)
    EXPECT_EQ(Eval(std::string("(rgb_aci \"") + c.colour + "\")"), c.answer) << c.colour;
  // A number instead of a string, and no argument at all, both give nil rather than an index.
  EXPECT_EQ(Eval("(rgb_aci 5)"), "nil");
  EXPECT_EQ(Eval("(rgb_aci)"), "nil");
}

// A sample of the published palette: the named colours, the five brightnesses of
// red once saturated and once half way to white, hues between and the grey ends.
TEST_F(ColoursTest, PaletteMatchesThePublishedValues) {
  const struct {
    int index, red, green, blue;
  } published[] = {
      {1, 255, 0, 0},      {2, 255, 255, 0},    {3, 0, 255, 0},     {4, 0, 255, 255},   {5, 0, 0, 255},
      {6, 255, 0, 255},    {7, 255, 255, 255},  {8, 128, 128, 128}, {9, 192, 192, 192}, {10, 255, 0, 0},
      {11, 255, 127, 127}, {12, 204, 0, 0},     {13, 204, 102, 102}, {14, 153, 0, 0},   {15, 153, 76, 76},
      {16, 127, 0, 0},     {17, 127, 63, 63},   {18, 76, 0, 0},     {19, 76, 38, 38},   {20, 255, 63, 0},
      {21, 255, 159, 127}, {30, 255, 127, 0},   {40, 255, 191, 0},  {50, 255, 255, 0},  {90, 0, 255, 0},
      {130, 0, 255, 255},  {170, 0, 0, 255},    {210, 255, 0, 255}, {250, 51, 51, 51},  {255, 255, 255, 255},
  };
  for (const auto& p : published) {
    HostColor colour;
    // ASSERT stops the test at the first index setColorIndex rejects, so the colour reads never
    // run on an unset colour.
    ASSERT_TRUE(colour.setColorIndex(p.index));
    EXPECT_EQ((std::array<int, 3>{colour.red(), colour.green(), colour.blue()}),
              (std::array<int, 3>{p.red, p.green, p.blue}))
        << p.index;
  }
}

TEST_F(ColoursTest, EveryPaletteColourFindsItself) {
  for (int index = 1; index < 256; ++index) {
    HostColor colour;
    ASSERT_TRUE(colour.setColorIndex(index));
    // Duplicate colours such as 1 and 10 mean the index found need not equal the one set.
    const int found = AcCmEntityColor::lookUpACI(colour.red(), colour.green(), colour.blue());
    HostColor same;
    same.setColorIndex(found);
    // Ties must resolve to an index no higher than the one set; for index 10, pure red, this
    // allows 1.
    EXPECT_LE(found, index);
    // Packs each colour as red*65536 + green*256 + blue, so 255,0,0 gives 16711680. Only equal
    // colours, not equal indices, are required.
    EXPECT_EQ(same.red() * 65536 + same.green() * 256 + same.blue(),
              colour.red() * 65536 + colour.green() * 256 + colour.blue())
        << index;
  }
}

TEST_F(ColoursTest, DialogChoices) {
  const struct {
    const char* call;
    const char* actions;
    const char* answer;
  } cases[] = {
      {"(colordlg_tc \"RGB:255,0,0\")", "'(dialog \"index\" 3)", "\"3\""},
      {"(colordlg_tc \"1\")", "'(dialog \"rgb\" 10 20 30)", "\"RGB:10,20,30\""},
      {"(colordlg_tc \"1\")", "'(dialog \"book\" \"BOOK A\" \"Sky 01\" 90 160 220)", "\"RGB:90,160,220\""},
      {"(colordlg_tc \"1\")", "'(dialog \"bylayer\")", "\"BYLAYER\""},
      {"(colordlg_tc \"1\")", "'(dialog \"byblock\")", "\"BYBLOCK\""},
      {"(colordlg_tc \"1\")", "'(dialog \"cancel\")", "nil"},
      {"(colordlg_tc \"1\")", "", "nil"},  // nothing queued: the batch host cancels
      // Out-of-range choices are passed over; the dialog waits for the next one.
      {"(colordlg_tc \"1\")", "'(dialog \"index\" 0) '(dialog \"rgb\" 1 2 256) '(dialog \"index\" 255)", "\"255\""},
      // "ok" confirms the colour the dialog opened on.
      {"(colordlg_tc \"rgb:300,-1\")", "'(dialog \"ok\")", "\"RGB:44,255,0\""},
      {"(colordlg_tc \"bYbLoCk\")", "'(dialog \"ok\")", "\"BYBLOCK\""},
      {"(colordlg_tc \"ByLayer\")", "'(dialog \"ok\")", "\"BYLAYER\""},
      {"(colordlg_tc \"42 x\")", "'(dialog \"ok\")", "\"42\""},
      // Without BYLAYER and BYBLOCK their choices are passed over.
      {"(colordlg_tc \"2\" nil)", "'(dialog \"bylayer\") '(dialog \"byblock\") '(dialog \"index\" 5)", "\"5\""},
  };
  for (const auto& c : cases) {
    // Actions are queued only when the case has any, so the empty case calls the dialog with
    // nothing queued.
    if (*c.actions) Eval(std::string("(host-input ") + c.actions + ")");
    EXPECT_EQ(Eval(c.call), c.answer) << c.call << " " << c.actions;
    Eval("(host-recorded \"colour-dialogs\")");
  }
}

TEST_F(ColoursTest, DialogArgumentsAreKept) {
  Eval("(host-input '(dialog \"ok\") '(dialog \"ok\") '(dialog \"ok\"))");
  Eval("(colordlg_tc \"RGB:255,0,0\") (colordlg_tc \"BYLAYER\" nil) (colordlg_tc \"3\" T)");
  // The first call passed no second argument, yet its entry holds T, so an omitted second argument
  // is recorded as T.
  EXPECT_EQ(Eval("(host-recorded \"colour-dialogs\")"),
            "((\"RGB:255,0,0\" T \"BYLAYER\" 7) (\"BYLAYER\" nil \"BYLAYER\" 7) (\"3\" T \"BYLAYER\" 7))");
  // With a number instead of a string the call gives nil, and the next line shows it left no
  // entry.
  EXPECT_EQ(Eval("(colordlg_tc 3)"), "nil");
  EXPECT_EQ(Eval("(host-recorded \"colour-dialogs\")"), "nil");
}

#else

TEST_F(ColoursTest, TheGeneration15HostHasNoColourFunctions) {
  // type of a symbol with no function bound to it gives nil.
  EXPECT_EQ(Eval("(type rgb_aci)"), "nil");
  EXPECT_EQ(Eval("(type colordlg_tc)"), "nil");
}

#endif

}  // namespace
