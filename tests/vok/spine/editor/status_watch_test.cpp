#include "tests/vok/spine/editor/editor_fixture.h"

namespace {

class StatusWatchTest : public EditorTest {
 protected:
  std::string ModeMacro() { return Eval("(getvar \"MODEMACRO\")"); }
  // A TILEMODE change refreshes the scale text while the scale is watched.
  std::string Refreshed(const std::string& before) {
    Eval("(setvar \"MODEMACRO\" \"" + before + "\") (setvar \"TILEMODE\" 1)");
    return ModeMacro();
  }
};

TEST_F(StatusWatchTest, ScaleTextFromTheNormalDimensionStyle) {
  struct Case {
    const char* style;
    const char* dimscale;
    const char* before;
    const char* after;
  } cases[] = {
      {"normal", "1", "xyz", "\"比例1:100 xyz\""},
      {"NORMAL", "0.5", "比例1:100 组开", "\"比例1:50 组开\""},
      {"normal", "1.2345", "", "\"比例1:123.45 \""},
      {"normal", "1.00004", "a b c", "\"比例1:100 b\""},
      // A single word keeps its leading blanks.
      {"normal", "1", "  组开", "\"比例1:100   组开\""},
      {"normal", "1", "  a  b", "\"比例1:100 b\""},
      {"normal", "0.99996", "a", "\"比例1:100.00 a\""},  // 99.996 is 0.996 from its integer part
      {"other", "3", "x", "\"比例1:100 x\""},             // no "normal" style: 1:100
      {"normal", "0", "keep me", "\"keep me\""},          // no scale: unchanged
      {"normal", "-2", "keep me", "\"keep me\""},
  };
  int n = 0;
  for (const Case& c : cases) {
    OpenDrawing("scale" + std::to_string(n++) + ".dxf", DimensionStyle(c.style, c.dimscale), "", "");
    Eval("(watchsv)");
    EXPECT_EQ(Refreshed(c.before), c.after) << c.dimscale << " " << c.before;
  }
}

TEST_F(StatusWatchTest, KillwatchStopsTheRefreshAndIsHarmlessWhenOff) {
  OpenDrawing("a.dxf", DimensionStyle("normal", "2"), "", "");
  EXPECT_EQ(Eval("(killwatch)"), "nil");
  EXPECT_EQ(Refreshed("x"), "\"x\"");
  EXPECT_EQ(Eval("(watchsv)"), "nil");
  EXPECT_EQ(Refreshed("x"), "\"比例1:200 x\"");
  EXPECT_EQ(Eval("(killwatch)"), "nil");
  EXPECT_EQ(Refreshed("x"), "\"x\"");
}

TEST_F(StatusWatchTest, TheStatusLineIsRecorded) {
  OpenDrawing("a.dxf", DimensionStyle("normal", "2"), "", "");
  Eval("(watchsv) (host-recorded \"status\") (setvar \"MODEMACRO\" \"x\") (setvar \"TILEMODE\" 1)");
  EXPECT_EQ(Eval("(host-recorded \"status\")"), "(\"x\" \"比例1:200 x\")");
}

TEST_F(StatusWatchTest, GroupSelectionMarkFollowsPickstyleAfterLisp) {
  OpenDrawing("a.dxf", DimensionStyle("normal", "1"), "", "");
  Eval("(setvar \"MODEMACRO\" \"比例1:100 xyz\")");
  LispEnds();  // every LISP end watches the group switch
  Eval("(setvar \"PICKSTYLE\" 0)");
  EXPECT_EQ(ModeMacro(), "\"比例1:100 组关\"");
  Eval("(setvar \"PICKSTYLE\" 1)");
  EXPECT_EQ(ModeMacro(), "\"比例1:100 组开\"");
  Eval("(setvar \"MODEMACRO\" \"比例1:100 other\")");
  Eval("(setvar \"PICKSTYLE\" 3)");  // bit 0 unchanged: no rewrite
  EXPECT_EQ(ModeMacro(), "\"比例1:100 other\"");
  Eval("(setvar \"PICKSTYLE\" 2)");
  EXPECT_EQ(ModeMacro(), "\"比例1:100 组关\"");
  Eval("(setvar \"MODEMACRO\" \"plain text\") (setvar \"PICKSTYLE\" 1)");
  EXPECT_EQ(ModeMacro(), "\"组开\"");  // the old text is dropped

  // A LISP command without the scale watch ends the watch; its end starts it again.
  LispStarts("(C:WALL)");
  Eval("(setvar \"PICKSTYLE\" 0)");
  EXPECT_EQ(ModeMacro(), "\"组开\"");
  LispEnds();
  EXPECT_EQ(ModeMacro(), "\"组关\"");
}

TEST_F(StatusWatchTest, ScaleWatchSurvivesALispCommand) {
  OpenDrawing("a.dxf", DimensionStyle("normal", "2"), "", "");
  Eval("(watchsv)");
  LispEnds();
  LispStarts("(c:door)");  // bit 1 set: the watch stays, for the scale only
  EXPECT_EQ(Refreshed("x"), "\"比例1:200 x\"");
  Eval("(setvar \"PICKSTYLE\" 0)");
  EXPECT_EQ(ModeMacro(), "\"比例1:200 x\"");
  LispEnds();
}

std::string Viewport(int id, double z) {
  return "0\nVIEWPORT\n8\n0\n410\nLayout1\n10\n100\n20\n100\n30\n" + std::to_string(z) + "\n40\n50\n41\n50\n69\n" +
         std::to_string(id) + "\n";
}

TEST_F(StatusWatchTest, LayoutViewportsCarryTheirScale) {
  OpenDrawing("layout.dxf", DimensionStyle("normal", "1"), "",
              Viewport(1, 0) + Viewport(2, 5000) + Viewport(3, 2500));
  Eval("(setvar \"MODEMACRO\" \"x\") (setvar \"CTAB\" \"Layout1\") (setvar \"TILEMODE\" 0) (setvar \"CVPORT\" 2)");
  EXPECT_EQ(ModeMacro(), "\"x\"");  // not watched yet
  // Switching drawings counts the viewports: two or more start the scale watch.
  Eval("(host-open-drawing) (host-activate-drawing 1)");
  EXPECT_EQ(ModeMacro(), "\"比例1:5000 x\"");
  Eval("(setvar \"CVPORT\" 3)");
  EXPECT_EQ(ModeMacro(), "\"比例1:2500 x\"");

  // A viewport change made by the layout control command does not refresh, except
  // in generation 15.
  Eval("(host-begin-command \"LAYOUT_CONTROL\") (setvar \"CVPORT\" 2) (host-end-command)");
#if HOST_GEN == 15
  EXPECT_EQ(ModeMacro(), "\"比例1:5000 x\"");
#else
  EXPECT_EQ(ModeMacro(), "\"比例1:2500 x\"");
#endif
  // A viewport without an entity gives no scale: the text stays.
  Eval("(setvar \"MODEMACRO\" \"y\") (setvar \"CVPORT\" 7)");
  EXPECT_EQ(ModeMacro(), "\"y\"");
}

TEST_F(StatusWatchTest, OneViewportEndsTheWatchUnlessTheGroupSwitchIsWatched) {
  OpenDrawing("a.dxf", DimensionStyle("normal", "2"), "", "");
  Eval("(watchsv) (host-open-drawing) (host-activate-drawing 1)");  // model space: one viewport
  EXPECT_EQ(Refreshed("x"), "\"x\"");
  Eval("(host-model-viewports 2) (host-activate-drawing 2) (host-activate-drawing 1)");
  EXPECT_EQ(Refreshed("x"), "\"比例1:200 x\"");
}

}  // namespace
