/*
 * Tests the window-message filters registered with acedRegisterFilterWinMsg. The host turns
 * simulated key presses, characters, mouse messages and Lisp host-input events into WindowMessages
 * and hands each one to the filters in registration order, stopping at one that returns true. The
 * file-scope seen log and consumeKeyDown flag are shared by the plain filter functions and reset
 * in SetUp, so no test sees another's state; each lambda a test registers is removed again at its
 * end. The tests also cover removal during a dispatch, duplicate and refused registration,
 * modifier state, point mapping and the command under way at a prompt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/desktop/desktop_control.h"
#include "platform/host/desktop/message_filters.h"
#include "platform/host/documents/document_state.h"
#include "platform/host/documents/documents.h"
#include "platform/host/views/sysvars.h"
#include "platform/lisp/lisp.h"
#include "tests/support/vok_host.h"

namespace {

std::vector<std::string> seen;
bool consumeKeyDown = false;

// Gives "who:message:wParam", the form the expected vectors are written in.
std::string Describe(const char* who, const win::WindowMessage& m) {
  return std::string(who) + ":" + std::to_string(m.message) + ":" + std::to_string(m.wParam);
}

bool First(const win::WindowMessage& m) {
  seen.push_back(Describe("first", m));
  // Consumes only key-down messages, and only while consumeKeyDown is set.
  return consumeKeyDown && m.message == win::WM_KEYDOWN;
}

bool Second(const win::WindowMessage& m) {
  seen.push_back(Describe("second", m));
  return false;
}

// Removes both other filters from inside its own call; the test below shows they are then skipped
// for the same message.
bool RemovesFirstAndSecond(const win::WindowMessage& m) {
  seen.push_back(Describe("remover", m));
  acedRemoveFilterWinMsg(First);
  acedRemoveFilterWinMsg(Second);
  return false;
}

class MessageFiltersTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    seen.clear();
    consumeKeyDown = false;
  }
};

TEST_F(MessageFiltersTest, KeyPressGoesToTheFiltersInOrderUntilConsumed) {
  ASSERT_TRUE(acedRegisterFilterWinMsg(First));
  ASSERT_TRUE(acedRegisterFilterWinMsg(Second));
  ASSERT_TRUE(acedRegisterFilterWinMsg(First));  // already there: not added again
  EXPECT_EQ(win::HostMessageFilterCount(), 2);
  EXPECT_FALSE(win::HostPressKey('A', true));
  // The press gives 256, 258 and 257, each seen by first and then second; shift makes the
  // character 65.
  EXPECT_EQ(seen, (std::vector<std::string>{"first:256:65", "second:256:65", "first:258:65", "second:258:65",
                                            "first:257:65", "second:257:65"}));
  seen.clear();
  consumeKeyDown = true;
  EXPECT_TRUE(win::HostPressKey('A'));  // consumed: no character, key up still seen
  // When first consumes 256, second never sees it and 258 is not sent at all, yet 257 still
  // reaches both filters.
  EXPECT_EQ(seen, (std::vector<std::string>{"first:256:65", "first:257:65", "second:257:65"}));
  seen.clear();
  consumeKeyDown = false;
  win::HostPressKey(0x70);  // F1 has no character
  // Key down and key up for each of two filters, with no character between them.
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(MessageFiltersTest, CharactersOfKeys) {
  acedRegisterFilterWinMsg(Second);
  struct Case {
    int key;
    bool shift, ctrl, alt;
    int character;  // -1: none
  } cases[] = {
      {'A', false, false, false, 'a'}, {'A', true, false, false, 'A'}, {'A', false, true, false, 1},
      {'A', false, false, true, -1},   {'7', false, false, false, '7'}, {0x67, false, false, false, '7'},
      {0x0D, false, false, false, 13}, {0xBD, false, false, false, '-'}, {0x70, false, false, false, -1},
  };
  for (const Case& c : cases) {
    seen.clear();
    win::HostPressKey(c.key, c.shift, c.ctrl, c.alt);
    // A negative character expects no character message at all, so got must stay empty.
    std::string expected = c.character < 0 ? "" : "second:258:" + std::to_string(c.character);
    std::string got;
    for (const std::string& s : seen)
      if (s.starts_with("second:258:")) got = s;
    EXPECT_EQ(got, expected) << c.key;
  }
}

TEST_F(MessageFiltersTest, ModifiersAreHeldForOneInputOnly) {
  // Writes 1 for shift and for control while GetKeyState reports them down, which is a negative
  // value.
  bool (*probe)(const win::WindowMessage&) = [](const win::WindowMessage& m) {
    if (m.message == win::WM_KEYDOWN || m.message == win::WM_LBUTTONDBLCLK)
      seen.push_back(std::to_string(win::GetKeyState(win::VK_SHIFT) < 0) +
                     std::to_string(win::GetKeyState(win::VK_CONTROL) < 0) + ":" + std::to_string(m.wParam));
    return false;
  };
  acedRegisterFilterWinMsg(probe);
  win::HostPressKey('B', true, true);
  win::HostMouseMessage(win::WM_LBUTTONDBLCLK, 5, 6, false, true);
  // Modifiers given to one press or mouse message are not kept for the next, so this plain press
  // sees neither of them.
  win::HostPressKey('B');
  EXPECT_EQ(seen, (std::vector<std::string>{"11:66", "01:9", "00:66"}));  // MK_LBUTTON | MK_CONTROL
  acedRemoveFilterWinMsg(probe);
}

TEST_F(MessageFiltersTest, MouseMessagesCarryClientAndScreenPoints) {
  // Static so that the capture-less lambda, which has to convert to a function pointer, can write
  // to it.
  static win::WindowMessage last;
  bool (*keep)(const win::WindowMessage&) = [](const win::WindowMessage& m) {
    last = m;
    return false;
  };
  acedRegisterFilterWinMsg(keep);
  win::HostMouseMessage(win::WM_MOUSEMOVE, -3, 40);
  win::WindowRect view;
  win::GetWindowRect(acedGetAcadDwgView(), view);
  EXPECT_EQ(last.window, acedGetAcadDwgView());
  // lParam holds the client point, with x in the low 16 bits read back as signed, so -3 survives,
  // and y in the bits above.
  EXPECT_EQ(static_cast<std::int16_t>(last.lParam & 0xFFFF), -3);
  EXPECT_EQ(last.lParam >> 16, 40);
  // point is the screen point: the view's left edge plus the client x of -3.
  EXPECT_EQ(last.point.x, view.left - 3);
  EXPECT_EQ(win::GetCursorPos().y, view.top + 40);
  EXPECT_TRUE(win::HostTakeCursorMoves().empty());  // the user's moves are not the program's
  win::HostMouseMessage(win::WM_RBUTTONDOWN, 1, 1);
  // A right button down carries MK_RBUTTON in wParam.
  EXPECT_EQ(last.wParam, static_cast<std::uintptr_t>(win::MK_RBUTTON));
  acedRemoveFilterWinMsg(keep);
}

TEST_F(MessageFiltersTest, RemovedFiltersAreNotCalledAndRefusalIsSwitchable) {
  acedRegisterFilterWinMsg(RemovesFirstAndSecond);
  acedRegisterFilterWinMsg(First);
  acedRegisterFilterWinMsg(Second);
  win::HostPostChar('x');
  // The remover runs first and takes out First and Second, so neither sees the character 120.
  EXPECT_EQ(seen, std::vector<std::string>{"remover:258:120"});
  // First is already gone, so removing it again fails.
  EXPECT_FALSE(acedRemoveFilterWinMsg(First));
  win::HostRefuseMessageFilters(true);
  // While refusal is on, every registration fails.
  EXPECT_FALSE(acedRegisterFilterWinMsg(First));
  win::HostRefuseMessageFilters(false);
  EXPECT_TRUE(acedRegisterFilterWinMsg(First));
  // The remover and the re-added First.
  EXPECT_EQ(win::HostMessageFilterCount(), 2);
}

}  // namespace

namespace {

// Inherits MessageFiltersTest's SetUp, which clears seen and consumeKeyDown.
class MessageEventsTest : public MessageFiltersTest {};

TEST_F(MessageEventsTest, ScriptedMessagesReachTheFiltersInOrder) {
  static std::vector<std::string> log;
  log.clear();
  bool (*record)(const win::WindowMessage&) = [](const win::WindowMessage& m) {
    if (m.message != win::WM_KEYUP)
      log.push_back(std::to_string(m.message) + ":" + std::to_string(m.wParam) + ":" +
                    std::to_string(m.lParam & 0xFFFF) + "," + std::to_string(m.lParam >> 16));
    return false;
  };
  acedRegisterFilterWinMsg(record);
  EXPECT_EQ(Eval("(host-input '(key 65 \"shift\") '(char \"b\") '(mouse-move 3 4) '(double-click 5 6 \"ctrl\"))"),
            "T");
  // The shifted key gives 256 and 258 with 65, the char b gives 98, and the double-click comes
  // after a move to its point and carries 9 with ctrl; key messages keep lParam 0.
  EXPECT_EQ(log, (std::vector<std::string>{"256:65:0,0", "258:65:0,0", "258:98:0,0", "512:0:3,4", "512:0:5,6",
                                           "515:9:5,6"}));
  // An event that doesn't fit, such as a key named by a string or a click with one coordinate,
  // makes host-input answer nil.
  EXPECT_EQ(Eval("(host-input '(key \"A\"))"), "nil");
  EXPECT_EQ(Eval("(host-input '(click 1))"), "nil");
  acedRemoveFilterWinMsg(record);
}

TEST_F(MessageEventsTest, AKeyHeldDownShiftsTheCharacter) {
  acedRegisterFilterWinMsg(Second);
  Eval("(host-input '(key-down 16) '(key 65) '(key-up 16) '(key 66) '(key-down 17) '(key 67) '(key-up 17))");
  std::vector<std::string> typed;
  for (const std::string& s : seen)
    if (s.starts_with("second:258:")) typed.push_back(s);
  // With shift held key 65 types 65, after its release key 66 types 98, and with control held key
  // 67 types 3.
  EXPECT_EQ(typed, (std::vector<std::string>{"second:258:65", "second:258:98", "second:258:3"}));
}

// At the top level the host waits for input at the prompt of the command under
// way as at its own: it pumps the messages there, with the command still running.
TEST_F(MessageEventsTest, MessagesReachTheFiltersAtACommandsPrompt) {
  static std::vector<std::string> log;
  log.clear();
  bool (*record)(const win::WindowMessage&) = [](const win::WindowMessage& m) {
    // Reads CMDNAMES at the moment the message arrives, to see which command waits for input.
    if (m.message == win::WM_KEYDOWN || m.message == win::WM_RBUTTONDOWN) {
      ResBuf names;
      acedGetVar(HostFromUtf8("CMDNAMES"), &names);
      log.push_back(std::to_string(m.message) + ":" + HostToUtf8(names.value.string));
      // Frees the string acedGetVar placed in names.
      ReleaseValue(names);
    }
    return false;
  };
  acedRegisterFilterWinMsg(record);
  lisp::EvalSource(*curDoc()->lisp,
                   HostFromUtf8("(command \".line\" '(0 0) \"'zoom\")\n"
                                "(host-input '(key 65) '(right-click))\n"
                                "(command \"\")\n"
                                "(host-input '(right-click))\n"
                                "(command)\n"
                                "(host-input '(key 66))"),
                   false, true);
  // Both inputs arrive while LINE and its transparent ZOOM wait; after the empty answer only LINE
  // is left, and after (command) no command runs.
  EXPECT_EQ(log, (std::vector<std::string>{"256:LINE'ZOOM", "516:LINE'ZOOM", "516:LINE", "256:"}));
  acedRemoveFilterWinMsg(record);
}

}  // namespace
