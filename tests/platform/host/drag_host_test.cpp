// The host's drag of a set, tracked reads, temporary graphics, set transforms,
// unit texts and the acdbEntMod record, driven from the queue as scripts do.
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/host/database/selection.h"
#include "platform/host/desktop/message_filters.h"
#include "platform/host/host_control.h"
#include "platform/host/input/drag.h"
#include "platform/host/input/graphics_read.h"
#include "platform/host/input/input.h"
#include "platform/host/input/point_input.h"
#include "platform/host/lisp_bridge/lisp_bridge.h"
#include "platform/host/views/sysvars.h"
#include "platform/host/views/temporary_graphics.h"
#include "platform/host/views/unit_text.h"
#include "platform/host/views/views.h"
#include "tests/support/vok_host.h"

namespace {

// Shared with RecordingSample, which is a plain function and so cannot capture; SetUp resets it.
struct Sampled {
  std::vector<double> x;
  int answerAfter = -1;  // the sample (from 0) whose answer ends the drag
};
Sampled sampled;

// Records each sample's x and writes x and y into the matrix's translation column, which is what
// the recorded drag matrices show. It returns RTERROR at the sample numbered answerAfter, and with
// the default -1 it never does.
int RecordingSample(const double point[3], double matrix[4][4]) {
  sampled.x.push_back(point[0]);
  matrix[0][3] = point[0];
  matrix[1][3] = point[1];
  return static_cast<int>(sampled.x.size()) - 1 == sampled.answerAfter ? RTERROR : RTNORM;
}

std::vector<unsigned> keysSeen;
// Records the code of each key down and consumes nothing.
bool SeeKeys(const win::WindowMessage& message) {
  if (message.message == win::WM_KEYDOWN) keysSeen.push_back(static_cast<unsigned>(message.wParam));
  return false;
}

class DragHostTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    sampled = Sampled();
    keysSeen.clear();
  }

  // Drags an empty set; the recorded member list of an empty set is nil.
  int Drag(double result[3]) { return acedDragGen(AdsName{}, {}, kDragCursorNormal, RecordingSample, result); }
};

TEST_F(DragHostTest, SamplesReachTheCallbackUntilAPick) {
  ASSERT_EQ(Eval("(apply 'host-input '((drag 1 2) (key 65) (drag 3 4) (point 5 6)))"), "T");
  ASSERT_TRUE(acedRegisterFilterWinMsg(SeeKeys));
  double at[3];
  EXPECT_EQ(Drag(at), RTNORM);
  // Only the two drag events are sampled: the key goes to the filters in between, and the point
  // ends the drag as the result 5, 6.
  EXPECT_EQ(sampled.x, (std::vector<double>{1, 3}));
  EXPECT_EQ(at[0], 5);
  EXPECT_EQ(at[1], 6);
  EXPECT_EQ(keysSeen, std::vector<unsigned>{65});
  // One record per sample: the four matrix rows, followed by the set's members. Reading the record
  // empties it.
  EXPECT_EQ(Eval("(host-recorded \"drag\")"),
            "(((1.0 0.0 0.0 1.0) (0.0 1.0 0.0 2.0) (0.0 0.0 1.0 0.0) (0.0 0.0 0.0 1.0) nil) "
            "((1.0 0.0 0.0 3.0) (0.0 1.0 0.0 4.0) (0.0 0.0 1.0 0.0) (0.0 0.0 0.0 1.0) nil))");
  EXPECT_EQ(Eval("(host-recorded \"drag\")"), "nil");
}

TEST_F(DragHostTest, TheDragRecordsTheSetsMembers) {
  Eval("(entmake '((0 . \"LINE\") (10 1.0 1.0 0.0) (11 3.0 1.0 0.0))) (setq a (entlast))"
       "(entmake '((0 . \"LINE\") (10 2.0 1.0 0.0) (11 3.0 1.0 0.0))) (setq b (entlast))"
       "(setq ss (ssadd a (ssadd b)))");
  ResBuf* ss = nullptr;
  ASSERT_EQ(acedGetSym(HostFromUtf8("ss"), &ss), RTNORM);
  ASSERT_TRUE(ss && ss->type == RTPICKS);
  const AdsName set = ss->value.name;
  // The ResBuf from acedGetSym is the caller's to free, so the set's name is copied out of it
  // first.
  acutRelRb(ss);
  Eval("(host-input '(drag 1 2) '(point 5 6))");
  double at[3];
  EXPECT_EQ(acedDragGen(set, {}, kDragCursorNormal, RecordingSample, at), RTNORM);
  // One sample was taken, and its fifth item lists b before a.
  EXPECT_EQ(Eval("(mapcar '(lambda (m) (equal (nth 4 m) (list b a))) (host-recorded \"drag\"))"), "(T)");
}

TEST_F(DragHostTest, HowDragsEnd) {
  double at[3];
  struct Case {
    const char* events;
    int status;
    int samples;
  } cases[] = {
      {"(drag 1 1) (enter)", RTNONE, 1},
      {"(drag 1 1) (right-click)", RTNONE, 1},  // alone it would reach the filters at once
      {"(drag 1 1) (drag 2 2) (drag 3 3)", RTREJ, 2},  // the second sample's answer ends it
      {"(keyword \"Base\")", RTKWORD, 0},
      {"(text \"12,5\")", RTSTR, 0},
      {"(drag 1 1) (cancel) (point 1 1)", RTCAN, 1},  // alone the command prompt would drop it
      {"", RTCAN, 0},  // a batch run's empty queue
  };
  for (const Case& c : cases) {
    // Each case starts from an empty queue, so that events left unread by one case cannot reach
    // the next.
    HostClearInput();
    sampled = Sampled();
    // With answerAfter at 1, the third case's second sample answers RTERROR, and the drag ends
    // with RTREJ.
    sampled.answerAfter = 1;
    Eval(std::string("(apply 'host-input '(") + c.events + "))");
    EXPECT_EQ(Drag(at), c.status) << c.events;
    EXPECT_EQ(static_cast<int>(sampled.x.size()), c.samples) << c.events;
  }
  HostString text;
  // The RTSTR case's text stays readable through acedGetInput after the loop.
  ASSERT_EQ(acedGetInput(text), RTNORM);
  EXPECT_EQ(HostToUtf8(text), "12,5");
}

TEST_F(DragHostTest, ScriptEventsRunBetweenSamples) {
  Eval("(setq seen nil)");
  Eval("(apply 'host-input '((drag 1 1) (lisp \"(setq seen (length got))\") (drag 2 2) (point 0 0)))");
  // got is set after the events are queued and before the drag, so seen being 2 shows the lisp
  // event runs during the drag.
  Eval("(setq got '(a b))");
  double at[3];
  EXPECT_EQ(Drag(at), RTNORM);
  EXPECT_EQ(Eval("seen"), "2");
  // A lisp event whose argument is not a string is refused.
  EXPECT_EQ(Eval("(host-input '(lisp 3))"), "nil");
}

TEST_F(DragHostTest, TrackedReadsAnswerByType) {
  Eval("(apply 'host-input '((drag 1 2) (point 3 4) (key 66 \"ctrl\") (key 65) (key 65 \"shift\") (enter) "
       "(menu-item 6 0) (menu-item 11 3) (key 37) (cancel)))");
  struct Want {
    int type;
    double value;  // the point's x, or the code
  } wants[] = {{5, 1}, {3, 3}, {2, 2}, {2, 'a'}, {2, 'A'}, {2, 13}, {6, 0}, {11, 3}};
  for (const Want& w : wants) {
    int type = 0;
    ResBuf value;
    ASSERT_EQ(acedGrRead(1, &type, &value), RTNORM);
    EXPECT_EQ(type, w.type);
    // A code comes as an RTSHORT integer; any other value is compared by the point's x.
    EXPECT_EQ(value.type == RTSHORT ? value.value.integer : value.value.point[0], w.value) << w.type;
  }
  int type = 0;
  ResBuf value;
  EXPECT_EQ(acedGrRead(1, &type, &value), RTCAN);  // the arrow key has no character: passed over
  // Without tracking, motion is passed over; an empty queue fails.
  Eval("(host-input '(drag 1 2) '(point 7 8))");
  ASSERT_EQ(acedGrRead(0, &type, &value), RTNORM);
  EXPECT_EQ(type, 3);
  // The queue is empty by now, so the read fails.
  EXPECT_EQ(acedGrRead(1, &type, &value), RTCAN);
  EXPECT_EQ(Eval("(host-input '(menu-item 5 0))"), "nil");
}

TEST_F(DragHostTest, KeysAFilterConsumesAreNotRead) {
  ASSERT_TRUE(acedRegisterFilterWinMsg(
      [](const win::WindowMessage& m) { return m.message == win::WM_KEYDOWN && m.wParam == 'Q'; }));
  // Behind a sample: window messages at the head of the queue reach the filters as they are queued.
  Eval("(host-input '(drag 1 1) '(key 81) '(key 87))");
  int type = 0;
  ResBuf value;
  ASSERT_EQ(acedGrRead(0, &type, &value), RTNORM);
  // Q's key down is consumed, so the first character read is w.
  EXPECT_EQ(value.value.integer, 'w');
}

TEST_F(DragHostTest, OverlayKeepsWhatXorLeftShown) {
  const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, c[3] = {0, 10, 0};
  // Colour -1 toggles: a vector drawn twice in either direction is taken off the overlay.
  acedGrDraw(a, b, -1, 0);
  acedGrDraw(a, c, -1, 0);
  acedGrDraw(b, a, -1, 0);  // the same vector the other way round removes it
  acedGrDraw(a, a, -1, 0);  // no length: a dot
  const char* shown = "(((0.0 0.0 0.0) (0.0 10.0 0.0) -1) ((0.0 0.0 0.0) (0.0 0.0 0.0) -1))";
  EXPECT_EQ(Eval("(host-recorded \"overlay\")"), shown);
  EXPECT_EQ(Eval("(host-recorded \"overlay\")"), shown);  // still shown
  acedGrDraw(a, a, -1, 0);  // the dot drawn again is taken off
  acedGrDraw(a, c, 3, 0);   // a plain colour draws over, it does not remove
  // The colour-3 vector from a to c joins the -1 one that is still shown.
  EXPECT_EQ(HostShownVectors().size(), 2u);
  // A new view is drawn afresh.
  ViewRecord view;
  view.height = 50;
  // Setting a new view clears the overlay.
  ASSERT_EQ(acedSetCurrentView(view, 2), RTNORM);
  EXPECT_EQ(Eval("(host-recorded \"overlay\")"), "nil");
  // Every acedGrDraw call is recorded, including those that removed a vector.
  EXPECT_EQ(HostTakeGrDraws().size(), 6u);
}

TEST_F(DragHostTest, ScreenFieldTextsAreRecorded) {
  acedGrText(-2, HostFromUtf8("10.0000< 45"), 0);
  acedGrText(-1, HostFromUtf8("模式"), 0);
  // Each call is recorded as its box and text; reading the record empties it.
  EXPECT_EQ(Eval("(host-recorded \"grtext\")"), "((-2 \"10.0000< 45\") (-1 \"模式\"))");
  EXPECT_EQ(Eval("(host-recorded \"grtext\")"), "nil");
}

TEST_F(DragHostTest, TransformsASetAtOnce) {
  Eval("(entmake '((0 . \"LINE\") (10 1.0 1.0 0.0) (11 3.0 1.0 0.0)))"
       "(setq ln (entlast))"
       "(entmake '((0 . \"ARC\") (10 0.0 0.0 0.0) (40 . 2.0) (50 . 0.0) (51 . 1.0)))"
       "(setq ss (ssget \"X\") pi 3.141592653589793)");
  AdsName set;
  ResBuf* ss = nullptr;
  ASSERT_EQ(acedGetSym(HostFromUtf8("ss"), &ss), RTNORM);
  ASSERT_TRUE(ss && ss->type == RTPICKS);
  set = ss->value.name;
  acutRelRb(ss);
  // Turned a quarter about the origin, doubled, then moved by (5, 0).
  const double m[4][4] = {{0, -2, 0, 5}, {2, 0, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 1}};
  ASSERT_EQ(acedXformSS(set, m), RTNORM);
  // x' = -2y + 5 and y' = 2x, so (1,1) goes to (3,2) and (3,1) goes to (3,6).
  EXPECT_EQ(Eval("(list (cdr (assoc 10 (entget ln))) (cdr (assoc 11 (entget ln))))"), "((3.0 2.0 0.0) (3.0 6.0 0.0))");
  EXPECT_EQ(Eval("(setq arc (entget (ssname ss 1))) (mapcar '(lambda (g) (cdr (assoc g arc))) '(10 40))"),
            "((5.0 0.0 0.0) 4.0)");
  EXPECT_EQ(Eval("(list (equal (cdr (assoc 50 arc)) (/ pi 2) 1e-9) (equal (cdr (assoc 51 arc)) (+ 1 (/ pi 2)) 1e-9))"),
            "(T T)");
  // An empty set cannot be transformed.
  EXPECT_EQ(acedXformSS(AdsName{}, m), RTERROR);
}

TEST_F(DragHostTest, LengthsAndAnglesInTheDrawingsUnits) {
  struct Case {
    bool angle;
    double value;
    int unit, precision;
    const char* text;
  } cases[] = {
      {false, 12.5, -1, -1, "12.5000"},  // LUNITS 2, LUPREC 4
      {false, 17.5, 4, 1, "1'-5 1/2\""},
      {false, 1250, 1, 2, "1.25E+03"},
      {true, std::numbers::pi / 4, -1, -1, "45"},  // AUNITS 0, AUPREC 0
      {true, -std::numbers::pi / 2, 0, 2, "270.00"},
      {true, 0.5, 3, 3, "0.500r"},
      {true, std::numbers::pi / 2, 2, 1, "100.0g"},
      {true, (45 + 30.0 / 60 + 15.0 / 3600) * std::numbers::pi / 180, 1, 4, "45d30'15\""},
      {true, (45 + 30.0 / 60) * std::numbers::pi / 180, 1, 2, "45d30'"},
      {true, std::numbers::pi / 4, 4, 0, "N 45d E"},
      {true, 5 * std::numbers::pi / 4, 4, 0, "S 45d W"},
      {true, std::numbers::pi / 2, 4, 0, "N"},
  };
  for (const Case& c : cases) {
    HostString text;
    ASSERT_EQ(c.angle ? acdbAngToS(c.value, c.unit, c.precision, text) : acdbRToS(c.value, c.unit, c.precision, text),
              RTNORM)
        << c.text;
    EXPECT_EQ(HostToUtf8(text), c.text);
  }
  HostString text;
  // Length unit 6, angle unit 5 and a NaN angle are all refused.
  EXPECT_EQ(acdbRToS(1, 6, 2, text), RTERROR);
  EXPECT_EQ(acdbAngToS(1, 5, 2, text), RTERROR);
  EXPECT_EQ(acdbAngToS(NAN, 0, 2, text), RTERROR);
}

TEST_F(DragHostTest, EntModCallsAreRecorded) {
  Eval("(entmake '((0 . \"LINE\") (10 1.0 1.0 0.0) (11 3.0 1.0 0.0))) (setq ln (entlast))");
  EXPECT_EQ(Eval("(entmod (list (cons -1 ln))) (entmod (list (cons -1 ln) '(0 . \"CIRCLE\")))"
                 "(setq r (host-recorded \"entmod\")) (list (length r) (equal (car r) ln) (equal (cadr r) ln))"),
            "(2 T T)");
  EXPECT_EQ(Eval("(host-recorded \"entmod\")"), "nil");
}

}  // namespace
