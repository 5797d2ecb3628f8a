// dragm, dragm1, drags, dragr and xformss: selection sets dragged through the filter.
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/modules/linker.h"
#include "platform/host/output.h"
#include "platform/host/views/temporary_graphics.h"
#include "tests/vok/drags/drag_fixture.h"

namespace {

using SelectionDragTest = DragTest;

// COORDS as the drag sees it, read between samples.
constexpr const char* kCoordsDuring = "(lisp \"(setq during (getvar \\\"COORDS\\\"))\")";

// A drag's end draws a dot at the base, which the first sample of the next drag
// in the same view takes off again (its rubber line from the base to the base).
// The first drag after loading finds no view to compare, so its dot stays; so does
// the dot of a drag that ends before its first sample.
std::string DotAt(const char* point) { return std::string("(((") + point + ") (" + point + ") -1))"; }

TEST_F(SelectionDragTest, MoveFollowsTheOrthoPoint) {
  Eval("(setvar \"ORTHOMODE\" 1)");
  ASSERT_TRUE(Input(std::string("(drag 10 3) ") + kCoordsDuring + " (drag 4 9) (point 12 3)"));
  EXPECT_EQ(Eval("(list (dragm ss '(0 0)) during (getvar \"COORDS\") (getvar \"LASTPOINT\"))"),
            "((12.0 0.0 0.0) 0 1 (0.0 0.0 0.0))");
  EXPECT_EQ(Moves(), "((10.0 0.0) (0.0 9.0))");
  EXPECT_EQ(Overlay(), DotAt("0.0 0.0 0.0"));
  ASSERT_TRUE(Input("(drag 10 3) (drag 4 9) (point 12 3)"));
  EXPECT_EQ(Eval("(dragm ss '(0 0))"), "(12.0 0.0 0.0)");
  EXPECT_EQ(Overlay(), DotAt("0.0 0.0 0.0"));
  // The drag moved nothing itself.
  EXPECT_EQ(Eval("(cdr (assoc 11 (entget (ssname ss 0))))"), "(10.0 0.0 0.0)");
}

TEST_F(SelectionDragTest, MoveWithoutFilterKeepsCoordsOn) {
  Eval("(setvar \"ORTHOMODE\" 1) (setvar \"COORDS\" 2)");
  ASSERT_TRUE(Input(std::string("(drag 10 3) ") + kCoordsDuring + " (point 12 3)"));
  EXPECT_EQ(Eval("(list (dragm \"\\nTo: \" ss '(1 1) nil) during (getvar \"COORDS\"))"), "((12.0 3.0 0.0) 1 2)");
  EXPECT_EQ(Moves(), "((9.0 2.0))");
  EXPECT_EQ(Eval("(host-recorded \"grtext\")"), "nil");
  EXPECT_EQ(HostTakeGrDraws().size(), 0u);
  EXPECT_NE(Output().find("To: "), std::string::npos);
}

TEST_F(SelectionDragTest, ExchangeEntryEndsTheMove) {
  ASSERT_TRUE(Input("(drag 1 1) (drag 2 2) (lisp \"(setcfg \\\"exch_data\\\" \\\"abcdefghij\\\")\") (drag 3 3) (drag 4 4)"));
  EXPECT_EQ(Eval("(dragm ss '(0 0) 0)"), "\"abcdefgh\"");
  EXPECT_EQ(Moves(), "((1.0 1.0) (2.0 2.0))");
  EXPECT_EQ(Overlay(), DotAt("0.0 0.0 0.0"));
  // Without the check the entry is not read; with 1 the filter is off too.
  ASSERT_TRUE(Input("(drag 1 1) (point 5 5)"));
  EXPECT_EQ(Eval("(dragm ss '(0 0))"), "(5.0 5.0 0.0)");
  ASSERT_TRUE(Input("(drag 1 1)"));
  EXPECT_EQ(Eval("(list (dragm ss '(0 0) 1) (getcfg \"exch_data\"))"), "(\"abcdefgh\" \"abcdefghij\")");
  EXPECT_EQ(Eval("(dragm ss '(0 0) 2.0)"), "nil");  // a real is no switch: the queue is empty, so cancelled
}

TEST_F(SelectionDragTest, MoveEndsByText) {
  ASSERT_TRUE(Input("(drag 1 1) (text \"@10,0\")"));
  EXPECT_EQ(Eval("(dragm ss '(0 0))"), "\"@10,0\"");
  ASSERT_TRUE(Input("(drag 1 1) (enter)"));
  EXPECT_EQ(Eval("(dragm ss '(0 0))"), "nil");
  EXPECT_EQ(Overlay(), DotAt("0.0 0.0 0.0"));
  for (const char* call : {"(dragm ss)", "(dragm)", "(dragm \"p\" '(0 0) ss)", "(dragm1 ss '(0 0) '(1 1))",
                           "(drags ss)", "(dragr \"x\")", "(xformss ss '(0 0))"})
    EXPECT_EQ(Eval(call), "nil") << call;
}

TEST_F(SelectionDragTest, TurnedMoveEndsWhereTheCursorLeavesTheBox) {
  // The box reaches 297 / 600 × 2 + 1 from the centre (10, 10).
  ASSERT_TRUE(Input("(drag 10.5 10.5) (drag 13 13)"));
  EXPECT_EQ(Eval("(dragm1 ss '(0 0) '(10 10) 0.5)"), "(1 (13.0 13.0))");
  EXPECT_EQ(Eval("(setq m (car (host-recorded \"drag\"))) (list (equal (car (car m)) (cos 0.5) 1e-12) (nth 3 (car m)))"),
            "(T 10.5)");
  // The first sample outside is let pass.
  ASSERT_TRUE(Input("(drag 13 13) (drag 14 14)"));
  EXPECT_EQ(Eval("(dragm1 ss '(0 0) '(10 10) 0.5)"), "(1 (14.0 14.0))");
  ASSERT_TRUE(Input("(drag 10 10) (point 10.2 10.3)"));
  EXPECT_EQ(Eval("(dragm1 \"turned\" ss '(0 0) '(10 10) 1)"), "(10.2 10.3 0.0)");
  ASSERT_TRUE(Input("(drag 10 10) (lisp \"(setcfg \\\"exch_data\\\" \\\"stop\\\")\") (drag 10 10)"));
  EXPECT_EQ(Eval("(dragm1 ss '(0 0) '(10 10) 0 1)"), "\"stop\"");
  ASSERT_TRUE(Input("(drag 10 10) (drag 10 10)"));
  EXPECT_EQ(Eval("(dragm1 ss '(0 0) '(10 10) 0 1.0)"), "\"stop\"");  // a real 1 is the integer 1
}

TEST_F(SelectionDragTest, ScaleIsTheDistanceOverAThousand) {
  ASSERT_TRUE(Input(std::string("(drag 10 10) (drag 2510 10) ") + kCoordsDuring + " (point 2510 10)"));
  EXPECT_EQ(Eval("(list (drags ss '(10 10)) during (getvar \"COORDS\"))"), "(2.5 0 1)");
  // On the base the set stays as it was; then it is scaled 2.5 about the base.
  EXPECT_EQ(Eval("(mapcar '(lambda (m) (reverse (cdr (reverse m)))) (host-recorded \"drag\"))"),
            "(((1.0 0.0 0.0 0.0) (0.0 1.0 0.0 0.0) (0.0 0.0 1.0 0.0) (0.0 0.0 0.0 1.0)) "
            "((2.5 0.0 0.0 -15.0) (0.0 2.5 0.0 -15.0) (0.0 0.0 2.5 0.0) (0.0 0.0 0.0 1.0)))");
  EXPECT_EQ(Overlay(), DotAt("10.0 10.0 0.0"));
}

TEST_F(SelectionDragTest, RotationIsTheAngleToTheCursor) {
  ASSERT_TRUE(Input("(drag 1 6) (point 1 6)"));
  EXPECT_EQ(Eval("(equal (dragr ss '(1 1)) (/ pi 2) 1e-12)"), "T");
  EXPECT_EQ(Eval("(setq m (car (host-recorded \"drag\"))) (list (nth 1 (car m)) (nth 3 (car m)) (nth 3 (cadr m)))"),
            "(-1.0 2.0 0.0)");
  ASSERT_TRUE(Input("(keyword \"Reference\")"));
  EXPECT_EQ(Eval("(dragr ss '(1 1))"), "\"Reference\"");
  ASSERT_TRUE(Input("(cancel)"));
  EXPECT_EQ(Eval("(list (dragr ss '(1 1)) (getvar \"COORDS\"))"), "(nil 1)");
  EXPECT_EQ(Overlay(), DotAt("1.0 1.0 0.0"));
}

TEST_F(SelectionDragTest, TransformMovesTheSetAtOnce) {
  EXPECT_EQ(Eval("(xformss ss '(1 1) '(4 5 6))"), "nil");
  EXPECT_EQ(Eval("(cdr (assoc 10 (entget (ssname ss 1))))"), "(3.0 9.0 6.0)");
}

TEST_F(SelectionDragTest, NoTouchUnderOtherReleases) {
  ASSERT_TRUE(Input("(cancel)"));
  Eval("(dragm ss '(0 0))");
  EXPECT_EQ(Eval("(host-recorded \"entmod\")"), "nil");
}

// A host that reports ACADVER "17.2".
class Release172Test : public DragTest {
 protected:
  Release172Test() { release_ = "17.2"; }
};

TEST_F(Release172Test, FirstEntityIsTouchedBeforeEachDrag) {
  Eval("(entmod (list (cons -1 (ssname ss 0)) '(62 . 3))) (host-recorded \"entmod\")");
  ASSERT_TRUE(Input("(cancel)"));
  Eval("(drags ss '(0 0))");
  ASSERT_TRUE(Input("(cancel)"));
  Eval("(dragm1 ss '(0 0) '(0 0) 0)");
#if HOST_UNICODE
  EXPECT_EQ(Eval("(setq r (host-recorded \"entmod\")) (list (length r) (equal (car r) (ssname ss 0)))"), "(2 T)");
  EXPECT_EQ(Eval("(cdr (assoc 62 (entget (ssname ss 0))))"), "3");  // changed nothing
#else
  EXPECT_EQ(Eval("(host-recorded \"entmod\")"), "nil");  // the 8-bit builds have no such step
#endif
}

}  // namespace
