// The intersection snap, alone and after asking for a point.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/vok/picking/picking_fixture.h"

namespace {

// The snap's answers in a table: each case draws its entities with (ln x1 y1 x2 y2
// layer) and entmake, then snaps.
TEST_F(SnapTest, SnapsToIntersectionsEndsFeetAndCircles) {
  // what labels a failing row, draw runs after ln is defined, call is the snap, and expected is
  // its printed answer.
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
  // ln is defined again in every row because TearDown and SetUp at the end of the previous row
  // start a fresh host.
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
  // With the helpers turned off, the point comes back as given, as a 3D point. No argument, or a
  // string, answers nil.
  EXPECT_EQ(Eval("(snpinters '(3 2))"), "(3.0 2.0 0.0)");
  for (const char* call : {"(snpinters)", "(snpinters \"x\")"}) EXPECT_EQ(Eval(call), "nil") << call;
}

TEST_F(SnapTest, GetintersRunsWithItsOwnModesAndGivesOsmodeBack) {
  Line("a", "WALL", {0, 0, 0}, {100, 0, 0});
  Line("b", "WALL", {50, -50, 0}, {50, 50, 0});
  WatchVariable("OSMODE");
  Eval("(host-input '(point 52 3))");
  EXPECT_EQ(Eval("(getinters \"\\nPoint: \" \"WALL\" '(0 40))"), "(50.0 0.0 0.0)");
  // Each getinters call sets OSMODE to its own modes and then gives a value back. The second value
  // is the same in every pair, and a non-string prompt sets nothing.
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

namespace {

// A window's lines from x: a frame 1500 by 240 and a middle line.
std::string WindowLines(double x) {
  const double ends[][4] = {
      {0, 0, 1500, 0}, {1500, 0, 1500, 240}, {1500, 240, 0, 240}, {0, 240, 0, 0}, {0, 120, 1500, 120}};
  std::string lines;
  for (const auto& e : ends) {
    char text[160];
    // Each line is written as a DXF LINE entity on layer WIN. %g prints whole coordinates without
    // a decimal point.
    std::snprintf(text, sizeof text, "0\nLINE\n8\nWIN\n10\n%g\n20\n%g\n11\n%g\n21\n%g\n", x + e[0], e[1], x + e[2],
                  e[3]);
    lines += text;
  }
  return lines;
}

// The window as block WIN inserted at (0,0), and the same lines drawn plain from (3000,0).
class WindowSnapTest : public SnapTest {
 protected:
  void SetUp() override {
    SnapTest::SetUp();
    const std::string path = folder_ + "/window.dxf";
    // One DXF holds block WIN with the window at 0, one INSERT of it at the origin, and the same
    // lines shifted by 3000. SetUpDrawing runs again because the freshly opened drawing has
    // neither the view nor Members.
    std::ofstream(path) << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nWIN\n70\n0\n10\n0\n20\n0\n30\n0\n"
                        << WindowLines(0) << "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                        << "0\nINSERT\n8\nWIN\n2\nWIN\n10\n0\n20\n0\n30\n0\n"
                        << WindowLines(3000) << "0\nENDSEC\n0\nEOF\n";
    ASSERT_EQ(Eval("(host-open-drawing \"" + path + "\")"), "T");
    SetUpDrawing();
  }
};

// snpinters and osnap1 reach the window's corners and lines as they reach the
// same lines drawn plain.
TEST_F(WindowSnapTest, SnapsReachTheBlockAsThePlainLines) {
  // Every row is checked twice, with x 0 for the block and x 3000 for the plain lines. For
  // example, the first row at 3000 calls (snpinters '(4497 237)) and expects (4500.0 240.0 0.0).
  struct Case {
    const char* call;  // %g: x
    double x;
    const char* expected;  // %.1f: the x found
    double found;
  } cases[] = {
      {"(snpinters '(%g 237))", 1497, "(%.1f 240.0 0.0)", 1500},  // a corner
      {"(snpinters '(%g 117))", 4, "(%.1f 120.0 0.0)", 0},        // where the middle line meets the frame
      {"(snpinters '(%g 123) \"WIN\")", 700, "(%.1f 120.0 0.0)", 700},
      {"(progn (setvar \"OSMODE\" 33) (osnap1 '(%g 237)))", 1497, "(%.1f 240.0 0.0)", 1500},
      {"(progn (setvar \"OSMODE\" 2) (osnap1 '(%g 3)))", 747, "(%.1f 0.0 0.0)", 750},
      {"(progn (setvar \"OSMODE\" 512) (osnap1 '(%g 123)))", 700, "(%.1f 120.0 0.0)", 700},
  };
  for (const Case& c : cases)
    for (double x : {0.0, 3000.0}) {
      char call[160], expected[64];
      // The format strings come from the table, and the buffers hold the longest row.
      std::snprintf(call, sizeof call, c.call, x + c.x);
      std::snprintf(expected, sizeof expected, c.expected, x + c.found);
      EXPECT_EQ(Eval(call), expected) << call;
    }
}

}  // namespace
