#include <string>
#include <vector>

#include "platform/host/desktop/desktop_control.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/output.h"
#include "platform/lisp/lisp.h"
#include "tests/vok/spine/editor/editor_fixture.h"

namespace {

TEST_F(EditorTest, RefusedFiltersAreReported) {
  Eval("(keyoff)");
  win::HostRefuseMessageFilters(true);
  EXPECT_EQ(Eval("(keyon)"), "nil");
  EXPECT_EQ(Output(), "\n注册热键失败!!!");
  EXPECT_EQ(Eval("(keyon2 \"a\" \"LINE \")"), "nil");
  EXPECT_EQ(Output(), "\n注册热键失败!!!");
  EXPECT_EQ(win::HostMessageFilterCount(), 0);
  win::HostRefuseMessageFilters(false);
  Eval("(keyon) (keyon)");
  EXPECT_EQ(win::HostMessageFilterCount(), 1);
}

TEST_F(EditorTest, KeyonAndKeyoff) {
  EXPECT_EQ(win::HostMessageFilterCount(), 1);  // registered at start-up
  EXPECT_EQ(Eval("(keyon)"), "nil");
  EXPECT_EQ(win::HostMessageFilterCount(), 1);
  EXPECT_EQ(Eval("(keyoff)"), "nil");
  EXPECT_EQ(win::HostMessageFilterCount(), 0);
  EXPECT_EQ(Eval("(keyoff)"), "nil");
}

TEST_F(EditorTest, ScriptedZoomAfterAllonf) {
  Eval("(host-input '(mouse-move 400 300) '(key 9))");
  EXPECT_EQ(Eval("(getvar \"VIEWSIZE\")"), "297.0");  // the zoom keys are off until (allonf)
  Eval("(allonf) (host-input '(mouse-move 400 300) '(key 9))");
  EXPECT_NEAR(std::stod(Eval("(getvar \"VIEWSIZE\")")), 297 * 1.6, 1e-9);
}

// Minus and full stop are typed keys like the others: after one of them the next key
// is no longer a LISP prompt's first, so Q opens no menu and no shortcut fires.
TEST_F(EditorTest, AfterMinusOrFullStopNoFirstKeyActions) {
  Eval("(setvar \"USERS1\" \"_[Q]_menu\") (keyon2 \"a\" \"LINE \")");
  const struct {
    std::vector<int> keys;
    bool acted;
  } cases[] = {
      {{'Q'}, true},
      {{0xBD, 'Q'}, false},
      {{'A'}, true},
      {{0xBE, 'A'}, false},
  };
  for (const auto& c : cases) {
    LispStarts("(C:TEST)");
    bool consumed = false;
    for (int key : c.keys) consumed = win::HostPressKey(key);
    LispEnds();
    win::HostPressKey(0x1B);  // nothing stays typed for the next case
    HostRunPendingCommands();
    const std::string menus = Eval("(host-recorded \"menus\")");
    const std::string commands = Eval("(host-recorded \"commands\")");
    const bool recorded = menus != "nil" || commands != "nil";
    EXPECT_EQ(consumed, c.acted) << c.keys[0];
    EXPECT_EQ(recorded, c.acted) << c.keys[0];
  }
}

// One Esc is both the filter's Esc key and the user's break: it clears the typed
// keys, so Q after it is a prompt's first key again, and it breaks off vr_bpoly.
TEST_F(EditorTest, OneEscIsTheEscKeyAndTheBreak) {
  Eval("(setvar \"USERS1\" \"_[Q]_menu\")");
  for (const char* esc : {"(key 27)", "(cancel)"}) {
    LispStarts("(C:TEST)");
    EXPECT_EQ(
        Eval(std::string("(host-input '(key 49) '") + esc + " '(key 81)) (vr_bpoly '(((0 0) (10 0) (10 10) (0 0))))"),
        "nil")
        << esc;
    EXPECT_NE(Output().find("*取消*"), std::string::npos) << esc;
    LispEnds();
    EXPECT_EQ(Eval("(host-recorded \"menus\")"), "(\"P=vok.defmenu\" \"P=*\")") << esc;
  }
}

// The view stays where it is in the world when the UCS moves or turns; VIEWCTR
// answers its centre in the UCS, and the zoom keys map pixels through it.
TEST_F(EditorTest, TheViewKeepsItsPlaceWhenTheUcsChanges) {
  Eval("(host-set-ucs '(100 50 0) '(1 0 0) '(0 1 0))");
  EXPECT_EQ(Eval("(list (getvar \"VIEWCTR\") (trans (getvar \"VIEWCTR\") 1 0))"),
            "((110.0 98.5 0.0) (210.0 148.5 0.0))");
  Eval("(host-set-ucs '(0 0 0) '(1 0 0) '(0 0 1))");  // turned about x
  EXPECT_EQ(Eval("(list (getvar \"VIEWCTR\") (trans (getvar \"VIEWCTR\") 1 0))"),
            "((210.0 0.0 -148.5) (210.0 148.5 0.0))");
  // A Tab at the centre pixel zooms about the point shown there.
  Eval("(allonf) (host-input '(mouse-move 400 300) '(key 9))");
  EXPECT_EQ(Eval("(list (trans (getvar \"VIEWCTR\") 1 0) (getvar \"VIEWSIZE\"))"), "((210.0 148.5 0.0) 475.2)");
  Eval("(setvar \"VIEWCTR\" '(0 0 0))");  // only views set it
  EXPECT_EQ(Eval("(trans (getvar \"VIEWCTR\") 1 0)"), "(210.0 148.5 0.0)");
}

// Runs a script as the host runs one: each expression at the top level, the host
// back at its prompt after it.
void RunScript(const std::string& source) { lisp::EvalSource(*curDoc()->lisp, HostFromUtf8(source), false, true); }

const char* kOneText = "0\nTEXT\n8\n0\n10\n1\n20\n1\n30\n0\n40\n2.5\n1\nabc\n";

// A script's right click waits until its expression has returned: the filter then
// sees it with no LISP running and shows the pick-first set's menu.
TEST_F(EditorTest, ScriptedRightClickShowsTheContextMenu) {
  OpenDrawing("text.dxf", "", "", kOneText);
  RunScript("(allonf) (host-pick-first (entlast))\n"
            "(host-input '(mouse-move 400 300) '(right-click))\n"
            "(setq shown (host-recorded \"menus\"))");
  EXPECT_EQ(Eval("shown"), "(\"P=vok.txttool\" \"P=*\")");
}

// A right click at a command's prompt reaches the filter while the command waits:
// it counts unless a transparent ZOOM or PAN runs, and shows no menu.
TEST_F(EditorTest, RightClickAtACommandsPrompt) {
  OpenDrawing("text.dxf", "", "", kOneText);
  const struct {
    const char* command;
    const char* answer;  // (CMDNAMES mspick menus)
  } cases[] = {
      {"(command \"LINE\")", "(\"LINE\" 2 nil)"},
      {"(command \"ZOOM\")", "(\"ZOOM\" 2 nil)"},
      {"(command \"LINE\" \"'ZOOM\")", "(\"LINE'ZOOM\" nil nil)"},
      {"(command \"LINE\" \"'PAN\")", "(\"LINE'PAN\" nil nil)"},
  };
  for (const auto& c : cases) {
    RunScript("(allonf) (host-pick-first (entlast)) (mspick)\n" + std::string(c.command) +
              "\n(host-input '(key 65) '(mouse-move 400 300) '(right-click))\n"
              "(setq seen (list (getvar \"CMDNAMES\") (mspick) (host-recorded \"menus\")))\n"
              "(command)");
    EXPECT_EQ(Eval("seen"), c.answer) << c.command;
  }
}

// What a filter sends to the command line runs when the host is back at its
// prompt, before the script's next expression.
TEST_F(EditorTest, ACommandAFilterSendsRunsBeforeTheNextExpression) {
  Eval("(host-recorded \"commands\")");
  RunScript("(keyon2 \"a\" \"ZOOM \")\n"
            "(defun c:pick () (host-input '(char \"a\") '(point 1 1)) (getspt \"\\nPoint: \"))\n"
            "(c:pick)\n"
            "(setq seen (list (host-recorded \"commands\") (getvar \"CMDNAMES\")))\n"
            "(command)");
  EXPECT_EQ(Eval("seen"), "((\"ZOOM\") \"ZOOM\")");
}

}  // namespace
