/*
 * Drives the main message filter with the test host's simulated window messages and checks the
 * effects on the global EditorInputState, the view system variables, menu calls, help requests and
 * command tokens. MainFilterTest resets the global input state, feature switches, product kind,
 * help index and layer codes, then registers the filter. Its TearDown undoes these steps in
 * reverse. ContextMenuTest adds a pick-first selection followed by a right click. DoubleClickTest
 * opens a fixed drawing and reads back which entity the double-click edit picked. Results are read
 * by draining the host's queues, so every test starts with those queues empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/host/commands/commands.h"
#include "platform/host/database/entities.h"
#include "platform/host/database/selection.h"
#include "platform/host/database/transforms.h"
#include "platform/host/desktop/desktop_control.h"
#include "platform/host/desktop/menu_calls.h"
#include "platform/host/documents/document_state.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/input/input.h"
#include "platform/host/output.h"
#include "platform/host/views/sysvars.h"
#include "platform/lisp/lisp.h"
#include "tests/support/drawing_fixture.h"
#include "tests/support/vok_host.h"
#include "vok/spine/editor/command_help.h"
#include "vok/spine/editor/editor_input_state.h"
#include "vok/spine/editor/feature_switches.h"
#include "vok/spine/editor/main_message_filter.h"
#include "vok/spine/editor/status_watch.h"
#include "vok/spine/layer_codes.h"
#include "vok/spine/module_values.h"

namespace {

// Windows virtual-key codes for the keys the tests press.
constexpr int KeyTab = 0x09, KeyEnter = 0x0D, KeyEscape = 0x1B, KeySpace = 0x20, KeyBack = 0x08, KeyF1 = 0x70;

class MainFilterTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // The input state is global; resetting it keeps typed keys and flags from one test out of the
    // next.
    InputState = EditorInputState();
    FeatureSwitches = FeatureSwitchSet{true, true, true, false};
    ProductKind = 1;
    HelpFilePath = HostFromUtf8(folder_ + "/vok.chm");
    // Loaded with the help path set so the F1 test can find the wall topic; the drain after it
    // drops any request made while loading.
    LoadHelpIndex(HostFromUtf8("chmIndex.dat"));
    win::HostTakeHelpRequests();
    std::ifstream file(folder_ + "/layerdef.dat", std::ios::binary);
    // Reads layerdef.dat whole in binary mode, so line ends are not translated, into LayerCodes,
    // which Entity and the context menus use.
    ParseLayerCodes(std::string(std::istreambuf_iterator<char>(file), {}), LayerCodes);
    InstallLspStart();
    // Registered last, after the Lisp start hook and the data it reads; menu calls and cursor
    // moves made during set-up are drained after it.
    RegisterMainMessageFilter();
    HostTakeMenuCalls();
    win::HostTakeCursorMoves();
  }
  void TearDown() override {
    // Removes the filter first so no message reaches it while the state it reads is being
    // released.
    RemoveMainMessageFilter();
    ReleaseContextLayerPatterns();
    RemoveLspStart();
    WatchOff();
    FreeHelpIndex();
    HostTest::TearDown();
  }

  static double Real(const char* name) {
    ResBuf value;
    acedGetVar(HostFromUtf8(name), &value);
    return value.value.real;
  }
  // Keeps only x and y, since the view tests compare centres in the plane.
  static std::vector<double> Point(const char* name) {
    ResBuf value;
    acedGetVar(HostFromUtf8(name), &value);
    return {value.value.point[0], value.value.point[1]};
  }
  // Sends a move at a view pixel; the filter stores it in cursorPixel.
  static void MoveTo(int x, int y) { win::HostMouseMessage(win::WM_MOUSEMOVE, x, y); }
  static void Type(std::initializer_list<int> keys) {
    for (int key : keys) win::HostPressKey(key);
  }
};

// With another program or no window active, the filter ignores both the mouse and keys:
// cursorPixel stays 0 and no key is collected.
TEST_F(MainFilterTest, OnlyTheHostsWindowsAreFiltered) {
  for (const char* active : {"Other program", ""}) {
    Eval(std::string("(host-activate-window ") + (*active ? "\"" + std::string(active) + "\"" : "nil") + ")");
    MoveTo(10, 20);
    EXPECT_FALSE(win::HostPressKey(KeyTab)) << active;
    EXPECT_EQ(InputState.cursorPixel[0], 0);
    win::HostPressKey('1');
    EXPECT_EQ(InputState.typedKeyCount, 0);
  }
  Eval("(host-activate-window \"Command Line\")");  // a child of the main frame
  MoveTo(10, 20);
  EXPECT_EQ(InputState.cursorPixel[1], 20);
}

TEST_F(MainFilterTest, CursorPixelIsSigned) {
  MoveTo(-5, 7);
  EXPECT_EQ(InputState.cursorPixel[0], -5);
  EXPECT_EQ(InputState.cursorPixel[1], 7);
}

TEST_F(MainFilterTest, TabZoomsAtTheCursorAndMovesItToTheCentre) {
  double u = Real("VIEWSIZE") / 600;  // drawing units per pixel
  std::vector<double> centre = Point("VIEWCTR");
  // The view is 800 by 600 pixels with its centre pixel at (400, 300); (100, 150) lies 300 pixels
  // left of it and 150 above it.
  MoveTo(100, 150);
  EXPECT_TRUE(win::HostPressKey(KeyTab));
  // Tab zooms out by 1.6: a size of 297 becomes 475.2.
  EXPECT_NEAR(Real("VIEWSIZE"), 297 * 1.6, 1e-9);
  // The new centre is the point that was under the cursor; y gains because pixel rows grow
  // downward.
  EXPECT_NEAR(Point("VIEWCTR")[0], centre[0] - 300 * u, 1e-9);
  EXPECT_NEAR(Point("VIEWCTR")[1], centre[1] + 150 * u, 1e-9);
  win::WindowRect view;
  win::GetWindowRect(acedGetAcadDwgView(), view);
  // The cursor is sent to the view's centre pixel, where that same drawing point is now shown.
  std::vector<win::WindowPoint> moves = win::HostTakeCursorMoves();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].x, view.left + 400);
  EXPECT_EQ(moves[0].y, view.top + 300);

  // Key 0xC0 zooms by 0.625, the inverse of 1.6, so 475.2 returns to 297.
  EXPECT_TRUE(win::HostPressKey(0xC0));
  EXPECT_NEAR(Real("VIEWSIZE"), 297 * 1.6 * 0.625, 1e-9);
}

TEST_F(MainFilterTest, TabIsLeftToTheHost) {
  MoveTo(100, 150);
  EXPECT_FALSE(win::HostPressKey(KeyTab, true));        // Shift
  EXPECT_FALSE(win::HostPressKey(KeyTab, false, true));  // Ctrl
  FeatureSwitches.zoomKeys = false;
  EXPECT_FALSE(win::HostPressKey(KeyTab));
  FeatureSwitches.zoomKeys = true;
  // With the zoom keys on again, a cursor outside the view still leaves Tab to the host.
  win::HostSetCursor({-50, -50});  // outside the drawing view
  EXPECT_FALSE(win::HostPressKey(KeyTab));
  EXPECT_EQ(Real("VIEWSIZE"), 297);
}

// The host answers the view's direction in the UCS; the zoom converts it back, so
// a UCS tilted out of the view's plane does not tilt the view.
TEST_F(MainFilterTest, TabInAUcsRotatedAboutXKeepsTheViewDirection) {
  // The UCS y axis is world z, a turn about x; VIEWDIR read in it is (0,1,0) although the view
  // looks along world z.
  double origin[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 0, 1}, wy[3] = {0, 1, 0};
  HostSetUcs(origin, x, y);
  EXPECT_EQ(Eval("(getvar \"VIEWDIR\")"), "(0.0 1.0 0.0)");
  MoveTo(400, 300);
  EXPECT_TRUE(win::HostPressKey(KeyTab));
  EXPECT_NEAR(Real("VIEWSIZE"), 297 * 1.6, 1e-9);
  // Converted back to world, the direction is still z after the zoom.
  EXPECT_EQ(Eval("(trans (getvar \"VIEWDIR\") 1 0 T)"), "(0.0 0.0 1.0)");
  HostSetUcs(origin, x, wy);
  EXPECT_EQ(Eval("(getvar \"VIEWDIR\")"), "(0.0 0.0 1.0)");
}

// Tab is consumed in every case; whether the view changes depends on the command, the UCS, the
// viewport number and the virtual screen.
TEST_F(MainFilterTest, ZoomDuringCommands) {
  struct Case {
    const char* command;
    bool rotatedUcs;
    int cvport;
    double vsHalf;  // half the virtual screen's size around the view
    bool zooms;
  } cases[] = {
      {"PLOT", false, 2, 10000, false},    {"LINE", false, 2, 10000, true},  {"LINE", true, 2, 10000, true},
      {"PLINE", true, 2, 10000, false},    {"PLINE", false, 2, 10000, true}, {"pline", false, 2, 200, false},
      {"MOVE", false, 1, 10000, false},    {"MOVE", false, 2, 10000, true},  {"COPY", false, 1, 10000, false},
      {"3DPOLY", false, 2, 200, false},
  };
  for (const Case& c : cases) {
    // Each case restarts at size 297 and sets its viewport number.
    Eval("(setvar \"VIEWSIZE\" 297.0) (setvar \"CVPORT\" " + std::to_string(c.cvport) + ")");
    // The virtual screen is a square of half-side vsHalf around the centre (210, 148.5); the
    // zoomed view, 475.2 high, reaches 237.6 from the centre, beyond a half-side of 200.
    double lo[3] = {210 - c.vsHalf, 148.5 - c.vsHalf, 0}, hi[3] = {210 + c.vsHalf, 148.5 + c.vsHalf, 0};
    ResBuf p;
    p.type = RT3DPOINT;
    std::copy(lo, lo + 3, p.value.point);
    HostForceVar(HostFromUtf8("VSMIN"), p);
    std::copy(hi, hi + 3, p.value.point);
    HostForceVar(HostFromUtf8("VSMAX"), p);
    // The rotated UCS has x along world y and y along world -x, a quarter turn in the plane.
    double origin[3] = {0, 0, 0}, x[3] = {0, 1, 0}, y[3] = {-1, 0, 0}, wx[3] = {1, 0, 0}, wy[3] = {0, 1, 0};
    HostSetUcs(origin, c.rotatedUcs ? x : wx, c.rotatedUcs ? y : wy);
    HostBeginCommand(HostFromUtf8(c.command));
    MoveTo(400, 300);
    EXPECT_TRUE(win::HostPressKey(KeyTab)) << c.command;
    EXPECT_EQ(Real("VIEWSIZE") != 297.0, c.zooms) << c.command << " rotated " << c.rotatedUcs << " cvport " << c.cvport;
    // Cancels the command and restores the world UCS so the next case starts plain.
    HostEndCommand(EditorEvent::CommandCancelled);
    HostSetUcs(origin, wx, wy);
  }
}

TEST_F(MainFilterTest, EnterFlag) {
  struct Case {
    std::vector<int> keys;
    bool inCommand;
    bool flag;
  } cases[] = {
      {{'1', '2', '3', KeyEnter}, false, true},
      {{'A', KeyEnter}, false, false},
      {{KeyEnter}, false, true},
      {{KeySpace}, false, true},
      {{KeyEnter}, true, false},
      {{KeyEscape}, false, false},
      {{0x61, KeyEnter}, false, true},          // keypad 1
      {{0xBD, '5', KeyEnter}, false, true},     // minus
      {{0xBE, '5', KeyEnter}, false, true},     // period
      {{0x2E, KeyEnter}, false, false},         // Delete is not part of a number
      {{'A', KeyBack, KeyEnter}, false, true},  // nothing left typed
  };
  for (const Case& c : cases) {
    // Starts from the opposite value so each case must set the flag itself.
    InputState.enterFlag = !c.flag;
    if (c.inCommand) HostBeginCommand(HostFromUtf8("LINE"));
    for (int key : c.keys) win::HostPressKey(key);
    if (c.inCommand) HostEndCommand();
    EXPECT_EQ(InputState.enterFlag, c.flag) << c.keys[0];
    // Every sequence ends with no keys left in the typed buffer.
    EXPECT_EQ(InputState.typedKeyCount, 0);
  }
}

// Enter queued by a script reaches the filter at a command's prompt, the command still under way.
TEST_F(MainFilterTest, EnterAtACommandsPromptIsNoEnterFlag) {
  const struct {
    const char* before;
    bool flag;
  } cases[] = {{"(princ)", true}, {"(command \"LINE\")", false}};
  // Runs as a script: the Enter queued after (command "LINE") reaches the filter while LINE waits,
  // and the closing (command) cancels LINE.
  for (const auto& c : cases) {
    InputState.enterFlag = !c.flag;
    lisp::EvalSource(*curDoc()->lisp, HostFromUtf8(std::string(c.before) + "\n(host-input '(key 13))\n(command)"),
                     false, true);
    EXPECT_EQ(InputState.enterFlag, c.flag) << c.before;
  }
}

TEST_F(MainFilterTest, TypedKeysKeepTheirFirstThirtyFive) {
  Type({'A', 'B'});
  EXPECT_EQ(InputState.typedKeyCount, 2);
  EXPECT_EQ(InputState.typedKeys[1], 'B');
  EXPECT_EQ(InputState.typedKeys[2], 0);
  // With A and B at 0 and 1, digits fill indices 2 to 34; index 34 holds the digit for i = 32,
  // '2', and the last seven presses are dropped.
  for (int i = 0; i < 40; ++i) win::HostPressKey('0' + i % 10);
  EXPECT_EQ(InputState.typedKeyCount, 35);
  EXPECT_EQ(InputState.typedKeys[34], '2');
  EXPECT_EQ(InputState.typedKeys[35], 0);
  win::HostPressKey(0x70);  // F1 outside LISP: not collected
  // Key 0xDE is not collected either.
  win::HostPressKey(0xDE);
  EXPECT_EQ(InputState.typedKeyCount, 35);
}

TEST_F(MainFilterTest, QOpensTheDefaultMenuAsFirstKeyOfALispPrompt) {
  Eval("(setvar \"USERS1\" \"_[Q]_menu\")");
  HostNotifyEditor(EditorEvent::LispWillStart, HostFromUtf8("(C:WALL)"));
  // With USERS1 set to "_[Q]_menu", Q as the first key of a Lisp prompt is consumed and pops the
  // default menu.
  EXPECT_TRUE(win::HostPressKey('Q'));
  EXPECT_EQ(HostTakeMenuCalls(), (std::vector<std::string>{"P=vok.defmenu", "P=*"}));
  EXPECT_EQ(InputState.typedKeyCount, 0);
  Type({'A'});
  EXPECT_FALSE(win::HostPressKey('Q'));  // the second key
  EXPECT_TRUE(HostTakeMenuCalls().empty());
  HostNotifyEditor(EditorEvent::LispEnded);
  EXPECT_FALSE(win::HostPressKey('Q'));  // no LISP under way
  // Any other USERS1 value, here "[Q]", leaves Q to the host.
  Eval("(setvar \"USERS1\" \"[Q]\")");
  HostNotifyEditor(EditorEvent::LispWillStart, HostFromUtf8("(C:WALL)"));
  EXPECT_FALSE(win::HostPressKey('Q'));
  EXPECT_TRUE(HostTakeMenuCalls().empty());
}

TEST_F(MainFilterTest, F1ShowsHelpForTheRunningLispCommand) {
  // With no Lisp running, F1 goes to the host; during (c:wall) it requests the wall topic from the
  // index loaded in set-up.
  EXPECT_FALSE(win::HostPressKey(KeyF1));
  HostNotifyEditor(EditorEvent::LispWillStart, HostFromUtf8("(c:wall)"));
  EXPECT_TRUE(win::HostPressKey(KeyF1));
  EXPECT_EQ(win::HostTakeHelpRequests(),
            (std::vector<std::string>{folder_ + "/vok.chm::/htm\\c0301\\wall2.htm>vok"}));
}

TEST_F(MainFilterTest, ButtonFlags) {
  win::HostMouseMessage(win::WM_LBUTTONDOWN, 10, 10);
  EXPECT_TRUE(InputState.leftClick);
  win::HostMouseMessage(win::WM_RBUTTONDOWN, 10, 10);
  EXPECT_TRUE(InputState.rightClick);
  // Pressing one button clears the other button's flag.
  EXPECT_FALSE(InputState.leftClick);
  HostBeginCommand(HostFromUtf8("LINE"));
  win::HostMouseMessage(win::WM_LBUTTONDOWN, 10, 10);
  // Inside a command a left click sets nothing; a right click counts unless a transparent ZOOM
  // runs on top of the command.
  EXPECT_FALSE(InputState.leftClick);
  EXPECT_FALSE(InputState.rightClick);
  HostBeginCommand(HostFromUtf8("'ZOOM"));
  win::HostMouseMessage(win::WM_RBUTTONDOWN, 10, 10);  // CMDNAMES is LINE'ZOOM
  EXPECT_FALSE(InputState.rightClick);
  HostEndCommand();
  win::HostMouseMessage(win::WM_RBUTTONDOWN, 10, 10);  // back in LINE
  EXPECT_TRUE(InputState.rightClick);
  HostEndCommand(EditorEvent::CommandCancelled);
  HostBeginCommand(HostFromUtf8("ZOOM"));  // not transparent
  // Cleared by hand because the earlier right click set it.
  InputState.rightClick = false;
  win::HostMouseMessage(win::WM_RBUTTONDOWN, 10, 10);
  EXPECT_TRUE(InputState.rightClick);
  HostEndCommand();
}

// Entities on the first layer a template of the product's layer codes names.
std::string Entity(const char* type, const char* layerTemplate, const std::string& extra = "") {
  // Expands the template with the product's layer codes; an empty result falls back to layer 0.
  HostString layer = ExpandLayerCodes(HostFromUtf8(layerTemplate), nullptr, 2);
  std::string name = layer.empty() ? std::string("0") : HostToUtf8(layer);
  // DXF groups: 0 gives the type and 8 the layer, followed by any extra groups.
  return std::string("0\n") + type + "\n8\n" + name + "\n" + extra;
}

class ContextMenuTest : public MainFilterTest {
 protected:
  // Opens a drawing of the entities, selects them all as the pick-first set and
  // right-clicks; answers the menu shown ("" for none).
  std::string RightClick(const std::string& entities, int n) {
    // Each call writes its own numbered file so cases do not overwrite each other.
    std::string path = WriteDrawing(folder_, "menu" + std::to_string(n) + ".dxf", "", "", entities);
    Eval("(host-open-drawing \"" + path + "\")");
    AdsName all;
    // Selects everything; a failed selection answers a marker that matches no expected menu.
    if (acedSSGet(HostFromUtf8("X"), nullptr, nullptr, nullptr, all) != RTNORM) return "<no selection>";
    acedSSSetFirst(&all, nullptr);
    acedSSFree(all);
    bool consumed = win::HostMouseMessage(win::WM_RBUTTONDOWN, 10, 10);
    std::vector<std::string> calls = HostTakeMenuCalls();
    if (calls.empty()) return consumed ? "<consumed without menu>" : "";
    // A proper menu is two calls, the menu then "P=*", on a consumed click; anything else answers
    // a marker that fails the comparison.
    return calls.size() == 2 && calls[1] == "P=*" && consumed ? calls[0] : "<bad calls>";
  }
};

TEST_F(ContextMenuTest, MenusChosenBySelection) {
  struct Case {
    std::string entities;
    const char* menu;
  } cases[] = {
      {Entity("LINE", "/墙线") + Entity("LINE", "/墙线"), "P=vok.wltool"},
      {Entity("LINE", "/墙线") + Entity("HATCH", "/墙线"), ""},
      {Entity("TEXT", "/门窗"), "P=vok.txttool"},
      {Entity("INSERT", "/门窗", "2\nX\n"), "P=vok.wdtool"},
      {Entity("INSERT", "/柱子", "2\nX\n"), "P=vok.coltool"},
      {Entity("INSERT", "/轴线", "2\nX\n"), "P=vok.dottool"},
      {Entity("INSERT", "/楼梯", "2\nX\n"), ""},
      {Entity("VIEWPORT", "/墙线") + Entity("TEXT", "/楼梯"), "P=vok.txttool"},  // viewports are passed over
  };
  int n = 0;
  // One type on one layer chooses a menu; lines mixed with a HATCH give none, and viewports are
  // skipped.
  for (const Case& c : cases) EXPECT_EQ(RightClick(c.entities, n++), c.menu) << n;
}

TEST_F(ContextMenuTest, NoMenuWhileTypingInALispPromptOrWithOtherButtons) {
  std::string walls = Entity("LINE", "/墙线");
  // Keys typed with no Lisp running: the click drops them and shows no menu, and the next click
  // does.
  InputState.typedKeyCount = 2;
  EXPECT_EQ(RightClick(walls, 0), "");  // typed keys are dropped, no menu
  EXPECT_EQ(InputState.typedKeyCount, 0);
  EXPECT_EQ(RightClick(walls, 1), "P=vok.wltool");
  HostNotifyEditor(EditorEvent::LispWillStart, HostFromUtf8("(C:WALL)"));
  InputState.typedKeyCount = 2;
  EXPECT_EQ(RightClick(walls, 2), "");
  EXPECT_EQ(InputState.typedKeyCount, 0);
  HostNotifyEditor(EditorEvent::LispEnded);
  FeatureSwitches.contextMenus = false;
  EXPECT_EQ(RightClick(walls, 3), "");
  FeatureSwitches.contextMenus = true;
  win::HostSetKeyState(win::VK_SHIFT, true);
  // Holding Shift suppresses the menu.
  EXPECT_EQ(RightClick(walls, 4), "");
}

TEST_F(ContextMenuTest, ElectricalPatternsComeFirst) {
  // Product kind 5 makes this layer's block references choose their own menu.
  ProductKind = 5;
  EXPECT_EQ(RightClick(Entity("INSERT", "/母线", "2\nX\n"), 0), "P=vok.twtool");
}

// In the host's first view a pixel (x, y) shows the point
// (210 + (x - 400) * 0.495, 148.5 - (y - 300) * 0.495), and the pick box reaches
// 1.485 each way. Every text is 5 high, a character 5 wide: the clicks fall inside
// the texts, away from their insertion points.
class DoubleClickTest : public MainFilterTest {
 protected:
  void SetUp() override {
    MainFilterTest::SetUp();
    // Block *D1, flagged anonymous by group 70 = 1, is the dimension's block holding an MTEXT;
    // PLAIN is an ordinary block with an MTEXT at its origin.
    std::string blocks =
        "0\nBLOCK\n2\n*D1\n70\n1\n10\n0\n20\n0\n30\n0\n"
        "0\nMTEXT\n5\nE0\n8\n0\n10\n255\n20\n151\n30\n0\n40\n5\n1\n12\n"
        "0\nENDBLK\n"
        "0\nBLOCK\n2\nPLAIN\n70\n0\n10\n0\n20\n0\n30\n0\n"
        "0\nMTEXT\n5\nE1\n8\n0\n10\n0\n20\n0\n30\n0\n40\n5\n1\nx\n"
        "0\nENDBLK\n";
    // Group 5 gives the handles DoubleClick answers: F0 TEXT, F1 MTEXT, F2 dimension on *D1, F3
    // reference of PLAIN carrying attribute F4, F6 LINE, and F7 a far TEXT.
    std::string entities =
        "0\nTEXT\n5\nF0\n8\n0\n10\n205\n20\n146\n30\n0\n40\n5\n1\nABCDEFGH\n"
        "0\nMTEXT\n5\nF1\n8\n0\n10\n150.5\n20\n151\n30\n0\n40\n5\n1\nmtext\n"
        "0\nDIMENSION\n5\nF2\n8\n0\n2\n*D1\n"
        "0\nINSERT\n5\nF3\n8\n0\n66\n1\n2\nPLAIN\n10\n210\n20\n99\n30\n0\n"
        "0\nATTRIB\n5\nF4\n8\n0\n10\n155.5\n20\n96.5\n30\n0\n40\n5\n1\nvalue\n2\nTAG\n70\n0\n"
        "0\nSEQEND\n5\nF5\n8\n0\n"
        "0\nLINE\n5\nF6\n8\n0\n10\n259.5\n20\n99\n30\n0\n11\n300\n21\n99\n31\n0\n"
        "0\nTEXT\n5\nF7\n8\n0\n10\n100000\n20\n100000\n30\n0\n40\n1\n1\nfar\n";
    Eval("(host-open-drawing \"" + WriteDrawing(folder_, "edit.dxf", "", blocks, entities) + "\")");
    // Drops the tokens sent while opening so only the click's own are read.
    HostTakeCommandTokens();
  }

  // Moves the mouse to the pixel and double-clicks there; answers the handle of
  // the pick-first entity when "dygz" was sent, else "".
  std::string DoubleClick(int x, int y, bool ctrl = false) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    Eval("(host-input '(mouse-move " + at + ") '(double-click " + at + (ctrl ? " \"ctrl\"" : "") + "))");
    std::vector<std::string> tokens = HostTakeCommandTokens();
    ResBuf* grips = nullptr;
    ResBuf* picked = nullptr;
    acedSSGetFirst(&grips, &picked);
    std::string answer;
    // An edit counts only when the single token is dygz and the pick-first set holds an entity;
    // any other tokens answer a mismatch marker.
    if (tokens == std::vector<std::string>{"dygz"} && picked && picked->type == RTPICKS) {
      AdsName first;
      acedSSName(picked->value.name, 0, first);
      ResBuf* data = acdbEntGet(first);
      for (ResBuf* item = data; item; item = item->next)
        if (item->type == 5) answer = HostToUtf8(item->value.string);
      acutRelRb(data);
    } else if (!tokens.empty()) {
      answer = "<inconsistent>";
    }
    if (picked && picked->type == RTPICKS) acedSSFree(picked->value.name);
    acutRelRb(grips);
    acutRelRb(picked);
    // Clears pick-first so the next click starts with nothing selected.
    acedSSSetFirst(nullptr, nullptr);
    return answer;
  }
};

TEST_F(DoubleClickTest, EditsTheTextUnderTheCursor) {
  struct Case {
    int x, y;
    const char* edited;
  };
  // (481, 300) maps to x = 210 + 81 * 0.495 = 250.1, beyond F0's end at 205 + 8 * 5 = 245 plus the
  // 1.485 pick reach.
  const Case cases[] = {
      {400, 300, "F0"},  // TEXT
      {481, 300, ""},    // beyond its last character
      {300, 300, "F1"},  // MTEXT of the drawing
      {500, 300, "F2"},  // MTEXT of a dimension: the dimension
      {300, 400, "F3"},  // ATTRIB: its block reference
      {404, 405, ""},    // MTEXT of a block reference
      {520, 400, ""},    // LINE
      {5, 5, ""},        // nothing there; the far TEXT lies outside the view
  };
  for (const Case& c : cases) EXPECT_EQ(DoubleClick(c.x, c.y), c.edited) << c.x << "," << c.y;
  // Ctrl held or the switch off leaves a click on F0 unedited.
  EXPECT_EQ(DoubleClick(400, 300, true), "");  // Ctrl held
  FeatureSwitches.doubleClickEdit = false;
  EXPECT_EQ(DoubleClick(400, 300), "");
}

// A solid fill drawn after the text, far from it and from its own origin, leaves
// the double-click to the text; on the fill nothing is edited.
TEST_F(DoubleClickTest, AFillFarFromItsOriginLeavesTheTextToItsEdit) {
  const std::string entities =
      "0\nTEXT\n5\nF0\n8\n0\n10\n205\n20\n146\n30\n0\n40\n5\n1\nABCDEFGH\n"
      "0\nHATCH\n5\nF1\n8\n0\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n2\n72\n0\n73\n1\n93\n4\n"
      "10\n30000\n20\n30000\n10\n30010\n20\n30000\n10\n30010\n20\n30010\n10\n30000\n20\n30010\n97\n0\n75\n0\n76\n1\n"
      "98\n0\n"
      "0\nHATCH\n5\nF2\n8\n0\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n2\n72\n0\n73\n1\n93\n4\n"
      "10\n250\n20\n100\n10\n260\n20\n100\n10\n260\n20\n110\n10\n250\n20\n110\n97\n0\n75\n0\n76\n1\n98\n0\n";
  Eval("(host-open-drawing \"" + WriteDrawing(folder_, "fill.dxf", "", "", entities) + "\")");
  HostTakeCommandTokens();
  // The first fill lies near (30000, 30000), far from the text and from its origin at (0, 0), and
  // does not take the click from F0.
  EXPECT_EQ(DoubleClick(400, 300), "F0");
  EXPECT_EQ(DoubleClick(491, 390), "");  // inside the fill at (255,104)
}

// Block A holds references of itself: the double-click and the extents take A
// once and answer at once.
TEST_F(DoubleClickTest, ABlockThatReachesItselfAnswers) {
  std::string blocks =
      "0\nBLOCK\n2\nA\n70\n0\n10\n0\n20\n0\n30\n0\n"
      "0\nTEXT\n5\nE2\n8\n0\n10\n0\n20\n0\n30\n0\n40\n5\n1\nAB\n";
  for (int i = 1; i <= 4; ++i) blocks += "0\nINSERT\n8\n0\n2\nA\n10\n0\n20\n" + std::to_string(10 * i) + "\n30\n0\n";
  blocks += "0\nENDBLK\n";
  const std::string entities = "0\nINSERT\n5\nF8\n8\n0\n2\nA\n10\n205\n20\n146\n30\n0\n";
  Eval("(host-open-drawing \"" + WriteDrawing(folder_, "ring.dxf", "", blocks, entities) + "\")");
  HostTakeCommandTokens();
  // A holds the two-character text E2, 10 wide and 5 high at the reference's point (205, 146), so
  // the centre pixel (210, 148.5) falls on it.
  EXPECT_EQ(DoubleClick(400, 300), "E2");
  Eval("(command \"ZOOM\" \"E\")");
  // The extents cover only that text; the references of A inside A add nothing.
  EXPECT_EQ(Eval("(list (getvar \"EXTMIN\") (getvar \"EXTMAX\"))"), "((205.0 146.0 0.0) (215.0 151.0 0.0))");
}

}  // namespace
