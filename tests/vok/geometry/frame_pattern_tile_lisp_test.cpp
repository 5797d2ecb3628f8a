/*
 * Runs the LISP functions for frame transforms, hatch-pattern lines and image tiles in the host
 * and checks their printed results. EXPECT_CASES takes pairs of call text and answer, and
 * PrintedNear compares printed numbers with room for rounding. The ImageTiles rows share state:
 * transws sets or reads back the tile frame that later cline_cir rows use. Errors reported along
 * the way are looked for in the collected output at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/vok_host.h"
#include "tests/vok/geometry/printed_near.h"

namespace {

using FramePatternTileLisp = VokHostTest;

TEST_F(FramePatternTileLisp, WorldToLocal) {
  // The first row subtracts the origin: (13, 14, 5) less (10, 10, 1) is (3, 4, 4). A single scale
  // divides only x (4 / 2 = 2), and a second one divides y (4 / 4 = 1). In a list, each number
  // must follow a point and be followed by one.
  EXPECT_CASES({"(wtor '(10 10 1) 0 '(13 14 5))", "(3.0 4.0 4.0)"},
               {"(wtor '(0 0) 0 2 '(4 4))", "(2.0 4.0 0.0)"},
               {"(wtor '(0 0) 0 2 4 '(4 4))", "(2.0 1.0 0.0)"},
               {"(wtor '(0 0) 0 0 '(4 4))", "nil"},  // a zero scale has no inverse
               {"(wtor '(0 0) 0 1 0 '(4 4))", "nil"},
               {"(wtor '(1 0) 0 (list '(1 1) 0.5 '(2 1) 3 '(3 1)))", "((0.0 1.0 0.0) 0.5 (1.0 1.0 0.0) 3 (2.0 1.0 0.0))"},
               {"(wtor '(0 0) 0 (list '(1 1) '(2 1) 0.5 '(3 1)))", "nil"},  // a side without its number
               {"(wtor '(0 0) 0 (list '(1 1) 0.5))", "nil"},                 // the circle form
               {"(wtor '(0 0) 0 (list '(1 1)))", "((1.0 1.0 0.0))"},
               {"(wtor '(0 0) 0 (list 1 '(1 1)))", "nil"},
               {"(wtor '(0 0) 0 (list '(1 1) 0.5 \"a\"))", "nil"},
               {"(wtor '(0 0) 0 2 3)", "nil"},
               {"(wtor '(0 0) 0)", "nil"},
               {"(wtor 0 '(0 0) '(1 1))", "nil"});
}

TEST_F(FramePatternTileLisp, LocalToWorld) {
  // A leading flag of 1 applies the scale 100 in full: 10 + 1·100 = 110. Without the flag, or when
  // it truncates to 0, only the sign of the scale is used, giving 11. A single negative scale
  // flips the numbers that follow points, and two negative scales keep them. In the last row, (1,
  // 1, 1) scaled by 2 in x is (2, 1), turned a quarter to (-1, 2), and lifted by the origin's z to
  // 6.
  EXPECT_CASES({"(rtow '(10 0) 0 100 1 '(1 1))", "(11.0 1.0 0.0)"},  // beyond 99: signs only
               {"(rtow 1 '(10 0) 0 100 1 '(1 1))", "(110.0 1.0 0.0)"},
               {"(rtow 1.7 '(10 0) 0 100 1 '(1 1))", "(110.0 1.0 0.0)"},
               {"(rtow 0.5 '(10 0) 0 100 1 '(1 1))", "(11.0 1.0 0.0)"},      // truncated to 0
               {"(rtow 100000.0 '(10 0) 0 100 1 '(1 1))", "(110.0 1.0 0.0)"},  // any size of flag
               {"(rtow '(0 0) 0 -1 1 (list '(1 1) 0.5 '(2 1) 3 '(3 1)))",
                "((-1.0 1.0 0.0) -0.5 (-2.0 1.0 0.0) -3 (-3.0 1.0 0.0))"},
               {"(rtow '(0 0) 0 -1 -1 (list '(1 1) 0.5 '(2 1)))", "((-1.0 -1.0 0.0) 0.5 (-2.0 -1.0 0.0))"},
               {"(rtow '(0 0) 0 -1 1 (list '(1 1) -32768 '(2 1)))", "nil"},  // no 16-bit negative
               {"(rtow '(0 0) 0 1 '(1 1))", "nil"},
               {"(rtow '(0 0 5) 1.5707963267949 2 1 '(1 1 1))", "(-1.0 2.0 6.0)"});
  // rtow undoes wtor with the same frame.
  const std::string local = Eval("(wtor '(3 -2 1) 0.7 2.5 -1.5 (list '(7.25 4.5 -3) -0.25 '(1 2)))");
  // The round trip is compared with PrintedNear because the printed local values are rounded.
  EXPECT_TRUE(PrintedNear(Eval("(rtow '(3 -2 1) 0.7 2.5 -1.5 '" + local + ")"),
                          "((7.25 4.5 -3.0) 0.25 (1.0 2.0 0.0))"));
}

TEST_F(FramePatternTileLisp, HatchPatternLines) {
  // The angles are in degrees: the direction (2/3, 1/3) gives atan(1/2), about 26.5651°, and going
  // from (0.6, 0.2) to (0.1, 0.2) gives 180°. On the same points mkpata and mkpatb differ only in
  // the fourth field.
  EXPECT_CASES({"(mkpata 1 0 0 1 0)", "(0.0 0.0 0.0 1.0 1.0 1.0 0.0)"},
               {"(mkpata 2 0 0 0 0.5)", "(90.0 0.0 0.0 0.0 -1.0 1.0 -1.0)"},
               {"(mkpatb 1 0 0 0.5 0)", "(0.0 0.0 0.0 0.5 1.0 0.5 -0.5)"},
               {"(mkpata 1 0 0 (/ 2.0 3) (/ 1.0 3))", "(26.5651 0.0 0.0 1.34164 0.447214 0.745356 -1.49071)"},
               {"(mkpata 1 0.6 0.2 0.1 0.2)", "(180.0 0.6 0.2 1.0 -1.0 0.5 -0.5)"},
               {"(mkpata 1 0.3 0.4 0.3005 0.4)", "(0.0 0.3 0.4 0.0 1.0 0.0 -1.0)"},
               {"(mkpatb 1 0.3 0.4 0.3005 0.4)", "(0.0 0.3 0.4 0.5 1.0 0.0 -1.0)"},
               {"(mkpata 1 0.1 0.5 0.102 0.5)", "nil"},
               {"(mkpata 1 0 0 2e7 1)", "nil"},  // beyond the 32-bit grid
               {"(mkpata 1 0 0 1)", "nil"},
               {"(mkpatb 1 0 0 \"1\" 0)", "nil"});
}

TEST_F(FramePatternTileLisp, ImageTiles) {
  // Setting the frame answers nil, and a bare transws reads it back. A refused call leaves the
  // earlier frame in place. A nil first argument to cline_cir fits the frame to the geometry, as
  // the 9.2 read afterwards shows.
  EXPECT_CASES({"(transws 100 60 2.0 '(5 5))", "nil"},
               {"(transws)", "(2.0 (5.0 5.0))"},
               {"(transws 100 60 0)", "nil"},  // a zero scale is refused
               {"(transws)", "(2.0 (5.0 5.0))"},
               {"(transws 100 60 1 '(0 0))", "nil"},
               {"(cline_cir nil '(0 0) '(10 5))", "((4 52 96 6 7))"},
               {"(transws)", "(9.2 (0.434783 0.76087))"},
               {"(cline_cir 0 \"1\" '(0 0) '(10 5) \"2\" '(0 0) '(0 5))", "((4 52 96 6 1) (4 52 4 6 2))"},
               {"(cline_cir '(0 0) '(10 5))", "((4 52 96 6 7))"},
               {"(cline_cir nil '(5 5) 0)", "nil"},                // a single point has no extent
               {"(cline_cir nil \"3\")", "nil"},
               {"(cline_cir nil '(0 0) 2 1 2 3)", "nil"},
               {"(length (cline_cir nil '(0 0) '(10 5) '(5 0) 0 1 2))", "5"},  // an arc of radius 0: dots
               {"(cline_cir nil '(0 0) '(10 5) \"99999\")", "nil"},
               {"(cline_cir nil '(0 0))", "nil"},
               {"(cline_cir nil '(0 0) \"a\")", "nil"},
               {"(cline_cir)", "nil"},
               {"(transws 100 100 1 '(0 0))", "nil"},
               {"(cline_cir 0 '(50 50) -2)", "((54 45 46 53 7) (46 45 54 53 7))"},
               {"(cline_cir 0 '(0 0) '(40000 0))", "nil"});
  // The messages are looked for anywhere in the output, not tied to the row that printed them.
  const std::string reports = Output();
  for (const char* text : {"Expecting a point value", "Short of a value", "Expecting a real or int value (radius)",
                           "Short of values "}) {
    EXPECT_NE(reports.find(text), std::string::npos) << text;
  }
}

}  // namespace
