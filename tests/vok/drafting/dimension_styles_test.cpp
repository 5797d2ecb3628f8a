#include <string>

#include "platform/host/host_control.h"
#include "tests/support/vok_host.h"

namespace {

class DimensionStylesTest : public VokHostTest {
 protected:
  void SetUp() override {
    VokHostTest::SetUp();
    Eval("(setq APP_DATA \"AppData/T/\")");
  }
  void Config(const std::string& name, const std::string& value) {
    std::string quoted;
    for (char c : value) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    Eval("(setcfg (strcat APP_DATA \"" + name + "\") \"" + quoted + "\")");
  }
  // A group of a dimension style record; nil when the style is missing.
  std::string StyleGroup(const std::string& style, int code) {
    return Eval("(cdr (assoc " + std::to_string(code) + " (tblsearch \"DIMSTYLE\" \"" + style + "\")))");
  }
  std::string Var(const std::string& name) { return Eval("(getvar \"" + name + "\")"); }
  // The drawing scale lives in the style "normal".
  void SetDrawingScale(const std::string& scale) {
    Eval("(command) (command \".dim\" \"dimscale\" " + scale + " \"sav\" \"normal\" \"y\" \"exit\")");
  }
};

// A fresh drawing: text style, linetype, the styles "normal", DIMN and ANGL are
// made at scale 1, and the host is left in DIM mode on the style asked for. Again
// at the scale 1.5 kept in "normal": the copies for the scale are made.
TEST_F(DimensionStylesTest, FreshAndAgainAtScale150) {
  Eval("(setvar \"DIMSTYLE\" \"Standard\")");
  EXPECT_EQ(Eval("(schdim \"DIMN\")"), "1.0");
  EXPECT_EQ(Var("CMDNAMES"), "\"DIM\"");
  EXPECT_EQ(Var("DIMSTYLE"), "\"DIMN\"");
  EXPECT_EQ(Eval("dm_stl0"), "\"Standard\"");
  EXPECT_EQ(Eval("(cdr (assoc 41 (tblsearch \"STYLE\" \"dim_font\")))"), "0.8");
  EXPECT_EQ(Eval("(cdr (assoc 3 (tblsearch \"LTYPE\" \"dash\")))"), "\"Dashed __ __ __ __ __ __ __ __ __ __ __ __ __ _\"");
  EXPECT_NE(Eval("(tblsearch \"BLOCK\" \"_archtick\")"), "nil");
  // The linear style draws arch ticks; both carry the product's settings.
  EXPECT_EQ(StyleGroup("DIMN", 5), "\"_archtick\"");
  EXPECT_EQ(StyleGroup("DIMN", 41), "1.0");
  EXPECT_EQ(StyleGroup("DIMN", 46), "150.0");
  EXPECT_EQ(StyleGroup("DIMN", 140), "300.0");  // text height from a missing CFG_7
  EXPECT_EQ(StyleGroup("ANGL", 41), "300.0");
  EXPECT_EQ(StyleGroup("ANGL", 5), "\"\"");
  EXPECT_EQ(StyleGroup("normal", 40), "1.0");
  EXPECT_EQ(StyleGroup("DIMN1", 2), "nil");
  EXPECT_EQ(Var("TEXTSTYLE"), "\"Standard\"");
  EXPECT_EQ(Var("LTSCALE"), "1000.0");

  SetDrawingScale("1.5");
  Eval("(setvar \"DIMSTYLE\" \"ANGL\")");
  HostTakeCommandTokens();
  EXPECT_EQ(Eval("(schdim \"DIMN\")"), "1.5");
  EXPECT_EQ(Var("DIMSTYLE"), "\"DIMN150\"");
  EXPECT_EQ(Eval("dm_stl0"), "\"ANGL\"");
  EXPECT_EQ(StyleGroup("DIMN150", 40), "1.5");
  EXPECT_EQ(StyleGroup("DIMN150", 5), "\"_archtick\"");
  EXPECT_EQ(StyleGroup("ANGL150", 40), "1.5");
  Eval("(command)");
  HostTakeCommandTokens();
  // Everything in place: DIM mode and the style only.
  EXPECT_EQ(Eval("(schdim \"DIMN\")"), "1.5");
  EXPECT_EQ(HostTakeCommandTokens(), (std::vector<std::string>{".dim", "res", "normal", "res", "DIMN150"}));
}

// In a layout viewport the scale it records (100 times, in its centre's z) wins
// over the drawing scale, whichever layout holds it; a record of 0 does not.
TEST_F(DimensionStylesTest, LayoutViewportsRecordTheirScale) {
  Eval("(entmake '((0 . \"VIEWPORT\") (410 . \"Layout2\") (10 100.0 100.0 250.0) (40 . 50.0) (41 . 50.0) (69 . 2)))");
  Eval("(entmake '((0 . \"VIEWPORT\") (410 . \"Layout1\") (10 100.0 100.0 0.0) (40 . 50.0) (41 . 50.0) (69 . 3)))");
  Eval("(setvar \"TILEMODE\" 0) (setvar \"CVPORT\" 2)");
  EXPECT_EQ(Eval("(schdim \"DIMN\")"), "2.5");
  EXPECT_EQ(Var("DIMSTYLE"), "\"DIMN250\"");
  Eval("(command) (setvar \"CVPORT\" 3)");
  EXPECT_EQ(Eval("(schdim \"DIMN\")"), "1.0");
  EXPECT_EQ(Var("DIMSTYLE"), "\"DIMN\"");
}

TEST_F(DimensionStylesTest, ScaleSuffixes) {
  const struct {
    double scale;
    const char* style;
  } cases[] = {{1.0, "DIMN"}, {0.333, "DIMN33-30"}, {1.15, "DIMN115"}, {2.0, "DIMN200"}};
  for (const auto& c : cases) {
    Eval("(schdim \"DIMN\")");
    SetDrawingScale(std::to_string(c.scale));
    Eval("(schdim \"DIMN\")");
    EXPECT_EQ(Var("DIMSTYLE"), std::string("\"") + c.style + "\"") << c.scale;
  }
}

TEST_F(DimensionStylesTest, ChangedDimensionsUseLfac) {
  Config("chgdim", "T");
  Eval("(schdim \"DIMN\")");
  SetDrawingScale("2.0");
  EXPECT_EQ(Eval("(schdim \"DIMN\")"), "2.0");
  EXPECT_EQ(Var("DIMSTYLE"), "\"MDMN200\"");
  EXPECT_EQ(StyleGroup("MDMN200", 144), "2.0");
  EXPECT_EQ(StyleGroup("MAGL200", 144), "2.0");
  EXPECT_EQ(StyleGroup("DIMN", 2), "nil");
  Eval("(command)");
  EXPECT_EQ(Eval("(schdim \"NORMAL\")"), "1.0");
  EXPECT_EQ(Var("CMDACTIVE"), "0");
}

TEST_F(DimensionStylesTest, ZeroDimscaleIsSavedAsOne) {
  Eval("(schdim \"DIMN\")");
  SetDrawingScale("0.0");
  EXPECT_EQ(StyleGroup("normal", 40), "0.0");
  EXPECT_EQ(Eval("(schdim \"DIMN\")"), "1.0");
  EXPECT_EQ(StyleGroup("normal", 40), "1.0");
  EXPECT_EQ(Var("DIMSTYLE"), "\"DIMN\"");
}

TEST_F(DimensionStylesTest, FontNamingATextStyle) {
  Config("CFG_10_11", "(\"|mytext\" -2)");  // a width that is not positive is 0.8
  Config("CFG_7", "3.5");
  Eval("(schdim \"DIMN\")");
  EXPECT_EQ(Eval("(cdr (assoc 3 (tblsearch \"STYLE\" \"mytext\")))"), "\"simplex.shx\"");
  EXPECT_EQ(Eval("(cdr (assoc 41 (tblsearch \"STYLE\" \"mytext\")))"), "0.8");
  EXPECT_EQ(Eval("(tblsearch \"STYLE\" \"dim_font\")"), "nil");
  EXPECT_EQ(Var("DIMTXSTY"), "\"mytext\"");
  EXPECT_EQ(StyleGroup("DIMN", 140), "350.0");
}

TEST_F(DimensionStylesTest, UnknownFontFallsBackToSimplex) {
  Config("CFG_10_11", "(\"NoSuchFont\" 0.7)");
  Eval("(schdim \"DIMN\")");
  EXPECT_EQ(Eval("(cdr (assoc 3 (tblsearch \"STYLE\" \"dim_font\")))"), "\"simplex.shx\"");
  EXPECT_EQ(Eval("(cdr (assoc 41 (tblsearch \"STYLE\" \"dim_font\")))"), "0.7");
}

TEST_F(DimensionStylesTest, RefreshTouchesOnlyArchTickStyles) {
  Eval("(schdim \"DIMN\") (command)");
  // Older arch-tick styles: a wrong size and a wrong extension are re-saved.
  Eval("(command \".dim\" \"dimblk\" \"archtick\" \"dimasz\" 2.0 \"sav\" \"OLD\" \"dimasz\" 100.0 \"dimdle\" 5.0 \"sav\" \"OLD2\" \"exit\")");
  Config("cfg_cfg", "(\"0\")");
  HostTakeCommandTokens();
  EXPECT_EQ(Eval("(schdim \"刷新\")"), "nil");
  EXPECT_EQ(StyleGroup("OLD", 41), "1.0");
  EXPECT_EQ(StyleGroup("OLD", 5), "\"_archtick\"");
  EXPECT_EQ(StyleGroup("OLD2", 46), "0.0");
  EXPECT_EQ(StyleGroup("DIMN", 46), "0.0");
  EXPECT_EQ(StyleGroup("ANGL", 46), "150.0");  // no arch ticks: left alone
  EXPECT_EQ(Var("CMDACTIVE"), "0");
}

TEST_F(DimensionStylesTest, ResfntGivesBackTheTextStyle) {
  EXPECT_EQ(Eval("(resfnt)"), "nil");
  Eval("(command \".style\" \"other\" \"txt\" 0 1 0 \"\" \"\" \"\")");
  EXPECT_EQ(Var("TEXTSTYLE"), "\"other\"");
  Eval("(setvar \"TEXTSTYLE\" \"Standard\") (schdim \"DIMN\") (command) (setvar \"TEXTSTYLE\" \"other\")");
  EXPECT_EQ(Eval("(resfnt)"), "nil");
  EXPECT_EQ(Var("TEXTSTYLE"), "\"Standard\"");
  EXPECT_EQ(Eval("(schdim 5)"), "nil");
}

TEST_F(DimensionStylesTest, SubstReplacesEveryTopLevelItem) {
  EXPECT_EQ(Eval("(subst 9 1 '(1 2 (1) 1))"), "(9 2 (1) 9)");
  EXPECT_EQ(Eval("(subst '(5 . \"x\") (assoc 5 '((5 . \"a\") (8 . \"0\"))) '((5 . \"a\") (8 . \"0\")))"),
            "((5 . \"x\") (8 . \"0\"))");
  EXPECT_EQ(Eval("(subst 1 2 nil)"), "nil");
}

TEST_F(DimensionStylesTest, ShortNamesGiveEmptyParts) {
  Config("chgdim", "T");
  EXPECT_EQ(Eval("(schdim \"D\")"), "1.0");
  EXPECT_EQ(Var("DIMSTYLE"), "\"normal\"");  // "MD" is no style: the last restored stays
}

}  // namespace

