/*
 * Exercises the host's window calls: the main frame owns the drawing view and the docked command
 * line, dialogs built in LISP with host-window are found by exact title and walked child by child,
 * and destroyed handles answer as empty or false. Caret placement through host-caret is checked
 * against EditCharFromPos, host-activate-window changes the active window from LISP, and
 * SetCursorPos moves are recorded until HostTakeCursorMoves drains them.
 */
#include <gtest/gtest.h>

#include "platform/host/sysvars.h"
#include "platform/win/desktop/windows.h"
#include "tests/support/vok_host.h"

namespace {

class WindowTreeTest : public HostTest {};

HostString Text(const char* utf8) { return HostFromUtf8(utf8); }

TEST_F(WindowTreeTest, HostWindows) {
  WindowHandle main = adsw_acadMainWnd();
  ASSERT_TRUE(IsWindow(main));
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetParentWindow(acedGetAcadDwgView()), main);
  EXPECT_EQ(GetParentWindow(acedGetAcadDockCmdLine()), main);
  EXPECT_EQ(GetParentWindow(HostForeignWindow()), nullptr);

  ResBuf screen;
  ASSERT_EQ(acedGetVar(Text("SCREENSIZE"), &screen), RTNORM);
  WindowRect client;
  ASSERT_TRUE(GetClientRect(acedGetAcadDwgView(), client));
  // The client rect's right and bottom stand for the view's width and height, which must equal the
  // SCREENSIZE point's x and y.
  EXPECT_EQ(client.right, screen.value.point[0]);
  EXPECT_EQ(client.bottom, screen.value.point[1]);

  // The view lies inside the main frame; a client point maps to the screen and back.
  WindowRect view, frame;
  ASSERT_TRUE(GetWindowRect(acedGetAcadDwgView(), view));
  ASSERT_TRUE(GetWindowRect(main, frame));
  EXPECT_TRUE(PointInRect(frame, {view.left, view.top}));
  // Right and bottom lie just outside the rect, so the view's last pixel is right-1, bottom-1.
  EXPECT_TRUE(PointInRect(frame, {view.right - 1, view.bottom - 1}));
  WindowPoint p{3, 4};
  ASSERT_TRUE(ClientToScreen(acedGetAcadDwgView(), p));
  // Client point (3,4) lands at view.left+3, view.top+4, so the client origin coincides with the
  // window rect's top-left corner.
  EXPECT_EQ(p.x, view.left + 3);
  EXPECT_EQ(p.y, view.top + 4);
  ASSERT_TRUE(ScreenToClient(acedGetAcadDwgView(), p));
  EXPECT_EQ(p.x, 3);
}

TEST_F(WindowTreeTest, ChildrenWalkInOrderAndDestroyedHandlesAreRefused) {
  EXPECT_EQ(Eval(R"((host-window "图层设置" '("Static" "名称:") '("Edit" "abc") '("Button" "OK")))"), "T");
  WindowHandle dialog = FindTopLevelWindow(Text("图层设置"));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(FindTopLevelWindow(Text("图层")), nullptr);  // exact titles only
  std::vector<std::string> seen;
  // The walk starts at the first child and follows siblings until null, so the list comes out in
  // the order the LISP call gave the controls.
  for (WindowHandle w = GetFirstChild(dialog); w; w = GetNextSibling(w))
    seen.push_back(HostToUtf8(GetWindowClass(w)) + ":" + HostToUtf8(GetWindowText(w)));
  EXPECT_EQ(seen, (std::vector<std::string>{"Static:名称:", "Edit:abc", "Button:OK"}));

  // The label's handle is taken before the dialog is destroyed, to show that destroying a parent
  // also invalidates its children.
  WindowHandle label = GetFirstChild(dialog);
  DestroyDesktopWindow(dialog);
  for (WindowHandle gone : {dialog, label}) {
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_EQ(GetNextSibling(gone), nullptr);
    // A dead handle yields an empty string, not its last text.
    EXPECT_EQ(GetWindowText(gone), HostString());
    EXPECT_FALSE(SetActiveWindow(gone));
  }
  EXPECT_FALSE(IsWindow(nullptr));
}

TEST_F(WindowTreeTest, CaretIndexInAnEditControl) {
  Eval(R"((host-window "W" '("Static" "L") '("Edit" "ab123")))");
  // The edit is the second child, after the label.
  WindowHandle edit = GetNextSibling(GetFirstChild(FindTopLevelWindow(Text("W"))));
  // host-caret takes the title, a child index counted from 0 (1 is the edit) and a character
  // offset, here 3 in "ab123".
  EXPECT_EQ(Eval(R"((host-caret "W" 1 3))"), "T");
  WindowPoint caret;
  ASSERT_TRUE(GetCaretPos(caret));
  EXPECT_EQ(GetCaretWindow(), edit);
  EXPECT_EQ(EditCharFromPos(edit, caret), 3);
  EXPECT_EQ(EditCharFromPos(edit, {1000, 0}), 5);  // past the end: the end
  EXPECT_EQ(EditCharFromPos(GetFirstChild(FindTopLevelWindow(Text("W"))), caret), -1);  // not an edit
  EXPECT_EQ(Eval(R"((host-caret "W" 1 6))"), "nil");  // beyond the text
  EXPECT_EQ(Eval(R"((host-caret "W" 0 0))"), "nil");  // a label holds no caret
}

TEST_F(WindowTreeTest, ActivatingWindowsFromLisp) {
  EXPECT_EQ(Eval(R"((host-activate-window "Other program"))"), "T");
  EXPECT_EQ(GetActiveWindow(), HostForeignWindow());
  EXPECT_EQ(Eval(R"((host-activate-window "Command Line"))"), "T");
  EXPECT_EQ(GetActiveWindow(), acedGetAcadDockCmdLine());
  // Passing nil clears the active window, so GetActiveWindow then returns null.
  EXPECT_EQ(Eval(R"((host-activate-window nil))"), "T");
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(Eval(R"((host-activate-window "no such window"))"), "nil");
}

TEST_F(WindowTreeTest, CursorMovesAreRecorded) {
  SetCursorPos(10, 20);
  SetCursorPos(-5, 7);
  EXPECT_EQ(GetCursorPos().x, -5);
  // HostTakeCursorMoves returns the recorded moves in order and empties the record, which is why
  // the second call finds nothing.
  auto moves = HostTakeCursorMoves();
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].y, 20);
  EXPECT_TRUE(HostTakeCursorMoves().empty());
}

}  // namespace
