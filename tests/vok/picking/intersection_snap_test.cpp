// The intersection snap, alone and after asking for a point.
#include <string>

#include "tests/vok/picking/picking_fixture.h"

namespace {

// The snap's answers in a table: each case draws its entities with (ln x1 y1 x2 y2
// layer) and entmake, then snaps.
TEST_F(SnapTest, SnapsToIntersectionsEndsFeetAndCircles) {
  struct Case {
    const char* what;
    const char* draw;
    const char* call;
    const char* expected;
  } cases[] = {
      {"two lines crossing", "(ln 0 0 100 0 \"WALL\") (ln 50 -50 50 50 \"WALL\")", "(snpinters '(52 3))",
       "(50.0 0.0 0.0)"},
      {"an end", "(ln 200 0 300 0 \"WALL\")", "(snpinters '(203 4))", "(200.0 0.0 0.0)"},
      {"a foot", "(ln 200 0 300 0 \"WALL\")", "(snpinters '(250 4))", "(250.0 0.0 0.0)"},
      {"a circle towards the point", "(entmake '((0 . \"CIRCLE\") (10 400.0 0.0 0.0) (40 . 30.0)))",
       "(snpinters '(424 32))", "(418.0 24.0 0.0)"},
      {"an arc beyond its end",
       "(entmake '((0 . \"ARC\") (10 600.0 0.0 0.0) (40 . 30.0) (50 . 0.0) (51 . 1.5707963267948966)))",
       "(snpinters '(630 -8.75))", "(628.8 -8.4 0.0)"},
      {"a rubber line through a circle",
       "(entmake '((0 . \"CIRCLE\") (8 . \"WALL\") (10 400.0 0.0 0.0) (40 . 30.0)))",
       "(snpinters '(418 -20) \"WALL\" '(418 -100) T)", "(418.0 -24.0 0.0)"},
      {"a rubber line that misses a circle: the point towards p",
       "(entmake '((0 . \"CIRCLE\") (8 . \"WALL\") (10 400.0 0.0 0.0) (40 . 30.0)))",
       "(snpinters '(432 -24) \"WALL\" '(432 -100) T)", "(424.0 -18.0 0.0)"},
      {"a rubber line along a line", "(ln 0 0 100 0 \"WALL\")", "(snpinters '(52 3) \"WALL\" '(60 27) T)",
       "(51.0 0.0 0.0)"},
      {"the foot from the base on another layer", "(ln 700 0 800 0 \"OTHER\")",
       "(list (snpinters '(752 5) \"WALL\" '(750 50) T) (getvar \"LASTPOINT\"))",
       "((750.0 0.0 0.0) (750.0 50.0 0.0))"},
      {"the end of a line of another layer", "(ln 700 0 800 0 \"OTHER\")", "(snpinters '(703 5) \"WALL\")",
       "(700.0 0.0 0.0)"},
      {"more than 19: the 20th and 21st do not take part",
       "(setq k 0) (repeat 19 (ln 0 (- (* k 0.5) 4.5) 100 (- (* k 0.5) 4.5) \"WALL\") (setq k (1+ k)))"
       "(ln 42 -9.7 62 10.3 \"WALL\") (ln 42 10.3 62 -9.7 \"WALL\")",
       "(snpinters '(50 0.2))", "(50.0 0.0 0.0)"},
      {"nothing near", "", "(snpinters '(5 5))", "(5.0 5.0 0.0)"},
  };
  for (const Case& c : cases) {
    Eval(std::string("(defun ln (x1 y1 x2 y2 lay) (entmake (list '(0 . \"LINE\") (cons 8 lay) "
                     "(list 10 x1 y1 0.0) (list 11 x2 y2 0.0)))) ") + c.draw);
    EXPECT_EQ(Eval(c.call), c.expected) << c.what;
    TearDown();
    SetUp();
  }
}

TEST_F(SnapTest, HelpersOffLeaveThePoint) {
  Line("a", "WALL", {0, 0, 0}, {100, 0, 0});
  Eval("(allonf 9 nil)");
  EXPECT_EQ(Eval("(snpinters '(3 2))"), "(3.0 2.0 0.0)");
  for (const char* call : {"(snpinters)", "(snpinters \"x\")"}) EXPECT_EQ(Eval(call), "nil") << call;
}

TEST_F(SnapTest, GetintersRunsWithItsOwnModesAndGivesOsmodeBack) {
  Line("a", "WALL", {0, 0, 0}, {100, 0, 0});
  Line("b", "WALL", {50, -50, 0}, {50, 50, 0});
  WatchVariable("OSMODE");
  Eval("(host-input '(point 52 3))");
  EXPECT_EQ(Eval("(getinters \"\\nPoint: \" \"WALL\" '(0 40))"), "(50.0 0.0 0.0)");
  EXPECT_EQ(Watched(), "672 4133");
  EXPECT_EQ(Eval("(host-input '(cancel)) (getinters \"\\nPoint: \")"), "nil");
  EXPECT_EQ(Watched(), "544 4133");
  Eval("(initget \"Undo\") (host-input '(text \"u\"))");
  EXPECT_EQ(Eval("(getinters \"\\nPoint: \")"), "\"Undo\"");
  EXPECT_EQ(Watched(), "544 4133");
  EXPECT_EQ(Eval("(getinters 5)"), "nil");
  EXPECT_EQ(Watched(), "");
  // Helpers off: nothing remembered, so nothing changes; the point stays as given.
  Eval("(allonf 9 nil) (host-input '(point 52 3))");
  EXPECT_EQ(Eval("(getinters \"\\nPoint: \" \"WALL\")"), "(52.0 3.0 0.0)");
  EXPECT_EQ(Watched(), "");
}

}  // namespace
