/*
 * Drives the host's scripted input and recorders from Lisp. host-input queues events that
 * HostNextInput hands back in order, and box answers that win::MessageBox uses up. host-recorded
 * answers what a recorder collected and empties it. Tests clear or drain this state first because
 * it outlives a single Run call.
 */
#include <string>

#include "platform/host/desktop/desktop_control.h"
#include "platform/host/desktop/message_box.h"
#include "platform/host/host_control.h"
#include "platform/host/output.h"
#include "tests/platform/lisp/lisp_fixture.h"

namespace {

TEST_F(LispTest, HostInputQueuesEventsInOrder) {
  HostClearInput();
  // Each of the six forms is accepted, so host-input answers T.
  EXPECT_EQ(Run("(host-input '(point 1 2) '(keyword \"Ab\") '(enter) '(text \"x\") '(cancel) '(drag 3 4 5))"), "T");
  struct Expected {
    InputKind kind;
    double x, y, z;
    const char* text;
  };
  // cancel is queued as UserBreak, and drag's three numbers fill the whole point.
  const Expected expected[] = {
      {InputKind::Point, 1, 2, 0, ""},      {InputKind::Keyword, 0, 0, 0, "Ab"},
      {InputKind::Enter, 0, 0, 0, ""},      {InputKind::Text, 0, 0, 0, "x"},
      {InputKind::UserBreak, 0, 0, 0, ""},  {InputKind::DragSample, 3, 4, 5, ""},
  };
  for (const Expected& want : expected) {
    InputEvent event;
    ASSERT_TRUE(HostNextInput(event));
    EXPECT_EQ(event.kind, want.kind);
    EXPECT_EQ(event.point[0], want.x);
    EXPECT_EQ(event.point[1], want.y);
    EXPECT_EQ(event.point[2], want.z);
    EXPECT_EQ(HostToUtf8(event.text), want.text);
  }
  // The six events above leave the queue empty.
  EXPECT_FALSE(HostInputPending());
}

TEST_F(LispTest, HostInputRefusesAMalformedOrUnknownEvent) {
  HostClearInput();
  // An unknown or malformed event makes the whole call answer nil. The test clears the queue
  // afterwards rather than checking what the valid point queued.
  EXPECT_EQ(Run("(host-input '(point 1 2) '(no-such-event))"), "nil");
  EXPECT_EQ(Run("(host-input '(point \"a\"))"), "nil");
  EXPECT_EQ(Run("(host-input '(enter 1))"), "nil");
  EXPECT_EQ(Run("(host-input 'point)"), "nil");
  HostClearInput();
}

TEST_F(LispTest, MessageBoxesTakeScriptedAnswersAndAreRecorded) {
  // Taken first so that the record checked below holds only this test's four boxes.
  win::HostTakeMessageBoxes();
  // An answer may be named ("no") or given as a number (2, which the second box returns as
  // IDCANCEL).
  EXPECT_EQ(Run("(host-input '(box \"no\") '(box 2))"), "T");
  EXPECT_EQ(win::MessageBox(HostFromUtf8("保存吗?"), HostFromUtf8("提示"), win::MB_YESNO), win::IDNO);
  EXPECT_EQ(win::MessageBox(HostFromUtf8("b"), HostFromUtf8("c"), win::MB_OKCANCEL), win::IDCANCEL);
  // Without a scripted answer a box answers with its first button.
  EXPECT_EQ(win::MessageBox(HostFromUtf8("d"), HostFromUtf8("e"), win::MB_YESNOCANCEL), win::IDYES);
  EXPECT_EQ(win::MessageBox(HostFromUtf8("f"), HostFromUtf8("g"), win::MB_OK | win::MB_ICONERROR), win::IDOK);
  // Each box adds "\n[caption] text\n" to the transcript.
  EXPECT_EQ(HostTakeTranscript(), "\n[提示] 保存吗?\n\n[c] b\n\n[e] d\n\n[g] f\n");
  // Each record lists caption, text, style and answer: MB_YESNO is 4 with IDNO 7, and
  // MB_OK|MB_ICONERROR is 16 with IDOK 1.
  EXPECT_EQ(Run("(host-recorded \"boxes\")"),
            "((\"提示\" \"保存吗?\" 4 7) (\"c\" \"b\" 1 2) (\"e\" \"d\" 3 6) (\"g\" \"f\" 16 1))");
  // Reading the recorder empties it.
  EXPECT_EQ(Run("(host-recorded \"boxes\")"), "nil");
  // An answer name the boxes don't know is refused.
  EXPECT_EQ(Run("(host-input '(box \"maybe\"))"), "nil");
}

TEST_F(LispTest, HostRecordedAnswersCommandsAndAlerts) {
  // Drains commands recorded before this test.
  Run("(host-recorded \"commands\")");
  Run("(command \"._zoom\" \"e\")");
  // A command's arguments are recorded as a list of strings.
  EXPECT_EQ(Run("(host-recorded \"commands\")"), "(\"._zoom\" \"e\")");
  EXPECT_EQ(Run("(host-recorded \"commands\")"), "nil");
  EXPECT_EQ(Run("(host-recorded \"no-such-recorder\")"), "nil");
}

}  // namespace
