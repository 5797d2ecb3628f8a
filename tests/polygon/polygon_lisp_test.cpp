#include <gtest/gtest.h>

#include <string>

#include "tests/geometry_lisp/printed_near.h"
#include "tests/support/vok_host.h"

namespace {

using PolygonLisp = VokHostTest;

TEST_F(PolygonLisp, BoundaryOfASquare) {
  // The closed square gives two loops, the second tracing it the other way from (10,0); 2D input
  // points come back with z 0.0.
  EXPECT_EQ(Eval("(vr_bpoly '(((0 0) (10 0) (10 10) (0 10) (0 0))))"),
            "(((0.0 0.0 0.0) (10.0 0.0 0.0) (10.0 10.0 0.0) (0.0 10.0 0.0) (0.0 0.0 0.0)) "
            "((10.0 0.0 0.0) (0.0 0.0 0.0) (0.0 10.0 0.0) (10.0 10.0 0.0) (10.0 0.0 0.0)))");
  // A centre with a radius stands for a circle, which also gives two loops.
  EXPECT_EQ(Eval("(length (vr_bpoly '(((5 5) 3))))"), "2");
}

TEST_F(PolygonLisp, BoundaryArguments) {
  EXPECT_EQ(Eval("(vr_bpoly)"), "nil");
  EXPECT_EQ(Eval("(vr_bpoly nil)"), "nil");
  EXPECT_EQ(Eval("(vr_bpoly 5)"), "nil");
  EXPECT_EQ(Eval("(vr_bpoly '(((0 0) (10 0) (10 10) (0 0)) 5))"), "nil");
  EXPECT_EQ(Eval("(vr_bpoly '(((0 0) (10 10)) ((0 10) (10 0))))"), "nil");
  EXPECT_EQ(Eval("(vr_bpoly '(((0 0) (10 0) 0.5)))"), "nil");  // malformed: no result
}

TEST_F(PolygonLisp, BoundaryBrokenOffByEsc) {
  // host-user-break stands for Esc before the call, so vr_bpoly gives up with nil and prints the
  // cancel message.
  EXPECT_EQ(Eval("(host-user-break) (vr_bpoly '(((0 0) (10 0) (10 10) (0 0))))"), "nil");
  EXPECT_NE(Output().find("*取消*"), std::string::npos);
}

TEST_F(PolygonLisp, MeshAndOffset) {
  EXPECT_EQ(Eval("(length (vr_mesh '((0 0) 10)))"), "13");
  EXPECT_EQ(Eval("(vr_mesh '((0 0) (1 0)))"), "((0.0 0.0 0.0) (1.0 0.0 0.0))");
  EXPECT_EQ(Eval("(vr_mesh nil)"), "nil");
  // An offset of 1 moves each side of the closed rectangle out by 1, so (0,0) becomes (-1,-1).
  EXPECT_EQ(Eval("(vr_offset '((0 0) (10 0) (10 5) (0 5) (0 0)) '(1))"),
            "((-1.0 -1.0 0.0) (11.0 -1.0 0.0) (11.0 6.0 0.0) (-1.0 6.0 0.0) (-1.0 -1.0 0.0))");
  // With two distances, the first segment moves by 1 (y=-1) and the second by 2 (x=12).
  EXPECT_TRUE(PrintedNear(Eval("(vr_offset '((0 0) (10 0) (10 5)) '(1 2))"),
                          "((0.0 -1.0 0.0) (12.0 -1.0 0.0) (12.0 5.0 0.0))"));
  // The offset circle comes back as two half arcs with bulge 1.0 at radius 6.
  EXPECT_TRUE(PrintedNear(Eval("(vr_offset '((0 0) 5) '(1))"), "((6.0 0.0 0.0) 1.0 (-6.0 0.0 0.0) 1.0 (6.0 0.0 0.0))"));
  EXPECT_EQ(Eval("(vr_offset '((0 0) 5) '(-5))"), "nil");  // would turn the circle over
  EXPECT_EQ(Eval("(vr_offset '((0 0) (1 0)) '(1 \"a\"))"), "nil");
  EXPECT_EQ(Eval("(vr_offset '((0 0) (1 0)))"), "nil");
}

TEST_F(PolygonLisp, NearestSegment) {
  // The last item is the foot of the perpendicular, (5,0,0); (12,1) projects past the segment's
  // end and answers nil.
  EXPECT_EQ(Eval("(vr_ptopl '(5 1) '((0 0) (10 0)))"), "(-1.0 0 (5.0 0.0 0.0))");
  EXPECT_EQ(Eval("(vr_ptopl '(12 1) '((0 0) (10 0)))"), "nil");
  EXPECT_EQ(Eval("(vr_ptopl '(5 1) '((0 0)))"), "nil");
  EXPECT_EQ(Eval("(vr_ptopl 5 '((0 0) (10 0)))"), "nil");
}

TEST_F(PolygonLisp, PointTransform) {
  EXPECT_EQ(Eval("(vr_sclp '(3 4 5))"), "(3.0 4.0 5.0)");  // the identity until set
  EXPECT_EQ(Eval("(vr_setscl 1 '(2 2 1) '(0 0 1) 0.0 '(10 0 0))"), "T");
  // With the leading 1, (30,10) becomes ((30-10)/2, 10/2) = (10,5); without it, below, each
  // coordinate is scaled by 2 and then 10 is added to x.
  EXPECT_EQ(Eval("(vr_sclp '(30 10 0))"), "(10.0 5.0 0.0)");
  EXPECT_EQ(Eval("(vr_setscl '(2 2 1) '(0 0 1) 0.0 '(10 0 0))"), "T");
  EXPECT_EQ(Eval("(vr_sclp '(10 5 0))"), "(30.0 10.0 0.0)");
  EXPECT_EQ(Eval("(vr_setscl '(0 2 1) '(0 0 1) 0.0 '(10 0 0))"), "nil");  // zero scale refused
  EXPECT_EQ(Eval("(vr_sclp '(10 5 0))"), "(30.0 10.0 0.0)");
  EXPECT_EQ(Eval("(vr_setscl '(3 3 1) '(0 0 1))"), "nil");  // angle missing: scale kept
  // Though nil was returned, scale 3 took effect with the old base: 3·10+10 = 40 and 3·5 = 15.
  EXPECT_EQ(Eval("(vr_sclp '(10 5 0))"), "(40.0 15.0 0.0)");
  EXPECT_EQ(Eval("(vr_setscl 100000 '(3 3 1) '(0 0 1) 0 '(0 0 0))"), "nil");  // not a 16-bit flag
  EXPECT_EQ(Eval("(vr_sclp \"a\")"), "nil");
}

}  // namespace
