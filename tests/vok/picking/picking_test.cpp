// Picking one entity of given layers, selecting near a point, the implied
// selection and the extents of sets and blocks.
#include "tests/support/drawing_fixture.h"
#include "tests/vok/picking/picking_fixture.h"

namespace {

using PickingTest = PickingFixture;

TEST_F(PickingTest, PickssBoxFollowsTheViewSize) {
  Line("near", "WALL", {0, 19, 0}, {100, 19, 0});
  Line("far", "WALL", {0, 21, 0}, {100, 21, 0});
  Line("farther", "WALL", {0, 49, 0}, {100, 49, 0});
  Line("farthest", "WALL", {0, 51, 0}, {100, 51, 0});
  Eval("(setvar \"VIEWSIZE\" 4000.0)");  // half size 20
  EXPECT_EQ(Eval("(Members (pickss '(50 0)))"), Eval("(list near)"));
  Eval("(setvar \"VIEWSIZE\" 30000.0)");  // half size 50 from 10000 on
  EXPECT_EQ(Eval("(Members (pickss '(50 0)))"), Eval("(list near far farther)"));
  EXPECT_EQ(Eval("(Members (pickss '(50 0) 2.0))"), "nil");
  EXPECT_EQ(Eval("(pickss '(50 0) 2)"), "nil");
  EXPECT_EQ(Eval("(p_12 '(50 0) '(0 0))"), "T");  // the last pick point is remembered
}

TEST_F(PickingTest, PickssFillsSlotsAndReadsItsArgumentsByType) {
  Line("wall", "WALL", {0, 1, 0}, {100, 1, 0});
  Line("door", "DOOR", {0, 2, 0}, {100, 2, 0});
  EXPECT_EQ(Eval("(pickss '(50 0) 5 \"WALL\" 3) (list (equal (namess 3) wall) (namess 3))"), "(T nil)");
  EXPECT_EQ(Eval("(pickss '(50 0) 5 \"DOOR\" 3) (equal (namess 3) door)"), "T");  // counter from the start
  // (pickss p 0 s): 0 is the slot of pickss's own set, and s after it is not read.
  EXPECT_EQ(Eval("(Members (pickss '(50 0) 0 \"DOOR\"))"), Eval("(list wall door)"));
  // T: the template is a layer pattern as it stands.
  EXPECT_EQ(Eval("(Members (pickss '(50 0) 5 \"D*\" T))"), Eval("(list door)"));
  EXPECT_EQ(Eval("(pickss '(50 0) 5 \"NONE\")"), "nil");
  for (const char* call : {"(pickss)", "(pickss 5)", "(pickss \"x\" '(50 0))"}) EXPECT_EQ(Eval(call), "nil") << call;
}

TEST_F(PickingTest, PickssGivesPickstyleBackOnEveryPath) {
  Line("wall", "WALL", {0, 1, 0}, {100, 1, 0});
  Eval("(setvar \"PICKSTYLE\" 1)");
  WatchVariable("PICKSTYLE");
  EXPECT_NE(Eval("(pickss '(50 0) 5)"), "nil");
  EXPECT_EQ(Watched(), "0 1");  // off for the selection, back afterwards
  EXPECT_EQ(Eval("(pickss '(50 90) 5)"), "nil");
  EXPECT_EQ(Watched(), "0 1");
  EXPECT_EQ(Eval("(pickss '(50 0) 5 10)"), "nil");  // slot 10 is refused before anything changes
  EXPECT_EQ(Eval("(pickss '(50 0) 5 -1)"), "nil");
  EXPECT_EQ(Watched(), "");
}

TEST_F(PickingTest, GeteLooksBeneathEntitiesOfOtherLayers) {
  Line("wall", "WALL", {0, 0, 0}, {100, 0, 0});
  Line("cover", "OTHER", {0, 1.5, 0}, {100, 1.5, 0});  // drawn later, nearer to the pick
  Eval("(host-input '(point 50 2))");
  EXPECT_EQ(Eval("(equal (gete \"\\nPick: \" \"WALL\") (list wall '(50.0 0.0 0.0)))"), "T");
  EXPECT_EQ(Eval("(list (entget cover) (getent) (equal (socas -1) wall))"), Eval("(list (entget cover) T T)"));
  // Lying exactly on the wanted line.
  Line("onTop", "OTHER", {0, 0, 0}, {100, 0, 0});
  Eval("(host-input '(point 30 0.5))");
  EXPECT_EQ(Eval("(equal (gete \"\\nPick: \" \"WALL\") (list wall '(30.0 0.0 0.0)))"), "T");
  EXPECT_EQ(Eval("(null (entget onTop))"), "nil");
}

TEST_F(PickingTest, GeteRetriesAfterAnEmptyPickUnlessAnIntegerIsGiven) {
  Line("wall", "WALL", {0, 0, 0}, {100, 0, 0});
  Eval("(host-input '(point 500 500) '(point 50 0))");
  EXPECT_EQ(Eval("(car (gete \"\\nPick: \" \"WALL\"))"), Eval("wall"));
  EXPECT_EQ(Output(), "\nPick: \nPick: ");  // asked again without a message
  Eval("(host-input '(point 500 500) '(point 50 0))");
  EXPECT_EQ(Eval("(gete 0 \"\\nPick: \" \"WALL\")"), "nil");
}

TEST_F(PickingTest, GeteKeepsItsBoxAfterAMiss) {
  Line("other", "OTHER", {0, 0, 0}, {100, 0, 0});
  Line("wall", "WALL", {0, 4, 0}, {100, 4, 0});  // 3.5 from the pick, outside the box of 3
  Eval("(host-input '(point 50 0.5) '(point 50 0.5) '(point 500 500))");
  EXPECT_EQ(Eval("(gete 0 \"\\nPick: \" \"WALL\")"), "nil");
  EXPECT_EQ(Output(),
            "\nPick: \n***没有点到匹配的图元, 请再试一次!\nPick: \n***没有点到匹配的图元, 请再试一次!\nPick: ");
  EXPECT_NE(Eval("(entget other)"), "nil");
}

TEST_F(PickingTest, GeteStepsThroughSeveralCandidates) {
  Line("a", "WALL", {0, 0, 0}, {100, 0, 0});
  Line("b", "WALL", {50, -50, 0}, {50, 50, 0});
  Line("c", "WALL", {0, -50, 0}, {100, 50, 0});
  struct Case {
    const char* answers;
    const char* expected;
  } cases[] = {
      {"'(keyword \"N\") '(enter)", "b"},
      {"'(keyword \"n\") '(keyword \"n\") '(keyword \"n\") '(enter)", "a"},  // after the last, the first again
      {"'(keyword \"X\")", "nil"},
      {"'(enter)", "a"},
  };
  for (const Case& c : cases) {
    Eval(std::string("(host-input '(point 50 0) ") + c.answers + ")");
    EXPECT_EQ(Eval("(car (gete \"\\nPick: \"))"), Eval(c.expected)) << c.answers;
    Output();
  }
  // Every candidate is highlighted while it is asked about.
  Eval("(host-recorded \"redraw\") (host-input '(point 50 0) '(keyword \"N\") '(enter)) (gete \"p\")");
  EXPECT_EQ(Eval("(equal (host-recorded \"redraw\") (list (list 3 a) (list 4 a) (list 3 b) (list 4 b)))"), "T");
  // First-found mode takes the first without asking.
  Output();
  Eval("(host-input '(point 50 0))");
  EXPECT_EQ(Eval("(car (gete \"p\" \"WALL\" nil))"), Eval("a"));
  EXPECT_EQ(Output(), "p");
}

TEST_F(PickingTest, GeteConfirmsASingleEntityAndTakesKeywords) {
  Line("wall", "WALL", {0, 0, 0}, {100, 0, 0});
  Eval("(host-input '(point 50 0) '(keyword \"x\"))");
  EXPECT_EQ(Eval("(gete \"p\" \"WALL\" T)"), "nil");
  EXPECT_EQ(Output(), "p\n请认定选中的图元/ X-退出/ <确认>: ");
  Eval("(host-input '(point 50 0) '(enter))");
  EXPECT_EQ(Eval("(equal (gete \"p\" \"WALL\" T) (list wall '(50.0 0.0 0.0)))"), "T");
  Eval("(host-input '(text \"u\"))");
  EXPECT_EQ(Eval("(gete T \"Undo Back\" \"p\")"), "\"Undo\"");
  Eval("(host-input '(point 50 0))");  // nil and the argument after it are dropped
  EXPECT_EQ(Eval("(car (gete nil \"Undo\" \"p\" \"WALL\"))"), Eval("wall"));
}

// A text is picked and selected wherever the pick box meets its box, away from
// its insertion point too.
TEST_F(PickingTest, TextsArePickedInsideTheirBox) {
  Entity("text", {{0, H("TEXT")}, {8, H("NOTE")}, {10, P{205, 146, 0}}, {40, 5.0}, {1, H("ABCDEFGH")}});
  Eval("(host-input '(point 210 148.5))");
  EXPECT_EQ(Eval("(equal (gete \"p\" \"NOTE\") (list text '(210.0 148.5 0.0)))"), "T");
  EXPECT_EQ(Eval("(Members (pickss '(210 148.5) 1.0))"), Eval("(list text)"));
  EXPECT_EQ(Eval("(Members (ssget \"C\" '(209 147.5) '(211 149.5)))"), Eval("(list text)"));
}

TEST_F(PickingTest, GeteFiltersAndArguments) {
  Line("line", "WALL", {0, 0, 0}, {100, 0, 0});
  Entity("circle", {{0, H("CIRCLE")}, {8, H("WALL")}, {10, P{50, 10, 0}}, {40, 10.0}});
  // A filter without a layer gets the pattern; one with a layer is used as it is.
  Eval("(host-input '(point 50 0))");
  EXPECT_EQ(Eval("(car (gete \"p\" \"WALL\" nil '((0 . \"CIRCLE\"))))"), Eval("circle"));
  Eval("(host-input '(point 50 0))");
  EXPECT_EQ(Eval("(car (gete \"p\" \"DOOR\" nil '((8 . \"WALL\") (0 . \"LINE\"))))"), Eval("line"));
  Output();
  EXPECT_EQ(Eval("(gete \"p\" \"WALL\" nil '((0 . \"LINE\")) 1)"), "nil");
  EXPECT_EQ(Output(), "");  // the number 1 answers nil quietly
  EXPECT_EQ(Eval("(gete \"p\" \"WALL\" nil '((2000 . \"LINE\")))"), "nil");
  EXPECT_EQ(Output(), "\n参数输入错误!");
  EXPECT_EQ(Eval("(gete \"p\" \"WALL\" nil 7)"), "nil");
  EXPECT_EQ(Output(), "\n参数输入错误!");
  EXPECT_EQ(Eval("(gete 3)"), "nil");  // no prompt
  EXPECT_EQ(Eval("(gete)"), "nil");
}

// gete hands its filter to the selection as the host's chain, each value in its
// group code's type as ssget makes it: the two select alike. Integers stand for
// reals and point coordinates; a value with no form of its code's type selects
// nothing in both.
TEST_F(PickingTest, GeteAndSsgetReadAFilterAlike) {
  Entity("origin", {{0, H("LINE")}, {8, H("WALL")}, {62, 0}, {10, P{0, 0, 0}}, {11, P{100, 0, 0}}});
  Entity("red", {{0, H("LINE")}, {8, H("WALL")}, {62, 1}, {10, P{0, 1, 0}}, {11, P{100, 1, 0}}});
  Line("bylayer", "WALL", {0, -1, 0}, {100, -1, 0});
  struct Case {
    const char* filter;
    const char* selected;
  } cases[] = {
      {"'((62 . 1))", "red"},
      {"'((10 0 0 0))", "origin"},
      {"'((10 0.0 0.0))", "origin"},  // a 2D point
      {"'((10 0 1))", "red"},
      {"'((-4 . \"<NOT\") (62 . 1) (-4 . \"NOT>\") (0 . \"LINE\") (62 . 256))", "bylayer"},
      {"'((-4 . \"<NOT\") (62 . 1.0) (-4 . \"NOT>\"))", "nil"},
      {"'((62 . \"x\"))", "nil"},
      {"'((62 . 1.7))", "nil"},
      {"'((62 . 70000))", "nil"},
      {"'((0 . 5))", "nil"},
      {"'((10 . 5))", "nil"},
      {"'((10 0 \"a\"))", "nil"},
  };
  for (const Case& c : cases) {
    const bool none = std::string(c.selected) == "nil";
    const std::string expected = none ? "nil" : Eval(std::string("(list ") + c.selected + ")");
    const std::string filter = c.filter;
    EXPECT_EQ(Eval("(Members (ssget \"C\" '(49 -2) '(51 2) " + filter + "))"), expected) << filter;
    Eval(none ? "(host-input '(point 50 0) '(cancel))" : "(host-input '(point 50 0))");
    EXPECT_EQ(Eval("(if (setq g (gete \"p\" \"WALL\" nil " + filter + ")) (list (car g)))"), expected) << filter;
    Eval("(host-pick-first origin red bylayer)");
    EXPECT_EQ(Eval("(Members (gete0 \"WALL\" nil " + filter + "))"), expected) << filter;
    EXPECT_EQ(Output().find("参数输入错误"), std::string::npos) << filter;  // every filter is well formed
  }
}

TEST_F(PickingTest, GeteKeepsPickstyleAndAperture) {
  Line("wall", "WALL", {0, 0, 0}, {100, 0, 0});
  Eval("(setvar \"PICKSTYLE\" 1) (setvar \"APERTURE\" 12) (host-input '(point 50 0))");
  EXPECT_NE(Eval("(gete \"p\")"), "nil");
  EXPECT_EQ(Eval("(list (getvar \"PICKSTYLE\") (getvar \"APERTURE\"))"), "(1 12)");
  EXPECT_EQ(Eval("(host-input '(cancel)) (gete \"p\")"), "nil");
  EXPECT_EQ(Eval("(list (getvar \"PICKSTYLE\") (getvar \"APERTURE\"))"), "(1 12)");
}

TEST_F(PickingTest, PreselectionPickedByTheUserIsAnsweredAtOnce) {
  Line("wall", "WALL", {0, 0, 0}, {100, 0, 0});
  Line("door", "DOOR", {0, 9, 0}, {100, 9, 0});
  Eval("(host-pick-first wall '(40 0.5))");
  EXPECT_EQ(Eval("(equal (Members (gete0 \"WALL\")) (list wall))"), "T");
  EXPECT_EQ(Eval("(ssget \"I\")"), "nil");  // the implied selection is cleared
  EXPECT_EQ(Eval("(equal (gete \"p\") (list wall '(40.0 0.0 0.0)))"), "T");
  EXPECT_EQ(Output(), "");  // nothing was asked
  // After that gete, the next one asks again.
  Eval("(host-input '(point 50 9))");
  EXPECT_EQ(Eval("(car (gete \"p\"))"), Eval("door"));
  // Nothing matching pre-selected leaves the implied selection; nothing at all.
  Eval("(host-pick-first door '(40 9))");
  EXPECT_EQ(Eval("(gete0 \"WALL\")"), "nil");
  EXPECT_EQ(Eval("(equal (Members (gete0)) (list door))"), "T");
  EXPECT_EQ(Eval("(gete0)"), "nil");
  Output();
  EXPECT_EQ(Eval("(gete0 \"WALL\" T 5)"), "nil");
  EXPECT_EQ(Output(), "\n参数输入错误!");
}

TEST_F(PickingTest, PreselectionBelongsToItsDrawing) {
  Line("wall", "WALL", {0, 0, 0}, {100, 0, 0});
  Eval("(host-pick-first wall '(40 0))");
  ASSERT_NE(Eval("(gete0)"), "nil");
  Eval("(host-open-drawing)");
  EXPECT_EQ(Eval("(host-input '(cancel)) (gete \"p\")"), "nil");  // another drawing asks
  EXPECT_EQ(Output(), "p");
}

TEST_F(PickingTest, Gete1AnswersTheEntityName) {
  Line("wall", "WALL", {0, 0, 0}, {100, 0, 0});
  Line("door", "DOOR", {0, 9, 0}, {100, 9, 0});
  // Nothing pre-selected: a pick, answered as the name alone.
  Eval("(host-input '(point 50 0))");
  EXPECT_EQ(Eval("(equal (gete1 T \"X\" 1 \"p\" \"WALL\") wall)"), "T");
  // One entity pre-selected without a pick point: answered without asking.
  Eval("(host-pick-first door)");
  EXPECT_EQ(Eval("(equal (gete1 \"p\") door)"), "T");
  EXPECT_EQ(Output(), "p");
  // Two pre-selected: they are no answer, the user picks.
  Eval("(host-pick-first door wall) (host-input '(point 50 9))");
  EXPECT_EQ(Eval("(equal (gete1 \"p\") door)"), "T");
  Eval("(host-input '(keyword \"x\"))");
  EXPECT_EQ(Eval("(gete1 T \"eXit\" \"p\")"), "\"eXit\"");
}

TEST_F(PickingTest, ExtentsOfSetsAndBlocks) {
  Line("line", "WALL", {0, 0, 0}, {10, 5, 0});
  Entity("circle", {{0, H("CIRCLE")}, {10, P{20, 0, 0}}, {40, 3.0}});
  Entity("text", {{0, H("TEXT")}, {10, P{-50, 0, 0}}, {40, 2.5}, {1, H("x")}});  // its box
  Entity("region", {{0, H("REGION")}});                                          // without extents: passed over
  EXPECT_EQ(Eval("(vr_ssext (ssget \"X\"))"), "((-50.0 -3.0 0.0) (23.0 5.0 0.0))");
  EXPECT_EQ(Eval("(vr_ssext)"), "((-50.0 -3.0 0.0) (23.0 5.0 0.0))");  // model space
  EXPECT_EQ(Eval("(vr_ssext \"NOSUCH\")"), "nil");
  OpenBlockDrawing();
  EXPECT_EQ(Eval("(vr_ssext \"SQ\")"), "((1.0 1.0 0.0) (2.0 2.0 0.0))");
  EXPECT_EQ(Eval("(vr_ssext (ssget \"X\" '((0 . \"INSERT\"))))"), "((98.0 0.0 0.0) (100.0 2.0 0.0))");
}

}  // namespace

namespace {

TEST_F(PickingTest, CommandExtentsMeasureTheSetAloneAndGiveTheDrawingBack) {
  Line("line", "WALL", {0, 0, 0}, {10, 5, 0});
  Entity("circle", {{0, H("CIRCLE")}, {10, P{20, 0, 0}}, {40, 3.0}});
  Line("far", "WALL", {1000, 1000, 0}, {1001, 1001, 0});
  Eval("(setq ss (ssadd line) ss (ssadd circle ss)) (host-recorded \"commands\")");
  EXPECT_EQ(Eval("(vr_ssext T ss)"), "((0.0 -3.0 0.0) (23.0 5.0 0.0))");
  // The set's token is recorded as the host shows it ("<n>").
  const std::string commands = Eval("(host-recorded \"commands\")");
  EXPECT_TRUE(commands.starts_with("(\".undo\" \"m\" \".erase\" \"all\" \"r\" \"<")) << commands;
  EXPECT_TRUE(commands.ends_with(">\" \"\" \".zoom\" \"e\" \".undo\" \"b\")")) << commands;
  EXPECT_EQ(Eval("(list (sslength (ssget \"X\")) (null (entget far)))"), "(3 nil)");  // all there again
  // A set without extents of its own is measured by the commands too.
  Entity("text", {{0, H("TEXT")}, {10, P{-50, 0, 0}}, {40, 2.5}, {1, H("x")}});
  EXPECT_NE(Eval("(vr_ssext (ssadd text))"), "nil");
  EXPECT_EQ(Eval("(sslength (ssget \"X\"))"), "4");
}

TEST_F(PickingTest, CommandExtentsNeedUndo) {
  Line("line", "WALL", {0, 0, 0}, {10, 5, 0});
  Line("far", "WALL", {1000, 1000, 0}, {1001, 1001, 0});
  for (const char* control : {"\"None\"", "\"One\""}) {
    Eval(std::string("(command \".undo\" \"c\" ") + control + ") (host-recorded \"commands\")");
    EXPECT_EQ(Eval("(vr_ssext T (ssadd line))"), "((0.0 0.0 0.0) (10.0 5.0 0.0))") << control;
    EXPECT_EQ(Eval("(host-recorded \"commands\")"), "nil") << control;  // nothing erased
    EXPECT_EQ(Eval("(sslength (ssget \"X\"))"), "2");
  }
  EXPECT_EQ(Eval("(vr_ssext T \"NOSUCH\")"), "nil");
}

// The command method inserts the block at the UCS's origin, turned with the UCS;
// without undo the same extents are worked out from the block's own.
TEST_F(PickingTest, CommandExtentsOfABlockLieInTheUcsWithAndWithoutUndo) {
  OpenBlockDrawing();
  struct Case {
    const char* ucs;
    const char* extents;
  };
  const Case cases[] = {
      // Moved and turned a quarter about z: the UCS point (u v) is the world point (100-v 50+u).
      {"'(100 50 0) '(0 1 0) '(-1 0 0)", "'((99 50 0) (100 51 0))"},
      // Turned about x: the UCS's y axis is the world's z axis.
      {"'(0 0 0) '(1 0 0) '(0 0 1)", "'((0 0 0) (1 0 1))"},
  };
  for (const Case& c : cases) {
    Eval(std::string("(host-set-ucs ") + c.ucs + ")");
    for (const char* control : {"\"All\"", "\"None\""}) {
      Eval(std::string("(command \".undo\" \"c\" ") + control + ")");
      EXPECT_EQ(Eval(std::string("(setq e (vr_ssext T \"SQ\")) (equal e ") + c.extents + " 1e-9)"), "T")
          << c.ucs << " " << control << " " << Eval("e");
    }
  }
}

TEST_F(PickingTest, CommandExtentsOfABlockGiveTheDrawingBack) {
  OpenBlockDrawing();
  Eval("(setq before (entget (entnext))) (host-recorded \"commands\")");
  // Inserted at the origin, the block's base point (1,1) moves its line to (0,0)-(1,1).
  EXPECT_EQ(Eval("(vr_ssext T \"SQ\")"), "((0.0 0.0 0.0) (1.0 1.0 0.0))");
  const std::string commands = Eval("(host-recorded \"commands\")");
  EXPECT_TRUE(commands.starts_with("(\".undo\" \"m\" \".erase\" \"all\" \"\" \".insert\" \"SQ\" \"0,0,0\"")) << commands;
  EXPECT_TRUE(commands.ends_with("\".undo\" \"b\")")) << commands;
  EXPECT_EQ(Eval("(list (sslength (ssget \"X\")) (equal (entget (entnext)) before))"), "(1 T)");
  // Without undo the same call answers the same extents, nothing erased.
  Eval("(command \".undo\" \"c\" \"None\") (host-recorded \"commands\")");
  EXPECT_EQ(Eval("(vr_ssext T \"SQ\")"), "((0.0 0.0 0.0) (1.0 1.0 0.0))");
  EXPECT_EQ(Eval("(host-recorded \"commands\")"), "nil");
}

}  // namespace

namespace {

// A door as a block: its sill, its leaf and the leaf's swing, drawn away from the
// block's base point, inserted at (1000,1000) on layer DOOR with an attribute
// that runs past the block's right edge (x 2000) to x 2040, and an invisible one
// at (2500,2500), which the host does not draw.
class DoorTest : public PickingFixture {
 protected:
  void SetUp() override {
    PickingFixture::SetUp();
    const std::string path = folder_ + "/door.dxf";
    std::ofstream(path) << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nDOOR\n70\n2\n10\n0\n20\n0\n30\n0\n"
                           "0\nLINE\n8\n0\n10\n100\n20\n0\n11\n1000\n21\n0\n"
                           "0\nLINE\n8\n0\n10\n100\n20\n0\n11\n100\n21\n900\n"
                           "0\nARC\n8\n0\n10\n100\n20\n0\n40\n900\n50\n0\n51\n90\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
                           "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nDOOR\n66\n1\n2\nDOOR\n10\n1000\n20\n1000\n30\n0\n"
                           "0\nATTRIB\n8\nDOOR\n10\n1900\n20\n1200\n30\n0\n40\n20\n1\nD1-LEFT\n2\nNO\n70\n0\n"
                           "0\nATTRIB\n8\nDOOR\n10\n2500\n20\n2500\n30\n0\n40\n20\n1\nFIRE\n2\nRATING\n70\n1\n"
                           "0\nSEQEND\n8\nDOOR\n0\nENDSEC\n0\nEOF\n";
    ASSERT_EQ(Eval("(host-open-drawing \"" + path + "\")"), "T");
    SetUpDrawing();
    Eval("(setq door (entnext))");
  }
};

// The door is hit wherever its block is drawn or its attribute lies, and nowhere
// else; a window takes it only when it holds all of it.
TEST_F(DoorTest, PicksAndSelectionsFindTheReferenceWhereItIsDrawn) {
  struct Case {
    const char* call;
    const char* expected;
  } cases[] = {
      {"(host-input '(point 1100 1500)) (car (gete \"p\" \"DOOR\"))", "door"},  // the leaf
      {"(Members (pickss '(1100 1500) 5))", "(list door)"},
      {"(Members (ssget \"C\" '(1095 1495) '(1105 1505)))", "(list door)"},
      {"(Members (pickss '(1736 1636) 5))", "(list door)"},                  // the swing
      {"(Members (ssget \"C\" '(2030 1205) '(2035 1210)))", "(list door)"},  // the attribute, past the block
      {"(Members (pickss '(1000 1000) 5))", "nil"},                          // the insertion point: nothing drawn
      {"(Members (pickss '(2510 2510) 5))", "nil"},                          // the invisible attribute
      {"(Members (pickss '(1500 1500) 5))", "nil"},                          // inside the swing
      {"(Members (ssget \"W\" '(990 990) '(1010 1010)))", "nil"},
      {"(Members (ssget \"W\" '(1090 990) '(2010 1910)))", "nil"},  // the attribute's end lies outside
      {"(Members (ssget \"W\" '(1090 990) '(2050 1910)))", "(list door)"},
  };
  for (const Case& c : cases) {
    const std::string expected = std::string(c.expected) == "nil" ? "nil" : Eval(c.expected);
    EXPECT_EQ(Eval(c.call), expected) << c.call;
    Output();
  }
}

TEST_F(DoorTest, ExtentsCountTheAttribute) {
  Eval("(command \"ZOOM\" \"E\")");
  EXPECT_EQ(Eval("(list (getvar \"EXTMIN\") (getvar \"EXTMAX\"))"), "((1100.0 1000.0 0.0) (2040.0 1900.0 0.0))");
  EXPECT_EQ(Eval("(vr_ssext (ssadd door))"), "((1100.0 1000.0 0.0) (2040.0 1900.0 0.0))");
}

}  // namespace

namespace {

// A plan with a fill drawn last, away from its origin: a room's name at
// (10000,10000), a wall at x 29990 and a solid fill from (30000,30000) to
// (31000,31000) beside it; an ellipse round (50000,50000), 28000 by 14000; an arc
// of a mirrored system (centre (-60000,0), from 90 to 180 degrees); a block
// holding a fill 500 from its base point, inserted at (70000,0).
class FillTest : public PickingFixture {
 protected:
  void SetUp() override {
    PickingFixture::SetUp();
    const std::string blocks =
        "0\nBLOCK\n2\nFILLED\n70\n0\n10\n0\n20\n0\n" + Fill(500, 10) + "0\nENDBLK\n";
    const std::string entities =
        "0\nTEXT\n8\nTEXT\n10\n10000\n20\n10000\n40\n250\n1\nROOM\n"
        "0\nLINE\n8\nWALL\n10\n29990\n20\n29000\n11\n29990\n21\n32000\n" +
        Fill(30000, 1000) +
        "0\nELLIPSE\n8\nE\n10\n50000\n20\n50000\n11\n28000\n21\n0\n40\n0.5\n41\n0\n42\n6.283185307179586\n"
        "0\nARC\n8\nA\n10\n60000\n20\n0\n40\n100\n210\n0\n220\n0\n230\n-1\n50\n0\n51\n90\n"
        "0\nINSERT\n8\nB\n2\nFILLED\n10\n70000\n20\n0\n"
        "0\n3DSOLID\n8\nBODY\n100\nAcDbModelerGeometry\n70\n1\n1\nbody data\n";
    ASSERT_EQ(Eval("(host-open-drawing \"" + WriteDrawing(folder_, "fills.dxf", "", blocks, entities) + "\")"), "T");
    SetUpDrawing();
    Eval("(setq text (entnext) wall (entnext text) fill (entnext wall) ellipse (entnext fill)"
         "      arc (entnext ellipse) block (entnext arc) body (entnext block))");
  }

  // A solid fill of the square from (at, at) of the given side, on layer FILL.
  static std::string Fill(int at, int side) {
    const std::string lo = std::to_string(at), hi = std::to_string(at + side);
    return "0\nHATCH\n8\nFILL\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n2\n72\n0\n73\n1\n93\n4\n"
           "10\n" + lo + "\n20\n" + lo + "\n10\n" + hi + "\n20\n" + lo + "\n10\n" + hi + "\n20\n" + hi +
           "\n10\n" + lo + "\n20\n" + hi + "\n97\n0\n75\n0\n76\n1\n98\n0\n";
  }
};

// Each row: what is drawn is found, a point inside the box of the entity's
// groups 10 to 18 away from it is not.
TEST_F(FillTest, PicksFindWhatIsDrawn) {
  struct Case {
    const char* call;
    const char* expected;
  } cases[] = {
      {"(Members (pickss '(10100 10100) 5))", "(list text)"},  // the fill's origin lies below the text
      {"(Members (pickss '(30500 30500) 5))", "(list fill)"},  // inside the solid fill
      {"(host-input '(point 29990 29500)) (gete \"p\")", "(list wall '(29990.0 29500.0 0.0))"},  // asks nothing
      {"(Members (pickss '(78000 50000) 5))", "(list ellipse)"},
      {"(Members (pickss '(40000 30000) 5))", "nil"},  // 6000 below the ellipse, inside its centre's box
      {"(Members (pickss '(-60070.7107 70.7107) 5))", "(list arc)"},
      {"(Members (pickss '(-59929.2893 70.7107) 5))", "nil"},  // the arc's mirror image
      {"(Members (pickss '(70505 505) 3))", "(list block)"},
      {"(Members (pickss '(70250 250) 3))", "nil"},  // between the block's base point and its fill
  };
  for (const Case& c : cases) {
    const std::string expected = std::string(c.expected) == "nil" ? "nil" : Eval(c.expected);
    EXPECT_EQ(Eval(c.call), expected) << c.call;
    EXPECT_EQ(Output().find("多于一个"), std::string::npos) << c.call;
  }
}

TEST_F(FillTest, ExtentsMeasureWhatIsDrawn) {
  struct Case {
    const char* set;
    const char* extents;
  } cases[] = {
      {"(ssadd fill)", "((30000.0 30000.0 0.0) (31000.0 31000.0 0.0))"},
      {"(ssadd ellipse)", "((22000.0 36000.0 0.0) (78000.0 64000.0 0.0))"},
      {"(ssadd arc)", "((-60100.0 0.0 0.0) (-60000.0 100.0 0.0))"},
      {"(ssadd block)", "((70500.0 500.0 0.0) (70510.0 510.0 0.0))"},
      {"(ssadd ellipse (ssadd fill))", "((22000.0 30000.0 0.0) (78000.0 64000.0 0.0))"},
  };
  // The database method, then the commands' (erase the rest, ZOOM E, undo).
  for (const Case& c : cases)
    for (const char* method : {"", "T "}) {
      const std::string call = std::string("(vr_ssext ") + method + c.set + ")";
      EXPECT_EQ(Eval("(equal " + call + " '" + c.extents + " 1e-9)"), "T") << call << " " << Eval(call);
    }
  EXPECT_EQ(Eval("(vr_ssext \"FILLED\")"), "((500.0 500.0 0.0) (510.0 510.0 0.0))");
  // An ACIS body is nothing the stand-in can draw: the commands find the empty box.
  EXPECT_EQ(Eval("(vr_ssext (ssadd body))"), "((1.0e+20 1.0e+20 1.0e+20) (-1.0e+20 -1.0e+20 -1.0e+20))");
  EXPECT_EQ(Eval("(Members (ssget \"X\" '((8 . \"BODY\"))))"), Eval("(list body)"));
  Eval("(command \"ZOOM\" \"E\")");
  EXPECT_EQ(Eval("(equal (list (getvar \"EXTMIN\") (getvar \"EXTMAX\")) '((-60100 0 0) (78000 64000 0)) 1e-9)"), "T");
}

}  // namespace
