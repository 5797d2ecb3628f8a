/*
 * Drives the LISP polygon functions vr_bpoly, vr_mesh, vr_offset, vr_ptopl, vr_setscl and vr_sclp
 * through the host's Eval and compares the printed results. Output reads back what the host
 * printed, which is how the cancel marker is seen. Bad or missing arguments are expected to give
 * nil rather than an error. PointTransform depends on the order of its steps, since the transform
 * set by vr_setscl lasts across calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/host/host_control.h"
#include "tests/support/vok_host.h"
#include "tests/vok/geometry/printed_near.h"

namespace {

using PolygonLisp = VokHostTest;

TEST_F(PolygonLisp, BoundaryOfASquare) {
  // A closed square answers two loops: the one given and the same square run the other way,
  // starting at (10 0).
  EXPECT_EQ(Eval("(vr_bpoly '(((0 0) (10 0) (10 10) (0 10) (0 0))))"),
            "(((0.0 0.0 0.0) (10.0 0.0 0.0) (10.0 10.0 0.0) (0.0 10.0 0.0) (0.0 0.0 0.0)) "
            "((10.0 0.0 0.0) (0.0 0.0 0.0) (0.0 10.0 0.0) (10.0 10.0 0.0) (10.0 0.0 0.0)))");
  // A circle given as centre and radius also answers two loops.
  EXPECT_EQ(Eval("(length (vr_bpoly '(((5 5) 3))))"), "2");
}

TEST_F(PolygonLisp, BoundaryArguments) {
  EXPECT_EQ(Eval("(vr_bpoly)"), "nil");
  EXPECT_EQ(Eval("(vr_bpoly nil)"), "nil");
  EXPECT_EQ(Eval("(vr_bpoly 5)"), "nil");
  // A closed list followed by a stray number fails the whole call.
  EXPECT_EQ(Eval("(vr_bpoly '(((0 0) (10 0) (10 10) (0 0)) 5))"), "nil");
  // Two crossing open lines enclose nothing, so there is no boundary.
  EXPECT_EQ(Eval("(vr_bpoly '(((0 0) (10 10)) ((0 10) (10 0))))"), "nil");
  EXPECT_EQ(Eval("(vr_bpoly '(((0 0) (10 0) 0.5)))"), "nil");  // malformed: no result
}

TEST_F(PolygonLisp, BoundaryBrokenOffByEsc) {
  // The break is queued before the call, so vr_bpoly sees it, answers nil and prints the cancel
  // marker.
  EXPECT_EQ(Eval("(host-user-break) (vr_bpoly '(((0 0) (10 0) (10 10) (0 0))))"), "nil");
  EXPECT_NE(Output().find("*取消*"), std::string::npos);
  // An Esc typed after other window messages is seen once those are pumped.
  EXPECT_EQ(Eval("(host-input '(mouse-move 5 5) '(key 65) '(cancel)) (vr_bpoly '(((0 0) (10 0) (10 10) (0 0))))"),
            "nil");
  EXPECT_NE(Output().find("*取消*"), std::string::npos);
  // A point typed ahead hides no Esc behind it, and stays for the next input call.
  EXPECT_EQ(Eval("(host-input '(point 1 2) '(cancel)) (vr_bpoly '(((0 0) (10 0) (10 10) (0 0))))"), "nil");
  EXPECT_NE(Output().find("*取消*"), std::string::npos);
  // The cancel was used up by vr_bpoly, so the point is the only event left.
  InputEvent next;
  ASSERT_TRUE(HostTakeInput(next));
  EXPECT_EQ(next.kind, InputKind::Point);
  EXPECT_FALSE(HostInputPending());
}

TEST_F(PolygonLisp, MeshAndOffset) {
  // A circle of radius 10 meshes into 13 points; a two-point line comes back as given.
  EXPECT_EQ(Eval("(length (vr_mesh '((0 0) 10)))"), "13");
  EXPECT_EQ(Eval("(vr_mesh '((0 0) (1 0)))"), "((0.0 0.0 0.0) (1.0 0.0 0.0))");
  EXPECT_EQ(Eval("(vr_mesh nil)"), "nil");
  // One distance moves every side of the closed rectangle outward by 1, so the corner (0 0) goes
  // to (-1 -1).
  EXPECT_EQ(Eval("(vr_offset '((0 0) (10 0) (10 5) (0 5) (0 0)) '(1))"),
            "((-1.0 -1.0 0.0) (11.0 -1.0 0.0) (11.0 6.0 0.0) (-1.0 6.0 0.0) (-1.0 -1.0 0.0))");
  // Each number offsets its own segment: the first side y = 0 moves by 1 to y = -1, the second
  // side x = 10 moves by 2 to x = 12, and they meet at (12 -1).
  EXPECT_TRUE(PrintedNear(Eval("(vr_offset '((0 0) (10 0) (10 5)) '(1 2))"),
                          "((0.0 -1.0 0.0) (12.0 -1.0 0.0) (12.0 5.0 0.0))"));
  // Offsetting the circle of radius 5 by 1 gives radius 6 as two half arcs; by -7 it passes the
  // centre and comes out at radius 2 with bulges -1; by -5 it shrinks to three equal points.
  EXPECT_TRUE(PrintedNear(Eval("(vr_offset '((0 0) 5) '(1))"), "((6.0 0.0 0.0) 1.0 (-6.0 0.0 0.0) 1.0 (6.0 0.0 0.0))"));
  EXPECT_TRUE(PrintedNear(Eval("(vr_offset '((0 0) 5) '(-7))"), "((2.0 0.0 0.0) -1.0 (-2.0 0.0 0.0) -1.0 (2.0 0.0 0.0))"));
  EXPECT_EQ(Eval("(vr_offset '((0 0) 5) '(-5))"), "((0.0 0.0 0.0) (0.0 0.0 0.0) (0.0 0.0 0.0))");
  // The half circle of radius 1 between the two sides shrinks to the point (0 0), and both sides
  // meet on y = 0.
  EXPECT_TRUE(PrintedNear(Eval("(vr_offset '((-10 1) (0 1) -1 (0 -1) (-10 -1)) '(1))"),
                          "((-10.0 0.0 0.0) (0.0 0.0 0.0) (0.0 0.0 0.0) (-10.0 0.0 0.0))"));
  EXPECT_EQ(Eval("(vr_offset '((0 0) (1 0)) '(1 \"a\"))"), "nil");
  EXPECT_EQ(Eval("(vr_offset '((0 0) (1 0)))"), "nil");
}

TEST_F(PolygonLisp, NearestSegment) {
  // The foot of (5 1) on the only segment, index 0, is (5 0 0); (12 1) lies past the segment's end
  // and gets nil.
  EXPECT_EQ(Eval("(vr_ptopl '(5 1) '((0 0) (10 0)))"), "(-1.0 0 (5.0 0.0 0.0))");
  EXPECT_EQ(Eval("(vr_ptopl '(12 1) '((0 0) (10 0)))"), "nil");
  EXPECT_EQ(Eval("(vr_ptopl '(5 1) '((0 0)))"), "nil");
  EXPECT_EQ(Eval("(vr_ptopl 5 '((0 0) (10 0)))"), "nil");
}

// Calls in order: the transform set by one call holds for the next.
TEST_F(PolygonLisp, PointTransform) {
  const struct {
    const char* lisp;
    const char* answer;
  } steps[] = {
      {"(vr_sclp '(3 4 5))", "(3.0 4.0 5.0)"},  // the identity until set
      {"(vr_setscl 1 '(2 2 1) '(0 0 1) 0.0 '(10 0 0))", "T"},
      {"(vr_sclp '(30 10 0))", "(10.0 5.0 0.0)"},
      {"(vr_setscl '(2 2 1) '(0 0 1) 0.0 '(10 0 0))", "T"},
      {"(vr_sclp '(10 5 0))", "(30.0 10.0 0.0)"},
      // A zero factor projects onto a plane; only the inverse cannot be made.
      {"(vr_setscl '(1 1 0) '(0 0 1) 0.0 '(0 0 0))", "T"},
      {"(vr_sclp '(3 4 5))", "(3.0 4.0 0.0)"},
      {"(vr_setscl 1 '(1 1 0) '(0 0 1) 0.0 '(0 0 0))", "T"},
      {"(vr_sclp '(3 4 5))", "nil"},
      // The angle missing: the scale and normal read before it hold.
      {"(vr_setscl '(3 3 1) '(0 0 1))", "nil"},
      {"(vr_sclp '(10 5 0))", "(30.0 15.0 0.0)"},
      // The flag is any number, truncated.
      {"(vr_setscl 100000 '(2 2 1) '(0 0 1) 0 '(0 0 0))", "T"},
      {"(vr_sclp '(10 4 0))", "(5.0 2.0 0.0)"},
      {"(vr_setscl 3.5e9 '(2 2 1) '(0 0 1) 0 '(0 0 0))", "T"},
      {"(vr_sclp '(10 4 0))", "(5.0 2.0 0.0)"},
      {"(vr_setscl 0.7 '(2 2 1) '(0 0 1) 0 '(0 0 0))", "T"},
      {"(vr_sclp '(10 4 0))", "(20.0 8.0 0.0)"},
      {"(vr_sclp \"a\")", "nil"},
  };
  // The failing step's LISP is printed with its mismatch.
  for (const auto& step : steps) EXPECT_EQ(Eval(step.lisp), step.answer) << step.lisp;
}

}  // namespace
