// drag: an arc between two points shaped by the cursor and drawn in XOR.
#include <cmath>

#include "platform/host/host_control.h"
#include "platform/host/input/input.h"
#include "platform/host/views/temporary_graphics.h"
#include "tests/vok/drags/drag_fixture.h"

namespace {

class ArcRubberBandTest : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    HostTakeGrDraws();
  }
};

TEST_F(ArcRubberBandTest, ThroughThreePointsOnTheCursorSide) {
  ASSERT_TRUE(Input("(drag 5 5) (point 5 5)"));
  EXPECT_EQ(Eval("(drag 0 \"\\nArc: \" '(0 0 3) '(10 0))"), "(5.0 5.0 0.0)");
  std::vector<GrDrawRecord> drawn = HostTakeGrDraws();
  // Drawn once for the cursor and once more to remove it: 16 chords of the upper half circle.
  ASSERT_EQ(drawn.size(), 32u);
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_NEAR(std::hypot(drawn[i].from[0] - 5, drawn[i].from[1]), 5, 1e-9);
    EXPECT_GE(drawn[i].from[1], -1e-9);
    EXPECT_EQ(drawn[i].colour, -1);
    EXPECT_EQ(drawn[i].from[2], 0);  // the points' z is 0
  }
  EXPECT_EQ(Overlay(), "nil");
  EXPECT_NE(Output().find("Arc: "), std::string::npos);
}

TEST_F(ArcRubberBandTest, ACollinearPickIsRefused) {
  ASSERT_TRUE(Input("(drag 2 0) (drag 6 0) (point 6 0) (drag 5 4) (point 5 4)"));
  EXPECT_EQ(Eval("(drag 0 \"\" '(0 0) '(10 0))"), "(5.0 4.0 0.0)");
  EXPECT_NE(Output().find("***不能取在一条直线上的三点弧!"), std::string::npos);
  // In line the band is the straight segment, drawn, moved and removed; then the arc
  // through (5, 4) about (5, -1.125), drawn and removed.
  const double w = std::atan2(1.125, -5) - std::atan2(1.125, 5);
  EXPECT_EQ(HostTakeGrDraws().size(), 4 + 2 * static_cast<std::size_t>(w / 0.2 + 1));
  EXPECT_EQ(Overlay(), "nil");
}

TEST_F(ArcRubberBandTest, OnAChordAnswersTheCentre) {
  ASSERT_TRUE(Input("(drag 5 -5) (point 8 8)"));
  EXPECT_EQ(Eval("(setq c (drag 1 \"\" '(0 0) '(10 0))) (list (equal c '(5 -5 0) 1e-9))"), "(T)");
  std::vector<GrDrawRecord> drawn = HostTakeGrDraws();
  // Centre to p1, 24 chords of 270° counterclockwise from 135°, back to the centre.
  ASSERT_EQ(drawn.size(), 2 * 26u);
  EXPECT_NEAR(drawn[0].from[0], 5, 1e-9);
  EXPECT_NEAR(drawn[1].from[0], 0, 1e-9);
  EXPECT_LT(drawn[1].to[0], 0);  // counterclockwise from 135° goes left
  ASSERT_TRUE(Input("(drag 5 -5) (point 8 8)"));
  Eval("(drag 2 \"\" '(0 0) '(10 0))");
  drawn = HostTakeGrDraws();
  ASSERT_EQ(drawn.size(), 2 * (2 + 8u));  // clockwise: 90° in 8 chords
  EXPECT_GT(drawn[1].to[0], 0);
  EXPECT_EQ(Overlay(), "nil");
}

TEST_F(ArcRubberBandTest, KeysAndMenuItemsEndOrSwitch) {
  struct Case {
    const char* events;
    const char* answer;
  } cases[] = {
      {"(drag 5 5) (key 82)", "\"radius\""},  // the key letter, typed in lower case
      {"(drag 5 5) (key 88) (char \"r\")", "\"radius\""},
      {"(drag 5 5) (enter)", "nil"},
      {"(drag 5 5) (menu-item 11 3) (menu-item 6 0)", "nil"},
      {"(drag 5 5) (menu-item 11 0)", "nil"},
      {"(drag 5 5) (cancel)", "nil"},
      {"(cancel)", "nil"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Input(c.events));
    EXPECT_EQ(Eval("(drag 0 \"\" '(0 0) '(10 0) \"radius\")"), c.answer) << c.events;
    EXPECT_EQ(Eval("(getvar \"PICKBOX\")"), "3");
    EXPECT_EQ(Overlay(), "nil") << c.events;
    HostClearInput();
  }
  Eval("(setvar \"COORDS\" 1)");
  ASSERT_TRUE(Input("(drag 5 5) (key 66 \"ctrl\") (key 68 \"ctrl\") (lisp \"(setq during (list (getvar \\\"SNAPMODE\\\") "
                    "(getvar \\\"COORDS\\\") (getvar \\\"PICKBOX\\\")))\") (key 68 \"ctrl\") (key 66 \"ctrl\") (enter)"));
  EXPECT_EQ(Eval("(list (drag 1 \"\" '(0 0) '(10 0)) during (getvar \"SNAPMODE\") (getvar \"COORDS\"))"),
            "(nil (1 0 10) 0 2)");
}

TEST_F(ArcRubberBandTest, AKeyTypedWithCtrlHeldDownSwitchesSnap) {
  Eval("(setvar \"SNAPMODE\" 0)");
  ASSERT_TRUE(Input("(drag 5 5) (key-down 17) (key 66) (key-up 17) (enter)"));
  EXPECT_EQ(Eval("(list (drag 1 \"\" '(0 0) '(10 0)) (getvar \"SNAPMODE\"))"), "(nil 1)");
}

TEST_F(ArcRubberBandTest, ArgumentsAreStrict) {
  for (const char* call : {"(drag 0.0 \"\" '(0 0) '(10 0))", "(drag 0 1 '(0 0) '(10 0))", "(drag 0 \"\" '(0 0))",
                           "(drag)"})
    EXPECT_EQ(Eval(call), "nil") << call;
  EXPECT_EQ(HostTakeGrDraws().size(), 0u);
}

}  // namespace
