// grread1: one input event read while the cursor is tracked through the drag filter.
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "tests/vok/drags/drag_fixture.h"

namespace {

using TrackedInputTest = DragTest;

TEST_F(TrackedInputTest, WithoutArgumentsAnswersNilAtOnce) {
  ASSERT_TRUE(Input("(drag 1 1) (drag 2 2)"));
  EXPECT_EQ(Eval("(grread1)"), "nil");
  EXPECT_EQ(Eval("(grread1 nil)"), "(5 (2.0 2.0))");  // the queue was left alone
}

TEST_F(TrackedInputTest, MotionEndsAtTheSecondPlace) {
  // The first sample arms; the next one elsewhere than the last motion ends it.
  ASSERT_TRUE(Input("(drag 3 4) (drag 5 6)"));
  EXPECT_EQ(Eval("(grread1 nil)"), "(5 (5.0 6.0))");
  EXPECT_EQ(Eval("polar_colr"), "0");
  // A sample where the last motion ended does not end it.
  ASSERT_TRUE(Input("(drag 7 7) (drag 5 6) (drag 8 8)"));
  EXPECT_EQ(Eval("(grread1 \"no base\")"), "(5 (8.0 8.0))");
}

TEST_F(TrackedInputTest, FiltersMotionWithABase) {
  Eval("(setvar \"ORTHOMODE\" 1)");
  ASSERT_TRUE(Input("(drag 10 3) (drag 12 13)"));
  EXPECT_EQ(Eval("(list (grread1 '(2 3)) (getvar \"LASTPOINT\"))"), "((5 (2.0 13.0)) (2.0 3.0 0.0))");
  Eval("(setvar \"ORTHOMODE\" 0) (setvar \"POLARANG\" (/ pi 4))");
  ASSERT_TRUE(Input("(drag 1 1) (drag 70.36 71.03)"));
  EXPECT_EQ(Eval("(setq r (grread1 '(0 0))) (list (car r) (equal (cadr r) '(70.7107 70.7107) 0.02) polar_colr)"),
            "(5 T 1)");
  Eval("(setvar \"SNAPMODE\" 1) (setvar \"SNAPTYPE\" 1) (setvar \"POLARDIST\" 30.0)");
  ASSERT_TRUE(Input("(drag 1 1) (drag 70.36 71.03)"));
  EXPECT_EQ(Eval("(setq r (grread1 '(0 0))) (equal (cadr r) '(63.63961030678928 63.63961030678928) 1e-9)"), "T");
  EXPECT_EQ(Overlay(), "nil");
}

TEST_F(TrackedInputTest, CoordinateFieldWhileCoordsIsZero) {
  Eval("(setvar \"COORDS\" 0) (setvar \"AUTOSNAP\" 0)");
  ASSERT_TRUE(Input("(drag 10 10) (drag 3 4)"));
  EXPECT_EQ(Eval("(grread1 '(0 0))"), "(5 (3.0 4.0))");
  EXPECT_EQ(Eval("(host-recorded \"grtext\")"), "((-2 \"14.1421< 45\") (-2 \"5.0000< 53\"))");
  Eval("(setvar \"COORDS\" 1)");
  ASSERT_TRUE(Input("(drag 10 10) (drag 3 4)"));
  Eval("(grread1 '(0 0))");
  EXPECT_EQ(Eval("(host-recorded \"grtext\")"), "nil");
}

TEST_F(TrackedInputTest, PicksAnswerTheTrackedPoint) {
  // The pick lies elsewhere than the cursor: the answer is the cursor's point.
  ASSERT_TRUE(Input("(drag 5 5) (point 7 9)"));
  EXPECT_EQ(Eval("(grread1 nil)"), "(3 (5.0 5.0))");
  // A click in the view between samples makes the ending motion a pick.
  ASSERT_TRUE(Input("(drag 1 1) (click 400 300) (drag 2 2)"));
  EXPECT_EQ(Eval("(grread1 nil)"), "(3 (2.0 2.0))");
  ASSERT_TRUE(Input("(drag 1 1) (cancel)"));
  EXPECT_EQ(Eval("(grread1 nil)"), "nil");
  ASSERT_TRUE(Input("(drag 1 1) (enter)"));
  EXPECT_EQ(Eval("(grread1 nil)"), "nil");
}

TEST_F(TrackedInputTest, TypedTextEndsWithARightClick) {
  // Main-keyboard and keypad digits, minus and period; 0xE5 and Home have no character.
  ASSERT_TRUE(Input("(drag 1 1) (key 189) (key 49) (key 229) (key 98) (key 36) (key 190) (drag 9 9) (key 101) "
                    "(right-click)"));
  EXPECT_EQ(Eval("(grread1 nil)"), "(2 \"-12.5\")");
  // The first key is cleared: nothing typed is left for the next right click.
  ASSERT_TRUE(Input("(drag 1 1) (right-click)"));
  EXPECT_EQ(Eval("(grread1 nil)"), "nil");
  ASSERT_TRUE(Input("(keyword \"Undo\")"));
  EXPECT_EQ(Eval("(grread1 nil)"), "(2 \"Undo\")");
}

TEST_F(TrackedInputTest, KeysQueuedBeforeTheCallReachItsDrag) {
  // The keys and the click wait in the queue until grread1 pumps them, with no
  // sample first. Each case in a fresh host: outside a LISP command the count of
  // typed keys outlives the call.
  const struct {
    const char* events;
    const char* answer;
  } cases[] = {
      {"'(key 49) '(key 50) '(right-click)", "(2 \"12\")"},
      {"'(key 189) '(key 49) '(key 50) '(key 190) '(key 53) '(right-click)", "(2 \"-12.5\")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Eval(std::string("(progn (host-input ") + c.events + ") (grread1 nil))"), c.answer) << c.events;
    TearDown();
    SetUp();
  }
}

TEST_F(TrackedInputTest, TheTemporaryPointIsMadeOnceAndErasedAfterEachCall) {
  ASSERT_TRUE(Input("(drag 1 1) (lisp \"(setq during (entlast))\") (drag 2 2)"));
  Eval("(grread1 nil) (setq first during)");
  EXPECT_EQ(Eval("(cdr (assoc 0 (entget first)))"), "nil");  // erased again
  ASSERT_TRUE(Input("(drag 1 1) (lisp \"(setq during (entlast))\") (drag 3 3)"));
  EXPECT_EQ(Eval("(grread1 nil) (equal during first)"), "T");
  EXPECT_EQ(Eval("(ssget \"X\" '((0 . \"POINT\")))"), "nil");
  // Closing the drawing forgets the point; the next drawing gets its own.
  HostCloseDocument(curDoc());
  HostOpenDocument();
  ASSERT_TRUE(Input("(drag 1 1) (lisp \"(setq during (cdr (assoc 0 (entget (entlast)))))\") (drag 4 4)"));
  EXPECT_EQ(Eval("(grread1 nil) during"), "\"POINT\"");
}

}  // namespace
