// Point input with temporary snap modes, the user's running snaps, keyboard
// modifiers and the last click.
#include <cstdio>

#include "platform/host/desktop/desktop_control.h"
#include "platform/host/desktop/message_filters.h"
#include "tests/vok/picking/picking_fixture.h"

namespace {

TEST_F(SnapTest, GetsptAddsItsModesToTheUsers) {
  WatchVariable("OSMODE");
  Eval("(setvar \"OSMODE\" 512)");
  // Reading the watch here clears the value just set, so the next read holds only what the getspt
  // call does to OSMODE.
  Watched();
  Eval("(host-input '(point 7 8))");
  EXPECT_EQ(Eval("(getspt '(1 1) T \"\\nCorner: \")"), "(7.0 8.0 0.0)");
  // During the input OSMODE is 2599, the call's own 2087 added to the user's 512 (2087 + 512), and
  // afterwards 512 is put back.
  EXPECT_EQ(Watched(), "2599 512");
  // A base point with T makes the input a corner, recorded with its prompt and the base widened to
  // three coordinates.
  EXPECT_EQ(Eval("(host-recorded \"inputs\")"), "((\"corner\" \"\\nCorner: \" (1.0 1.0 0.0) \"\"))");
  Eval("(setvar \"OSMODE\" 16928)");  // suspended: 512 + 0x4000
  Watched();
  EXPECT_EQ(Eval("(host-input '(cancel)) (getspt \"\\nPoint: \")"), "nil");
  // With the 0x4000 bit set, the user's modes are not added: the input runs with 2087 alone, and
  // then 16928 comes back.
  EXPECT_EQ(Watched(), "2087 16928");
  // A corner without a base is asked as a point.
  Eval("(host-input '(point 3 4))");
  Eval("(host-recorded \"inputs\")");
  EXPECT_EQ(Eval("(getspt T \"\\nCorner: \")"), "(3.0 4.0 0.0)");
  EXPECT_EQ(Eval("(host-recorded \"inputs\")"), "((\"point\" \"\\nCorner: \" nil \"\"))");
  EXPECT_EQ(Eval("(getspt '(1 1) T)"), "nil");
  Eval("(initget 0 \"Width\") (host-input '(keyword \"w\"))");
  // After initget, the answer "w" comes back as the full keyword "Width".
  EXPECT_EQ(Eval("(getspt \"\\nPoint: \")"), "\"Width\"");
}

TEST_F(SnapTest, RememberedModesComeBackForTheInput) {
  WatchVariable("OSMODE");
  Eval("(setvar \"OSMODE\" 512) (setosm 1)");  // remembers 512, runs with 513
  Watched();
  Eval("(host-input '(point 7 8))");
  EXPECT_EQ(Eval("(getspt '(1 1) T \"\\nCorner: \")"), "(7.0 8.0 0.0)");
  // The input runs with 2599, and afterwards the running 513 returns, not the remembered 512.
  EXPECT_EQ(Watched(), "2599 513");
  // Helpers off: the user's modes for the input, then the running snaps suspended.
  Eval("(allonf 9 nil)");
  EXPECT_EQ(Eval("(host-input '(cancel)) (getinters \"\\nPoint: \")"), "nil");
  EXPECT_EQ(Watched(), "512 16896");
}

TEST_F(SnapTest, Osnap1UsesTheRunningModes) {
  Line("a", "WALL", {0, 0, 0}, {100, 0, 0});
  Line("b", "WALL", {50, -50, 0}, {50, 50, 0});
  struct Case {
    int osmode;
    const char* call;
    const char* expected;
  } cases[] = {
      {33, "(osnap1 '(3 2))", "(0.0 0.0 0.0)"},      {33, "(osnap1 '(47 2))", "(50.0 0.0 0.0)"},
      {512, "(osnap1 '(20 2))", "(20.0 0.0 0.0)"},   {0, "(osnap1 '(3 2))", "nil"},
      {0x4000 + 33, "(osnap1 '(3 2))", "nil"},       {33, "(osnap1 '(30 30))", "nil"},
      {33, "(osnap1 \"x\")", "nil"},
  };
  // Near (3,2) line a's end (0,0) is found, and near (47,2) the crossing (50,0); OSMODE 0, 0x4000
  // + 33, a far pick and a string all give nil.
  for (const Case& c : cases) {
    Eval("(setvar \"OSMODE\" " + std::to_string(c.osmode) + ")");
    EXPECT_EQ(Eval(c.call), c.expected) << c.osmode << " " << c.call;
  }
}

TEST_F(SnapTest, KeysHeldAndTheLastClick) {
  EXPECT_EQ(Eval("(vk_down)"), "0");
  win::HostSetKeyState(win::VK_SHIFT, true);
  win::HostSetKeyState(win::VK_CONTROL, true);
  // vk_down adds 1 for Shift and 2 for Control, so both held give 3; Alt alone gives 4.
  EXPECT_EQ(Eval("(vk_down)"), "3");
  win::HostSetKeyState(win::VK_SHIFT, false);
  win::HostSetKeyState(win::VK_CONTROL, false);
  win::HostSetKeyState(win::VK_MENU, true);
  EXPECT_EQ(Eval("(vk_down)"), "4");
  win::HostSetKeyState(win::VK_MENU, false);
  // Held by a script across the events between.
  EXPECT_EQ(Eval("(host-input '(key-down 16)) (vk_down)"), "0");  // not down before the host pumps it
  EXPECT_EQ(Eval("(vk_down)"), "1");
  // The queued events take effect only after this call, so it still sees Shift alone (1); the next
  // call sees 3.
  EXPECT_EQ(Eval("(host-input '(key 65) '(key-down 17)) (vk_down)"), "1");
  EXPECT_EQ(Eval("(vk_down)"), "3");
  EXPECT_EQ(Eval("(host-input '(key-up 16) '(key-up 17)) (vk_down)"), "3");
  EXPECT_EQ(Eval("(vk_down)"), "0");
  EXPECT_EQ(Eval("(host-input '(key-down))"), "nil");
  EXPECT_EQ(Eval("(host-input '(key-up 16 \"shift\"))"), "nil");
  Eval("(host-input '(click 300 300))");
  // A click is answered once, so the second mspick answers nil.
  EXPECT_EQ(Eval("(mspick)"), "1");
  EXPECT_EQ(Eval("(mspick)"), "nil");
}

}  // namespace
