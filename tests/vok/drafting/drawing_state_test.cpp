// savlyr and reslyr, svrsview, zoome, zoomw, pouts, line1 and eragrp, read back
// from the drawing and the view.
#include <gtest/gtest.h>

#include "platform/host/documents/documents.h"
#include "tests/support/drawing_fixture.h"
#include "tests/support/vok_host.h"

namespace {

class DrawingState : public VokHostTest {
 protected:
  // Each layer's name, flags, colour and linetype, in table order.
  std::string Layers() {
    return Eval("(progn (setq r (tblnext \"LAYER\" T) out nil)"
                "(while r (setq out (cons (mapcar '(lambda (g) (cdr (assoc g r))) '(2 70 62 6)) out)"
                " r (tblnext \"LAYER\"))) (reverse out))");
  }
  std::string View() { return Eval("(list (getvar \"VIEWCTR\") (getvar \"VIEWSIZE\"))"); }
};

TEST_F(DrawingState, SavedLayerStateIsGivenBack) {
  Eval("(entmake '((0 . \"LTYPE\") (2 . \"DASHED\") (70 . 0) (3 . \"\") (72 . 65) (73 . 0) (40 . 0.0)))");
  Eval("(command \".layer\" \"m\" \"A\" \"m\" \"B\" \"c\" 3 \"\" \"m\" \"C\" \"lo\" \"C\" \"s\" \"A\" \"\")");
  const std::string saved = Layers();
  Eval("(savlyr)");
  EXPECT_EQ(Eval("(type LYR_LST0)"), "STR");
  Eval("(command \".layer\" \"m\" \"B\" \"f\" \"A\" \"c\" -1 \"B\" \"u\" \"C\" \"l\" \"DASHED\" \"C\" \"\")");
  ASSERT_NE(Layers(), saved);
  Eval("(reslyr)");
  EXPECT_EQ(Layers(), saved);
  EXPECT_EQ(Eval("(getvar \"CLAYER\")"), "\"A\"");
  EXPECT_EQ(Eval("(getvar \"CMDACTIVE\")"), "0");
  // The snapshot stays and can be restored again.
  Eval("(command \".layer\" \"off\" \"C\" \"\") (reslyr)");
  EXPECT_EQ(Layers(), saved);
}

TEST_F(DrawingState, SlotsAndSymbols) {
  Eval("(savlyr 5) (savlyr -1) (savlyr 1.9)");
  EXPECT_EQ(Eval("(mapcar 'type (list LYR_LST0 LYR_LST1 LYR_LST2))"), "(STR STR STR)");
  EXPECT_EQ(Eval("(list (/= LYR_LST0 LYR_LST1) (/= LYR_LST1 LYR_LST2))"), "(T T)");
  const std::string first = Eval("LYR_LST0");
  Eval("(savlyr 0)");
  EXPECT_NE(Eval("LYR_LST0"), first);  // a new handle, never an old one again
  EXPECT_EQ(Eval("(savlyr \"x\")"), "nil");
  // Slots beyond 16 bits clamp as well.
  for (const char* call : {"(savlyr 100000)", "(savlyr 1e6)"}) {
    const std::string before = Eval("LYR_LST2");
    Eval(call);
    EXPECT_NE(Eval("LYR_LST2"), before) << call;
  }
  const std::string zero = Eval("LYR_LST0");
  Eval("(savlyr -1e6)");
  EXPECT_NE(Eval("LYR_LST0"), zero);
  // A symbol that names no snapshot restores nothing.
  Eval("(setq LYR_LST1 \"999\") (command \".layer\" \"m\" \"Z\" \"\") (reslyr 1)");
  EXPECT_EQ(Eval("(getvar \"CLAYER\")"), "\"Z\"");
}

TEST_F(DrawingState, ReslyrFindsLayersByName) {
  Eval("(command \".layer\" \"m\" \"P\" \"m\" \"Q\" \"c\" 2 \"\" \"m\" \"R\" \"c\" 4 \"\" \"s\" \"0\" \"\") (savlyr)");
  Eval("(setq handle LYR_LST0)");
  const std::string handle = Eval("handle");
  // Another drawing, whose table lacks Q: R keeps its own state, not Q's.
  Eval("(host-open-drawing)");
  Eval("(command \".layer\" \"m\" \"P\" \"m\" \"R\" \"c\" 6 \"\" \"s\" \"0\" \"\")");
  Eval("(setq LYR_LST0 " + handle + ") (reslyr)");
  EXPECT_EQ(Eval("(cdr (assoc 62 (tblsearch \"LAYER\" \"R\")))"), "4");
  EXPECT_EQ(Eval("(tblsearch \"LAYER\" \"Q\")"), "nil");
}

TEST_F(DrawingState, SavedViews) {
  Eval("(command \".zoom\" \"_c\" '(10 20) 30)");
  Eval("(svrsview T 3) (svrsview 9)");  // slot 4
  Eval("(command \".zoom\" \"_c\" '(0 0) 100)");
  Eval("(svrsview nil 3)");
  EXPECT_EQ(View(), "((10.0 20.0 0.0) 30.0)");
  Eval("(command \".zoom\" \"_c\" '(0 0) 100) (svrsview nil 4)");
  EXPECT_EQ(View(), "((10.0 20.0 0.0) 30.0)");
  // A slot never saved restores nothing, and leaves no command waiting.
  Eval("(command \".zoom\" \"_c\" '(0 0) 100) (svrsview nil 1)");
  EXPECT_EQ(View(), "((0.0 0.0 0.0) 100.0)");
  EXPECT_EQ(Eval("(getvar \"CMDACTIVE\")"), "0");
  EXPECT_EQ(Eval("(svrsview nil \"x\")"), "nil");
  // Slots beyond 16 bits are slot 4 too.
  Eval("(command \".zoom\" \"_c\" '(1 2) 3) (svrsview T 100000)");
  Eval("(command \".zoom\" \"_c\" '(0 0) 100) (svrsview nil 1e6)");
  EXPECT_EQ(View(), "((1.0 2.0 0.0) 3.0)");
}

TEST_F(DrawingState, ZoomwAddsATenthAroundTheWindow) {
  Eval("(zoomw '(0 0) '(100 50))");
  EXPECT_EQ(View(), "((50.0 25.0 0.0) 90.0)");  // (-10,-10) to (110,60) in a 4:3 view
  Eval("(zoomw '(100 50 3) '(100 50 0)) (zoomw '(1 1) 5)");
  EXPECT_EQ(View(), "((50.0 25.0 0.0) 90.0)");
  EXPECT_EQ(Eval("(getvar \"CMDACTIVE\")"), "0");
}

TEST_F(DrawingState, ZoomeOnlyWhenTheExtentsLeaveTheView) {
  EXPECT_EQ(Eval("(zoome)"), "nil");  // no entity
  Eval("(command \".zoom\" \"_c\" '(0 0) 100)");  // the view spans x -66.7 to 66.7, y -50 to 50
  Eval("(command \".line\" '(-10 -10) '(10 10) \"\") (setvar \"EXTMIN\" '(-10 -10 0)) (setvar \"EXTMAX\" '(10 10 0))");
  EXPECT_EQ(Eval("(zoome)"), "nil");
  EXPECT_EQ(View(), "((0.0 0.0 0.0) 100.0)");
  Eval("(setvar \"EXTMAX\" '(100 10 0))");
  EXPECT_EQ(Eval("(zoome)"), "T");
  // The extents with a margin of a twentieth of the old half view.
  EXPECT_EQ(View(), "((45.0 0.0 0.0) 87.5)");
  EXPECT_EQ(Eval("(zoome)"), "nil");
}

TEST_F(DrawingState, PoutsComparesWithTheViewWindow) {
  Eval("(command \".zoom\" \"_c\" '(0 0) 100) (setvar \"REGENMODE\" 0)");
  struct Case {
    const char* call;
    const char* answer;
  } cases[] = {
      {"(pouts '(0 50))", "nil"},  // on the border
      {"(pouts '(0 0) '(-66.6 -50))", "nil"},
      {"(pouts \"x\" '(0 100))", "nil"},
      {"(pouts '(0 0) \"x\")", "nil"},
      {"(pouts '(0 50.001))", "T"},
      {"(pouts '(0 0) '(70 0))", "T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(Eval("(setvar \"REGENMODE\" 0)" + std::string(c.call)), c.answer);
    EXPECT_EQ(Eval("(getvar \"REGENMODE\")"), c.answer == std::string("T") ? "1" : "0");
  }
}

TEST_F(DrawingState, Line1DrawsOneLine) {
  EXPECT_EQ(Eval("(line1 '(1 2) '(3 4 5))"), "nil");
  EXPECT_EQ(Eval("(mapcar '(lambda (g) (cdr (assoc g (entget (entlast))))) '(10 11))"),
            "((1.0 2.0 0.0) (3.0 4.0 5.0))");
  Eval("(line1 '(0 0) \"x\") (line1 '(0 0))");
  EXPECT_EQ(Eval("(entnext (entnext))"), "nil");
  EXPECT_EQ(Eval("(getvar \"CMDACTIVE\")"), "0");
}

// Entities in drawing order: lines numbered by their y, markers M, a viewport V,
// a line on a temporary layer T.
std::string EraseFixture(const std::string& folder, const std::string& layout) {
  const std::string blocks = "0\nBLOCK\n2\n_PSTN\n70\n0\n10\n0\n20\n0\n30\n0\n0\nENDBLK\n";
  std::string entities;
  int y = 0;
  for (char c : layout) {
    if (c == 'M') entities += "0\nINSERT\n8\n0\n2\n_PSTN\n10\n0\n20\n0\n30\n0\n";
    if (c == 'V') entities += "0\nVIEWPORT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n41\n1\n69\n2\n";
    if (c == 'L' || c == 'T')
      entities += "0\nLINE\n8\n" + std::string(c == 'T' ? "TEMP1" : "0") + "\n10\n0\n20\n" + std::to_string(++y) +
                  "\n30\n0\n11\n1\n21\n0\n31\n0\n";
  }
  return WriteDrawing(folder, "erase.dxf", "", blocks, entities);
}

TEST_F(DrawingState, EragrpErasesUpToTheLastMarkerAndTheTemporaryLayers) {
  struct Case {
    const char* layout;
    const char* kept;  // entity types left, in order
  } cases[] = {
      {"LLT", "(\"LINE\" \"LINE\")"},
      {"LMLT", "(\"LINE\")"},  // one marker: from the first entity up to it
      {"LVMLT", "(\"VIEWPORT\" \"LINE\")"},
      {"LMLVLMLT", "(\"LINE\" \"VIEWPORT\" \"LINE\")"},
      {"MLLMLMLL", "(\"INSERT\" \"LINE\" \"LINE\" \"LINE\" \"LINE\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    Eval("(host-open-drawing \"" + EraseFixture(folder_, c.layout) + "\")");
    EXPECT_EQ(Eval("(eragrp)"), "nil");
    EXPECT_EQ(Eval("(progn (setq e (entnext) out nil)"
                   "(while e (setq out (cons (cdr (assoc 0 (entget e))) out) e (entnext e))) (reverse out))"),
              c.kept);
    EXPECT_EQ(Eval("(list (getvar \"CMDACTIVE\") (getvar \"HIGHLIGHT\"))"), "(0 1)");
  }
}

}  // namespace
