/*
 * Tests the editor reactor that keeps the global InputState: command nesting depth, typed key
 * count, whether LISP runs, and the name of the running command. SetUp resets the state and
 * installs the reactor, and TearDown removes it, so no test sees another's counts. Events are sent
 * through HostNotifyEditor as the editor would send them. The last test checks that reactors
 * removed during a notification are handled.
 */
#include <gtest/gtest.h>

#include "platform/host/documents/editor.h"
#include "platform/host/host_control.h"
#include "vok/spine/editor/editor_input_state.h"

namespace {

class EditorReactorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InputState = EditorInputState();
    InstallLspStart();
  }
  void TearDown() override { RemoveLspStart(); }
  static void Send(EditorEvent event, const char* text = "") { HostNotifyEditor(event, HostFromUtf8(text)); }
};

// Each start adds one to the depth. Each end takes one off, clamped at zero, and also clears
// typedKeyCount.
TEST_F(EditorReactorTest, NestedCommandsCountUpAndDown) {
  Send(EditorEvent::CommandWillStart, "LINE");
  Send(EditorEvent::CommandWillStart, "'ZOOM");
  EXPECT_EQ(InputState.commandDepth, 2);
  InputState.typedKeyCount = 3;
  Send(EditorEvent::CommandEnded, "'ZOOM");
  EXPECT_EQ(InputState.commandDepth, 1);
  EXPECT_EQ(InputState.typedKeyCount, 0);
  Send(EditorEvent::CommandEnded, "LINE");
  EXPECT_EQ(InputState.commandDepth, 0);
  Send(EditorEvent::CommandEnded, "LINE");
  EXPECT_EQ(InputState.commandDepth, 0);  // never below zero
}

TEST_F(EditorReactorTest, CancelAndFailureResetTheDepth) {
  // A cancel or a failure drops the depth straight to zero, however deep the nesting, and clears
  // typedKeyCount.
  for (EditorEvent end : {EditorEvent::CommandCancelled, EditorEvent::CommandFailed}) {
    Send(EditorEvent::CommandWillStart, "A");
    Send(EditorEvent::CommandWillStart, "B");
    InputState.typedKeyCount = 2;
    Send(end, "B");
    EXPECT_EQ(InputState.commandDepth, 0);
    EXPECT_EQ(InputState.typedKeyCount, 0);
  }
}

// The name is the text after C: up to a space or the closing parenthesis, in its own case, cut at
// 31 units. In the first 墙 case, 30 letters plus a two-byte 墙 would end at 32, so it is dropped
// without Unicode and kept with it. The surrogate pair, two units after 30, is dropped whole.
TEST_F(EditorReactorTest, LispCommandNames) {
  struct Case {
    const char* line;
    const char* name;
  } cases[] = {
      {"(C:WALL)", "WALL"},
      {"(c:wall)", "wall"},
      {"(C:)", ""},
      {"(c:door 1 2)", "door"},
      {"(C:ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789)", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"},
      // A double-byte character that would end past the cut is left out whole.
      {"(C:ABCDEFGHIJKLMNOPQRSTUVWXYZ0123墙线)",
       HOST_UNICODE ? "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123墙" : "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
      {"(C:ABCDEFGHIJKLMNOPQRSTUVWXYZ012墙线)",
       HOST_UNICODE ? "ABCDEFGHIJKLMNOPQRSTUVWXYZ012墙线" : "ABCDEFGHIJKLMNOPQRSTUVWXYZ012墙"},
#if HOST_UNICODE
      {"(C:ABCDEFGHIJKLMNOPQRSTUVWXYZ0123𠀀)", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},  // a surrogate pair
#endif
  };
  for (const Case& c : cases) {
    Send(EditorEvent::LispWillStart, c.line);
    EXPECT_TRUE(InputState.lispRunning);
    EXPECT_EQ(HostToUtf8(InputState.runningCommandName), c.name) << c.line;
    Send(EditorEvent::LispEnded);
    EXPECT_FALSE(InputState.lispRunning);
  }
}

// A form not starting with C: sets lispRunning but keeps the previous name. LispCancelled clears
// both lispRunning and typedKeyCount.
TEST_F(EditorReactorTest, OtherExpressionsKeepTheLastName) {
  Send(EditorEvent::LispWillStart, "(c:wall)");
  Send(EditorEvent::LispEnded);
  InputState.typedKeyCount = 4;
  Send(EditorEvent::LispWillStart, "(setq a 1)");
  EXPECT_TRUE(InputState.lispRunning);
  EXPECT_EQ(HostToUtf8(InputState.runningCommandName), "wall");
  Send(EditorEvent::LispCancelled);
  EXPECT_FALSE(InputState.lispRunning);
  EXPECT_EQ(InputState.typedKeyCount, 0);
}

// A reactor that removes itself and another reactor while it is notified.
struct SelfRemoving : EditorReactor {
  EditorReactor* other = nullptr;
  int calls = 0;
  // Removes itself and the other reactor while the notification is still under way.
  void commandWillStart(HostStringView) override {
    ++calls;
    RemoveEditorReactor(this);
    RemoveEditorReactor(other);
  }
};

struct Counting : EditorReactor {
  int calls = 0;
  void commandWillStart(HostStringView) override { ++calls; }
};

TEST_F(EditorReactorTest, ReactorsMayLeaveDuringANotification) {
  SelfRemoving first;
  Counting second;
  first.other = &second;
  AddEditorReactor(&first);
  AddEditorReactor(&second);
  // second is removed before its turn, so it is not called.
  Send(EditorEvent::CommandWillStart, "X");
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0);
  EXPECT_EQ(InputState.commandDepth, 1);  // LspStart still heard it
  Send(EditorEvent::CommandWillStart, "X");
  // first was removed, so the second event does not reach it.
  EXPECT_EQ(first.calls, 1);
}

}  // namespace
