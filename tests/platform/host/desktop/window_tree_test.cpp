/*
 * Checks the host's simulated window tree. The main frame is the active window and the parent of
 * the drawing view and the command line, while the foreign window has no parent. host-window
 * builds top-level windows from Lisp, whose children are walked in order, and a destroyed window's
 * handle is refused by every call afterwards. Caret placement inside an edit, activation from Lisp
 * and the record of cursor moves are covered as well.
 */
#include <gtest/gtest.h>

#include "platform/host/desktop/desktop_control.h"
#include "platform/host/desktop/windows.h"
#include "platform/host/views/sysvars.h"
#include "tests/support/vok_host.h"

namespace {

class WindowTreeTest : public HostTest {};

HostString Text(const char* utf8) { return HostFromUtf8(utf8); }

TEST_F(WindowTreeTest, HostWindows) {
  win::WindowHandle main = adsw_acadMainWnd();
  ASSERT_TRUE(win::IsWindow(main));
  EXPECT_EQ(win::GetActiveWindow(), main);
  EXPECT_EQ(win::GetParentWindow(acedGetAcadDwgView()), main);
  EXPECT_EQ(win::GetParentWindow(acedGetAcadDockCmdLine()), main);
  EXPECT_EQ(win::GetParentWindow(win::HostForeignWindow()), nullptr);

  ResBuf screen;
  ASSERT_EQ(acedGetVar(Text("SCREENSIZE"), &screen), RTNORM);
  win::WindowRect client;
  ASSERT_TRUE(win::GetClientRect(acedGetAcadDwgView(), client));
  // The view's client size is the SCREENSIZE point.
  EXPECT_EQ(client.right, screen.value.point[0]);
  EXPECT_EQ(client.bottom, screen.value.point[1]);

  // The view lies inside the main frame; a client point maps to the screen and back.
  win::WindowRect view, frame;
  ASSERT_TRUE(win::GetWindowRect(acedGetAcadDwgView(), view));
  ASSERT_TRUE(win::GetWindowRect(main, frame));
  EXPECT_TRUE(win::PointInRect(frame, {view.left, view.top}));
  EXPECT_TRUE(win::PointInRect(frame, {view.right - 1, view.bottom - 1}));
  win::WindowPoint p{3, 4};
  ASSERT_TRUE(win::ClientToScreen(acedGetAcadDwgView(), p));
  // ClientToScreen adds the view's top-left corner to the client point.
  EXPECT_EQ(p.x, view.left + 3);
  EXPECT_EQ(p.y, view.top + 4);
  ASSERT_TRUE(win::ScreenToClient(acedGetAcadDwgView(), p));
  // ScreenToClient brings the point back to 3.
  EXPECT_EQ(p.x, 3);
}

TEST_F(WindowTreeTest, ChildrenWalkInOrderAndDestroyedHandlesAreRefused) {
  // Makes a top-level window with this title and one child per class and text pair.
  EXPECT_EQ(Eval(R"((host-window "图层设置" '("Static" "名称:") '("Edit" "abc") '("Button" "OK")))"), "T");
  win::WindowHandle dialog = win::FindTopLevelWindow(Text("图层设置"));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(win::FindTopLevelWindow(Text("图层")), nullptr);  // exact titles only
  std::vector<std::string> seen;
  for (win::WindowHandle w = win::GetFirstChild(dialog); w; w = win::GetNextSibling(w))
    seen.push_back(HostToUtf8(win::GetWindowClass(w)) + ":" + HostToUtf8(win::GetWindowText(w)));
  EXPECT_EQ(seen, (std::vector<std::string>{"Static:名称:", "Edit:abc", "Button:OK"}));

  win::WindowHandle label = win::GetFirstChild(dialog);
  // Destroying the dialog also destroys its child, so the label's handle is refused as well.
  win::DestroyDesktopWindow(dialog);
  for (win::WindowHandle gone : {dialog, label}) {
    EXPECT_FALSE(win::IsWindow(gone));
    EXPECT_EQ(win::GetNextSibling(gone), nullptr);
    EXPECT_EQ(win::GetWindowText(gone), HostString());
    EXPECT_FALSE(win::SetActiveWindow(gone));
  }
  EXPECT_FALSE(win::IsWindow(nullptr));
}

TEST_F(WindowTreeTest, CaretIndexInAnEditControl) {
  Eval(R"((host-window "W" '("Static" "L") '("Edit" "ab123")))");
  // The edit is the second child, after the label.
  win::WindowHandle edit = win::GetNextSibling(win::GetFirstChild(win::FindTopLevelWindow(Text("W"))));
  // Puts the caret in child 1 of window W at character 3.
  EXPECT_EQ(Eval(R"((host-caret "W" 1 3))"), "T");
  win::WindowPoint caret;
  ASSERT_TRUE(win::GetCaretPos(caret));
  EXPECT_EQ(win::GetCaretWindow(), edit);
  EXPECT_EQ(win::EditCharFromPos(edit, caret), 3);
  EXPECT_EQ(win::EditCharFromPos(edit, {1000, 0}), 5);  // past the end: the end
  EXPECT_EQ(win::EditCharFromPos(win::GetFirstChild(win::FindTopLevelWindow(Text("W"))), caret), -1);  // not an edit
  EXPECT_EQ(Eval(R"((host-caret "W" 1 6))"), "nil");  // beyond the text
  EXPECT_EQ(Eval(R"((host-caret "W" 0 0))"), "nil");  // a label holds no caret
}

TEST_F(WindowTreeTest, ActivatingWindowsFromLisp) {
  EXPECT_EQ(Eval(R"((host-activate-window "Other program"))"), "T");
  EXPECT_EQ(win::GetActiveWindow(), win::HostForeignWindow());
  EXPECT_EQ(Eval(R"((host-activate-window "Command Line"))"), "T");
  EXPECT_EQ(win::GetActiveWindow(), acedGetAcadDockCmdLine());
  // nil leaves no window active.
  EXPECT_EQ(Eval(R"((host-activate-window nil))"), "T");
  EXPECT_EQ(win::GetActiveWindow(), nullptr);
  EXPECT_EQ(Eval(R"((host-activate-window "no such window"))"), "nil");
}

TEST_F(WindowTreeTest, CursorMovesAreRecorded) {
  win::SetCursorPos(10, 20);
  win::SetCursorPos(-5, 7);
  EXPECT_EQ(win::GetCursorPos().x, -5);
  // Each SetCursorPos is recorded, and taking the record empties it.
  auto moves = win::HostTakeCursorMoves();
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].y, 20);
  EXPECT_TRUE(win::HostTakeCursorMoves().empty());
}

}  // namespace
