/*
 * Sends Lisp calls to the host fixture and compares printed results, with nil for a refused call,
 * here mostly missing, extra or wrongly typed arguments. Covered are distances, line and circle
 * crossings, signed outline areas, conversion between a bulged side and centre, radius and angles,
 * angle steps from dvarc, midpoints, line crossings and arcs through three points.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/vok_host.h"
#include "tests/vok/geometry/printed_near.h"

namespace {

using PlaneGeometryLisp = VokHostTest;


// Positive right of the direction from the second point to the third. A line only 0.003 long falls
// back to the plain distance 5 from its first point.
TEST_F(PlaneGeometryLisp, PointLineDistance) {
  EXPECT_CASES({"(p_l '(5 -3) '(0 0) '(10 0))", "3.0"},        //
               {"(p_l '(5 3 9) '(0 0 1) '(10 0 2))", "-3.0"},  //
               {"(p_l '(3 4) '(0 0) '(0.003 0))", "5.0"},      //
               {"(p_l '(3 4) '(0 0))", "nil"},                 //
               {"(p_l '(3 4) 1 '(0 0))", "nil"},               //
               {"(p_l)", "nil"});
}

// A T third argument lets the short chord reach the circle at 3 and 7. Two angles after the radius
// limit the circle to an arc, while a nil start or a string end leaves it whole. Near tangency lxa
// returns the foot and lxa1 returns nothing.
TEST_F(PlaneGeometryLisp, LineAndCircleArguments) {
  EXPECT_CASES(
      // The point towards a first, every point with the centre's z.
      {"(lxa '(0 0) '(10 0) '(5 0 2) 2)", "((3.0 0.0 2.0) (7.0 0.0 2.0))"},
      {"(lxa '(0 0 7) '(10 0 7) '(5 0) 2 nil)", "((3.0 0.0 0.0) (7.0 0.0 0.0))"},
      {"(lxa '(0 0) '(10 0) '(5 0) 2 0.5 2.5)", "nil"},
      {"(lxa '(0 0) '(10 0) '(5 0) 2 0 3.14159)", "((3.0 0.0 0.0) (7.0 0.0 0.0))"},  // ends widened by 1e-4
      {"(lxa '(0 0) '(10 0) '(5 0) 2 3.14159 0)", "((3.0 0.0 0.0) (7.0 0.0 0.0))"},
      {"(lxa '(0 0) '(10 0) '(5 0) 2 3)", "nil"},  // a start without an end
      {"(lxa '(0 0) '(10 0) '(5 0) 2 3 \"x\")", "((3.0 0.0 0.0) (7.0 0.0 0.0))"},
      {"(lxa '(0 0) '(2 0) '(5 0) 2)", "nil"},
      {"(lxa '(0 0) '(2 0) T '(5 0) 2)", "((3.0 0.0 0.0) (7.0 0.0 0.0))"},
      {"(lxa '(0 0) '(2 0) 1 '(5 0) 2)", "nil"},  // only T may stand third
      {"(lxa '(0 0) '(10 0) '(5 2.00005) 2)", "((5.0 0.0 0.0))"},
      {"(lxa '(0 0) '(10 0) '(5 2.0002) 2)", "nil"},
      {"(lxa1 '(0 0) '(10 0) '(5 2.00005) 2)", "nil"},
      {"(lxa1 '(0 0) '(10 0) '(5 0 4) 2)", "((3.0 0.0 4.0) (7.0 0.0 4.0))"},
      {"(lxa1 '(0 0) '(4 0) '(5 0) 2 1.5708 4.71239)", "((3.0 0.0 0.0))"},
      {"(lxa1 '(0 0) '(4 0) '(5 0) 2 1.5708)", "nil"},
      {"(lxa1 '(0 0) '(4 0) '(5 0))", "nil"});
}

// A lone angle after the first circle leaves it whole, but after the second it gives nil. Circles
// 0.8 apart at the rim meet in one point, 5.4.
TEST_F(PlaneGeometryLisp, CircleAndCircleArguments) {
  EXPECT_CASES(
      // The point right of the direction from the base centre first.
      {"(axa '(0 0) 5 '(6 0) 5)", "((3.0 -4.0 0.0) (3.0 4.0 0.0))"},
      {"(axa '(0 0) 5 nil nil '(6 0) 5)", "((3.0 -4.0 0.0) (3.0 4.0 0.0))"},
      {"(axa '(0 0) 5 1 '(6 0) 5)", "((3.0 -4.0 0.0) (3.0 4.0 0.0))"},  // a lone start: full circle
      {"(axa '(0 0) 5 0 3.14159 '(6 0) 5)", "((3.0 4.0 0.0))"},
      {"(axa '(0 0) 5 '(6 0) 5 3.14159 6.28318)", "((3.0 -4.0 0.0))"},
      {"(axa '(0 0) 5 '(6 0) 5 3.14159)", "nil"},
      {"(axa '(0 0) 5 '(1 0) 3)", "nil"},  // centres within one unit
      {"(axa '(0 0) 5 '(10.8 0) 5)", "((5.4 0.0 0.0))"},
      {"(axa '(0 0) 5)", "nil"},
      {"(axa '(0 0) 5 1 2)", "nil"},
      {"(axa '(0 0) 5 1 2 3 '(6 0) 5)", "nil"});
}

// A number after a point is that side's bulge. A bulge of 1 both ways between (0,0) and (2,0)
// makes two half circles of radius 1, area π.
TEST_F(PlaneGeometryLisp, OutlineArea) {
  EXPECT_CASES({"(parea '(0 0) '(10 0) '(10 10) '(0 10))", "100.0"},
               {"(parea '(0 0) '(0 10) '(10 10) '(10 0))", "-100.0"},
               {"(parea '(0 0) '(10 0) '(10 10) '(0 10) '(0 0))", "100.0"},
               {"(parea '(0 0) 0 '(10 0) 0 '(10 10) '(0 10) 0)", "100.0"},
               {"(parea '(0 0) 1 '(2 0) 1)", "3.14159"},  // a trailing bulge closes with an arc
               {"(parea '(0 0) 1)", "0.0"},
               {"(parea '(0 0) 1 2 '(2 0))", "nil"},
               {"(parea '(0 0) \"a\")", "nil"},
               {"(parea 1 '(0 0))", "nil"});
}

// ptoa returns T for a positive bulge and nil for a negative one, then centre, radius and
// counterclockwise start and end angles, so for (2,0) to (0,0) with bulge −1 the start is π. atop
// with nil starts at the end angle and gives a negative bulge, −tan(π/8) for a quarter turn.
TEST_F(PlaneGeometryLisp, BulgeAndCentreForms) {
  EXPECT_CASES({"(ptoa '(0 0) 0 '(2 0))", "nil"},  // a straight side has no arc
               {"(ptoa '(0 0) 1e300 '(2 0))", "nil"},
               {"(ptoa '(0 0) '(2 0))", "nil"},
               {"(ptoa '(2 0) -1 '(0 0))", "(nil (1.0 0.0 0.0) 1.0 3.14159 0.0)"},
               {"(ptoa '(0 0) -2.5 '(2 0))", "(nil (1.0 1.05 0.0) 1.45 -0.809784 3.95138)"},  // below 0
               {"(ptoa '(1 0) 3 '(0 -1))", "(T (-0.166667 0.166667 0.0) 1.17851 6.14129 4.85429)"},
               {"(atop T '(0 0) 1 0 3.14159265358979)", "((1.0 0.0 0.0) 1.0 (-1.0 1.22465e-16 0.0))"},
               {"(atop nil '(0 0) 1 0 1.5707963267949)", "((6.12323e-17 1.0 0.0) -0.414214 (1.0 0.0 0.0))"},
               {"(atop T '(0 0) 1 1 1)", "nil"},
               {"(atop T '(0 0) 0 0 1)", "nil"},
               {"(atop T '(0 0) 1 0)", "nil"});
  // ptoa then atop gives the side back, in its order and with its bulge, and the
  // start angle of ptoa is one lxa reads directly.
  for (const char* bulge : {"0.4", "-0.4", "-2.5", "1"}) {
    // cdr drops ptoa's flag, leaving centre, radius and angles in the order lxa takes after the
    // chord's ends. Both ends lie on the arc, so two points return.
    const std::string arc = "(ptoa '(1 2) " + std::string(bulge) + " '(6 -1))";
    const std::string side = Eval("(apply 'atop " + arc + ")");
    EXPECT_TRUE(PrintedNear(side, "((1.0 2.0 0.0) " + std::string(bulge) + " (6.0 -1.0 0.0))")) << side;
    EXPECT_EQ(Eval("(length (apply 'lxa (append (list '(1 2) '(6 -1)) (cdr " + arc + "))))"), "2") << bulge;
  }
}

TEST_F(PlaneGeometryLisp, ChordsMidpointCornersAndThreePointArcs) {
  EXPECT_CASES({"(dvarc 5 0.5)", "(2 0.25 5.0)"},
               {"(dvarc 5 3.1 \"x\")", "(10 0.31 5.0)"},
               {"(dvarc 100 6 1e-9)", "(40 0.15 100.141)"},
               {"(dvarc 0 1 0.1)", "(1 1.0 0.0)"},
               {"(dvarc 5 -3 0.1)", "nil"},
               {"(dvarc 5 1e10)", "nil"},
               {"(dvarc 5)", "nil"},
               {"(midp '(0 0) '(2 4 6))", "(1.0 2.0 3.0)"},
               {"(midp '(0 0))", "nil"},
               {"(interst '(0 -5) '(0 5) '(-5 1) '(5 1))", "(0.0 1.0 0.0)"},
               {"(interst '(0 0) '(5 5) '(0 5) '(5 0))", "(2.5 2.5 0.0)"},
               {"(interst '(0 0) '(1 0) '(0 0) '(1 1))", "nil"},  // 45 degrees
               {"(interst '(0 0) '(1 0) '(3 -1) '(3 1))", "nil"},
               {"(interst '(0 0) '(1 0) '(3 -1) '(3 1) nil)", "(3.0 0.0 0.0)"},
               {"(interst '(0 0) '(1 0) '(3 -1) '(3 1) T)", "nil"},
               {"(interst '(0 0) '(1 0) '(3 -1))", "nil"},
               {"(arcp0 '(1 0) '(0 1) '(-1 0))", "(T (0.0 0.0 0.0) 1.0 0.0 3.14159)"},
               {"(arcp0 '(-1 0) '(0 1) '(1 0))", "(nil (0.0 0.0 0.0) 1.0 0.0 3.14159)"},
               {"(arcp0 '(0 0) '(1 1) '(2 2))", "nil"},
               {"(arcp0 '(1 1) '(1 1 5) '(2 0))", "nil"},
               {"(arcp0 '(1 0) '(0 1))", "nil"});
}

}  // namespace
