// Host commands sent by command calls: several in one call, one waiting across
// calls, cancelled by an empty call, a refused answer asked again; and what each
// command the stand-in carries out does to the drawing.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/drawing/database.h"
#include "platform/host/commands/commands.h"
#include "platform/host/database/side_databases.h"
#include "platform/host/desktop/message_filters.h"
#include "platform/host/documents/editor.h"
#include "platform/host/host_control.h"
#include "platform/host/output.h"
#include "platform/host/views/sysvars.h"
#include "tests/support/vok_host.h"

namespace {

// Records each command event as "start NAME", "end NAME", "cancel NAME" or "fail NAME" in the
// order it arrives, so a test can compare a whole call's events with one expected list.
struct Heard : EditorReactor {
  std::vector<std::string> events;
  void commandWillStart(HostStringView name) override { events.push_back("start " + HostToUtf8(name)); }
  void commandEnded(HostStringView name) override { events.push_back("end " + HostToUtf8(name)); }
  void commandCancelled(HostStringView name) override { events.push_back("cancel " + HostToUtf8(name)); }
  void commandFailed(HostStringView name) override { events.push_back("fail " + HostToUtf8(name)); }
};

// Adds the recorder in SetUp and removes it in TearDown before the base fixture tears the host
// down, so no event reaches a reactor that is about to go out of scope.
class HostCommands : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    AddEditorReactor(&heard_);
  }
  void TearDown() override {
    RemoveEditorReactor(&heard_);
    HostTest::TearDown();
  }
  // Returns the events heard so far and leaves the list empty, so calling it and dropping the
  // result clears earlier events before the step a test checks.
  std::vector<std::string> Heard() { return std::exchange(heard_.events, {}); }
  // Pairs CMDACTIVE with CMDNAMES: "(0 \"\")" means no command is waiting, 1 with one name means
  // one command, and 3 with an apostrophe-joined name means a transparent command inside another.
  std::string Active() { return Eval("(list (getvar \"CMDACTIVE\") (getvar \"CMDNAMES\"))"); }
  // Group `code` of the named layer's record.
  std::string LayerGroup(const char* layer, int code) {
    // Builds for example (cdr (assoc 62 (tblsearch "LAYER" "A"))), which gives "nil" when the
    // layer or the group is missing; in DXF, 62 is the colour, 420 the true colour, 70 the flags,
    // 6 the linetype, 370 the lineweight and 2 the name.
    return Eval("(cdr (assoc " + std::to_string(code) + " (tblsearch \"LAYER\" \"" + layer + "\")))");
  }

  // The struct keyword is needed because the member function Heard hides the type's name inside
  // the class.
  struct Heard heard_;
};

TEST_F(HostCommands, OneCallHoldsSeveralCommands) {
  // Turns BLIPMODE on first so the later "off" is a real change, then drops the events from this
  // setup call.
  Eval("(command \".blipmode\" \"on\")");
  Heard();
  // Three commands in one call: each one ends when it has no more prompts to answer, and the next
  // name in the list starts the next command.
  Eval("(command \".undo\" \"a\" \"off\" \".undo\" \"g\" \".blipmode\" \"off\")");
  EXPECT_EQ(Eval("(getvar \"UNDOCTL\")"), "9");  // on, no auto, group open
  EXPECT_EQ(Eval("(getvar \"BLIPMODE\")"), "0");
  EXPECT_EQ(Active(), "(0 \"\")");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"start UNDO", "end UNDO", "start UNDO", "end UNDO", "start BLIPMODE",
                                               "end BLIPMODE"}));
}

TEST_F(HostCommands, CommandWaitsForAnswersAcrossCalls) {
  Eval("(command \".layer\")");
  EXPECT_EQ(Active(), "(1 \"LAYER\")");
  // A second call answers the prompt the first call left open; the layer made with "m" is current
  // at once, even while LAYER is still running.
  Eval("(command \"m\" \"墙\")");
  EXPECT_EQ(Eval("(getvar \"CLAYER\")"), "\"墙\"");
  EXPECT_EQ(Active(), "(1 \"LAYER\")");
  Eval("(command \"c\" 3)");
  Eval("(command \"\")");  // the current layer, then the end of the command
  // Colour 3 went to 墙 because the empty answer took the default layer, which is the current one.
  EXPECT_EQ(LayerGroup("墙", 62), "3");
  EXPECT_EQ(Active(), "(1 \"LAYER\")");
  // The second empty answer, given at the option prompt, ends LAYER; only one start and one end
  // are heard, however many calls fed it.
  Eval("(command \"\")");
  EXPECT_EQ(Active(), "(0 \"\")");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"start LAYER", "end LAYER"}));
}

TEST_F(HostCommands, EmptyCallCancels) {
  Eval("(command \".line\" '(0 0))");
  EXPECT_EQ(Active(), "(1 \"LINE\")");
  // With no arguments the call cancels the waiting LINE; only a start point was given, so no
  // entity was made, as the entlast check below shows.
  Eval("(command)");
  EXPECT_EQ(Active(), "(0 \"\")");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"start LINE", "cancel LINE"}));
  Eval("(command)");  // nothing waits: nothing heard
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(Eval("(entlast)"), "nil");
}

TEST_F(HostCommands, RefusedAnswerIsAskedAgain) {
  // Reading Output once empties what earlier steps wrote, so the later check sees only this call's
  // messages.
  Output();
  // The refusals come in order: "x" is not a ZOOM keyword, "here" is neither a point nor a keyword
  // at the centre prompt, and 0 and -5 are both refused as heights. Each refusal prints one
  // message and asks the same prompt again.
  Eval("(command \".zoom\" \"x\" \"_c\" \"here\" '(10 20) 0 -5)");
  EXPECT_EQ(Active(), "(1 \"ZOOM\")");  // still at the height prompt
  EXPECT_EQ(Output(), "\nInvalid option keyword.\nPoint or option keyword required.\nRequires a positive number."
                      "\nRequires a positive number.");
  // 40 answers the height prompt that is still open, so the view ends centred at (10,20) with
  // VIEWSIZE 40.
  Eval("(command 40)");
  EXPECT_EQ(Active(), "(0 \"\")");
  EXPECT_EQ(Eval("(list (getvar \"VIEWCTR\") (getvar \"VIEWSIZE\"))"), "((10.0 20.0 0.0) 40.0)");
}

TEST_F(HostCommands, CommandCallFromInsideACommandIsRefused) {
  struct Nested : EditorReactor {
    int status = 0;
    void sysVarChanged(HostStringView name, bool) override {
      // acedCommand is called while the outer command call is still running; its status is kept so
      // the test can check that it came back as RTREJ.
      if (HostToUtf8(name) == "BLIPMODE") status = acedCommand({{RTSTR, HostFromUtf8(".blipmode")}, {RTSTR, HostFromUtf8("off")}});
    }
  } nested;
  AddEditorReactor(&nested);
  Eval("(command \".blipmode\" \"on\")");
  RemoveEditorReactor(&nested);
  EXPECT_EQ(nested.status, RTREJ);
  // BLIPMODE stays 1 because the nested "off" never ran.
  EXPECT_EQ(Eval("(getvar \"BLIPMODE\")"), "1");
  EXPECT_EQ(Active(), "(0 \"\")");
}

TEST_F(HostCommands, UnknownCommandTakesTheRestOfItsCall) {
  // MENULOAD takes every remaining argument of its call as its own, so ".blipmode" "on" never runs
  // as a command.
  Eval("(command \".menuload\" \"vok.mnu\" \".blipmode\" \"on\")");
  EXPECT_EQ(Eval("(getvar \"BLIPMODE\")"), "0");
  EXPECT_EQ(Active(), "(0 \"\")");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"start MENULOAD", "end MENULOAD"}));
  EXPECT_EQ(Eval("(host-recorded \"commands\")"), "(\".menuload\" \"vok.mnu\" \".blipmode\" \"on\")");
}

// These are globals because the command bodies below are lambdas without captures. TPLAIN adds 1
// and TCLEAR adds 10, so the total shows which ran: 11 means both ran, 10 means TCLEAR alone.
int registeredRuns = 0;
std::string namesSeen;  // CMDNAMES as the transparent command saw it

// Reads CMDNAMES through the C interface, copies the text, and frees the value; it returns "?"
// when the value cannot be read as text.
std::string CommandNames() {
  ResBuf value;
  if (acedGetVar(HostFromUtf8("CMDNAMES"), &value) != RTNORM || value.type != RTSTR) return "?";
  std::string names = HostToUtf8(value.value.string);
  ReleaseValue(value);
  return names;
}

TEST_F(HostCommands, RegisteredCommandsRunFromACommandCall) {
  // TPLAIN is registered as modal and TCLEAR as transparent, both in the TEST group that is
  // removed at the end.
  acedAddCommand(HostFromUtf8("TEST"), HostFromUtf8("TPLAIN"), HostFromUtf8("TPLAIN"), ACRX_CMD_MODAL, [] { registeredRuns += 1; });
  acedAddCommand(HostFromUtf8("TEST"), HostFromUtf8("TCLEAR"), HostFromUtf8("TCLEAR"), ACRX_CMD_TRANSPARENT, [] {
    registeredRuns += 10;
    namesSeen = CommandNames();
  });
  const struct {
    const char* call;
    int runs;
    const char* heard;
    const char* names;
  } cases[] = {
      {"(command \"tplain\" \"_tclear\")", 11, "start TPLAIN end TPLAIN start TCLEAR end TCLEAR ", "TCLEAR"},
      {"(command \".line\" '(0 0) \"'tclear\" '(1 0) \"\")", 10, "start LINE start TCLEAR end TCLEAR end LINE ",
       "LINE'TCLEAR"},
      {"(command \".line\" '(0 0) \"tclear\" \"\")", 0, "start LINE end LINE ", ""},   // not typed transparently
      {"(command \".line\" '(0 0) \"'tplain\" \"\")", 0, "start LINE end LINE ", ""},  // not transparent
      {"(command \".menuload\" \"'tclear\")", 10, "start MENULOAD start TCLEAR end TCLEAR end MENULOAD ",
       "MENULOAD'TCLEAR"},
  };
  // Each case resets the counters and the events, runs its call, joins the events with one
  // trailing blank per event, and checks that no command is left waiting.
  for (const auto& c : cases) {
    registeredRuns = 0;
    namesSeen.clear();
    Heard();
    Eval(c.call);
    std::string heard;
    for (const std::string& event : Heard()) heard += event + " ";
    EXPECT_EQ(registeredRuns, c.runs) << c.call;
    EXPECT_EQ(heard, c.heard) << c.call;
    EXPECT_EQ(namesSeen, c.names) << c.call;
    EXPECT_EQ(Active(), "(0 \"\")") << c.call;
  }
  // Removing the group unregisters both commands, so later tests do not find them.
  acedRemoveGroup(HostFromUtf8("TEST"));
}

// A transparent host command waits inside the command it interrupted, which then
// goes on at its own prompt; a cancel ends both, and each is heard cancelled.
TEST_F(HostCommands, TransparentZoomAndPanWaitInsideLine) {
  // The apostrophe starts ZOOM inside LINE, which gives CMDACTIVE 3 and the joined name
  // "LINE'ZOOM".
  Eval("(command \".line\" '(0 0) \"'zoom\")");
  EXPECT_EQ(Active(), "(3 \"LINE'ZOOM\")");
  // The centre and height finish ZOOM, and LINE goes back to its next-point prompt; the line drawn
  // afterwards runs from (0,0) to (10,0), untouched by ZOOM's answers.
  Eval("(command \"_c\" '(50 60) 10)");
  EXPECT_EQ(Active(), "(1 \"LINE\")");
  EXPECT_EQ(Eval("(list (getvar \"VIEWCTR\") (getvar \"VIEWSIZE\"))"), "((50.0 60.0 0.0) 10.0)");
  Eval("(command '(10 0) \"\")");
  EXPECT_EQ(Active(), "(0 \"\")");
  EXPECT_EQ(Eval("(mapcar '(lambda (g) (cdr (assoc g (entget (entlast))))) '(10 11))"),
            "((0.0 0.0 0.0) (10.0 0.0 0.0))");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"start LINE", "start ZOOM", "end ZOOM", "end LINE"}));
  Eval("(command \".line\" \"'pan\")");
  EXPECT_EQ(Active(), "(3 \"LINE'PAN\")");
  Eval("(command)");
  EXPECT_EQ(Active(), "(0 \"\")");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"start LINE", "start PAN", "cancel PAN", "cancel LINE"}));
  Eval("(command \"'zoom\")");  // nothing to interrupt: ZOOM runs as itself
  EXPECT_EQ(Active(), "(1 \"ZOOM\")");
  // "" ends the ZOOM that is running on its own, ".line" starts LINE, and "'line" is refused as a
  // point, leaving LINE waiting. The empty call below cancels it.
  Eval("(command \"\" \".line\" \"'line\")");  // LINE is not transparent: refused as a point
  EXPECT_EQ(Active(), "(1 \"LINE\")");
  Eval("(command)");
}

// Inside a transparent command another transparent one is refused with the host's
// message, whether the host carries it out or a plug-in registered it; the
// transparent command goes on asking.
TEST_F(HostCommands, TransparentCommandsNestOneLevel) {
  // TCLEAR counts its runs so the test can show the nested refusal never called it.
  acedAddCommand(HostFromUtf8("TEST"), HostFromUtf8("TCLEAR"), HostFromUtf8("TCLEAR"), ACRX_CMD_TRANSPARENT,
                 [] { registeredRuns += 1; });
  registeredRuns = 0;
  Output();
  // With ZOOM running inside LINE, each of the three later transparent names is refused with one
  // message, and ZOOM stays at its prompt.
  Eval("(command \".line\" '(0 0) \"'zoom\" \"'pan\" \"'zoom\" \"'tclear\")");
  EXPECT_EQ(Active(), "(3 \"LINE'ZOOM\")");
  EXPECT_EQ(registeredRuns, 0);
  const std::string refused = "\n** Nested transparent commands not allowed. **";
  EXPECT_EQ(Output(), refused + refused + refused);
  // One call finishes both ZOOM and LINE; VIEWSIZE 10 shows that the answers after the refusals
  // went to ZOOM's prompts.
  Eval("(command \"_c\" '(50 60) 10 '(10 0) \"\")");
  EXPECT_EQ(Active(), "(0 \"\")");
  EXPECT_EQ(Eval("(getvar \"VIEWSIZE\")"), "10.0");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"start LINE", "start ZOOM", "end ZOOM", "end LINE"}));
  acedRemoveGroup(HostFromUtf8("TEST"));
}

// Esc at the prompt of a command under way cancels the innermost command alone: a
// transparent one returns to the command it interrupted, and the Esc is gone.
TEST_F(HostCommands, EscAtACommandsPromptCancelsTheInnermostCommand) {
  Eval("(command \".line\" '(0 0) \"'zoom\")");
  // A cancel input while ZOOM waits inside LINE cancels only ZOOM.
  Eval("(host-input '(cancel))");
  EXPECT_EQ(Active(), "(1 \"LINE\")");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"start LINE", "start ZOOM", "cancel ZOOM"}));
  Eval("(command '(10 0) \"\")");
  EXPECT_EQ(Eval("(mapcar '(lambda (g) (cdr (assoc g (entget (entlast))))) '(10 11))"),
            "((0.0 0.0 0.0) (10.0 0.0 0.0))");
  // The Esc was used up, not left queued for a later prompt.
  EXPECT_FALSE(HostInputPending());
  Eval("(command \".line\" '(0 0))");
  // Key 27 behaves like a cancel: with only LINE waiting, it cancels LINE.
  Eval("(host-input '(key 27))");
  EXPECT_EQ(Active(), "(0 \"\")");
  EXPECT_FALSE(HostInputPending());
}

// What the filters see of an Esc and a double-click, in order.
std::vector<std::string> filtered;
// Records Esc key-downs and left double-clicks, and always returns false so each message passes on
// unhandled.
bool KeepsEscAndDoubleClicks(const win::WindowMessage& message) {
  if (message.message == win::WM_KEYDOWN && message.wParam == 27) filtered.push_back("esc");
  if (message.message == win::WM_LBUTTONDBLCLK) filtered.push_back("double-click");
  return false;
}

// At the command prompt the command line takes an Esc and drops it once the
// filters have seen its key: a command in a later expression runs, and what was
// queued behind the Esc goes on at once.
TEST_F(HostCommands, EscAtTheCommandPromptIsDropped) {
  ASSERT_TRUE(acedRegisterFilterWinMsg(KeepsEscAndDoubleClicks));
  // Both ways of giving an Esc go through the same checks.
  for (const char* esc : {"(key 27)", "(cancel)"}) {
    filtered.clear();
    Heard();
    Eval(std::string("(host-input '") + esc + ")");
    EXPECT_FALSE(HostInputPending()) << esc;
    Eval("(command \"LINE\" \"0,0\")");
    EXPECT_EQ(Active(), "(1 \"LINE\")") << esc;
    Eval("(command \"10,0\" \"\")");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"start LINE", "end LINE"})) << esc;
    EXPECT_EQ(Eval("(cdr (assoc 11 (entget (entlast))))"), "(10.0 0.0 0.0)") << esc;
    Eval(std::string("(host-input '") + esc + " '(double-click 400 300))");
    // "esc" appears twice: once from the Esc at the top of this loop and once from the Esc sent
    // with the double-click.
    EXPECT_EQ(filtered, (std::vector<std::string>{"esc", "esc", "double-click"})) << esc;
    EXPECT_FALSE(HostInputPending()) << esc;
  }
  acedRemoveFilterWinMsg(KeepsEscAndDoubleClicks);
}

// A command waits in the drawing it started in: answers given in another drawing
// do not reach it, and closing its drawing cancels it.
TEST_F(HostCommands, AWaitingCommandBelongsToItsDrawing) {
  // LINE starts in the first drawing. The new drawing then becomes current, so "5,5" and "" go to
  // a drawing with no command; they make no entity there and leave nothing active.
  Eval("(command \".line\" \"0,0\") (host-open-drawing) (command \"5,5\" \"\")");
  EXPECT_EQ(Eval("(entlast)"), "nil");
  EXPECT_EQ(Active(), "(0 \"\")");
  Eval("(command \".line\" '(0 0) \"'zoom\")");
  EXPECT_EQ(Active(), "(3 \"LINE'ZOOM\")");
  // Back in drawing 0, its LINE is still waiting, and drawing 1's ZOOM does not show here.
  Eval("(host-activate-drawing 0)");
  EXPECT_EQ(Active(), "(1 \"LINE\")");
  Eval("(command \"5,5\" \"\")");
  EXPECT_EQ(Active(), "(0 \"\")");
  EXPECT_EQ(Eval("(mapcar '(lambda (g) (cdr (assoc g (entget (entlast))))) '(10 11))"),
            "((0.0 0.0 0.0) (5.0 5.0 0.0))");
  Eval("(host-activate-drawing 1)");
  Heard();
  // Closing drawing 1 cancels its innermost ZOOM first, then its LINE.
  Eval("(host-close-drawing)");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"cancel ZOOM", "cancel LINE"}));
  EXPECT_EQ(Active(), "(0 \"\")");
}

TEST_F(HostCommands, SetvarThatTheHostRefusesFails) {
  // host-fail-setvar makes the host refuse USERS1, so the first SETVAR fails and USERS1 stays
  // empty. The second SETVAR, on another variable, still runs and sets USERI1 to 7.
  Eval("(host-fail-setvar \"USERS1\") (command \"SETVAR\" \"USERS1\" \"x\") (command \"setvar\" \"USERI1\" \"7\")");
  EXPECT_EQ(Eval("(list (getvar \"USERS1\") (getvar \"USERI1\"))"), "(\"\" 7)");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"start SETVAR", "fail SETVAR", "start SETVAR", "end SETVAR"}));
}

TEST_F(HostCommands, LayerOptions) {
  struct Case {
    const char* commands;  // LISP run first
    const char* layer;
    // A DXF group code read back with LayerGroup. For true colour (420) the value packs red, green
    // and blue, so 255,128,0 gives 255*65536 + 128*256 + 0 = 16744448.
    int code;
    const char* expected;
  } cases[] = {
      {"(command \".layer\" \"m\" \"A\" \"m\" \"B\" \"\")", "A", 62, "7"},
      {"(command \".layer\" \"c\" \"-5\" \"A\" \"\")", "A", 62, "-5"},  // negative: off
      {"(command \".layer\" \"c\" \"2\" \"A\" \"\")", "A", 62, "2"},
      {"(command \".layer\" \"c\" \"red\" \"A,B\" \"\")", "B", 62, "1"},
      {"(command \".layer\" \"c\" \"t\" \"255,128,0\" \"A\" \"\")", "A", 420, "16744448"},
      {"(command \".layer\" \"c\" \"t\" \"1,2\" \"0,0,1\" \"\" \"\")", "B", 420, "1"},  // current layer B
      {"(command \".layer\" \"c\" 9 \"A\" \"\")", "A", 420, "nil"},
      {"(command \".layer\" \"lo\" \"*\" \"\")", "A", 70, "4"},
      {"(command \".layer\" \"u\" \"A\" \"f\" \"A\" \"\")", "A", 70, "1"},
      {"(command \".layer\" \"f\" \"B\" \"\")", "B", 70, "4"},  // the current layer is not frozen
      {"(command \".layer\" \"t\" \"a\" \"\")", "A", 70, "0"},
      {"(command \".layer\" \"l\" \"DASHED\" \"CONTINUOUS\" \"A\" \"\")", "A", 6, "\"CONTINUOUS\""},
      {"(command \".layer\" \"lw\" 0.3 \"A\" \"\")", "A", 370, "30"},
      {"(command \".layer\" \"lw\" 0.31 \"\" \"\")", "B", 370, "30"},
      {"(command \".layer\" \"lw\" \"default\" \"A\" \"\")", "A", 370, "-3"},
      {"(command \".layer\" \"s\" \"nosuch\" \"s\" \"A\" \"\")", "A", 2, "\"A\""},
      {"(command \".layer\" \"m\" \"a*b\" \"C\" \"\")", "C", 2, "\"C\""},
  };
  // All cases run in order on one drawing, so earlier cases shape later ones: the first leaves B
  // current, "lo *" leaves both layers locked (70 = 4), and "u A f A" leaves A unlocked and frozen
  // (1).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    Eval(c.commands);
    EXPECT_EQ(Active(), "(0 \"\")");
    EXPECT_EQ(LayerGroup(c.layer, c.code), c.expected);
  }
  // CLAYER is "C" because of the last case: "a*b" was refused as a name, and C was made and set
  // current instead.
  EXPECT_EQ(Eval("(getvar \"CLAYER\")"), "\"C\"");
  EXPECT_EQ(Eval("(tblsearch \"LAYER\" \"a*b\")"), "nil");
}

TEST_F(HostCommands, LineDrawsEachSegmentOnTheCurrentLayer) {
  Eval("(command \".layer\" \"m\" \"L\" \"\")");
  // The first call gives the start and one point, and the second gives another point and the empty
  // answer that ends LINE, so two segments are made.
  Eval("(command \".line\" '(0 0) \"10,0\")");
  Eval("(command '(10 5 0) \"\")");
  // entnext with no argument returns the first entity, the segment from (0,0); entlast is the
  // second, on layer L, and no third entity exists.
  EXPECT_EQ(Eval("(cdr (assoc 10 (entget (entnext))))"), "(0.0 0.0 0.0)");
  EXPECT_EQ(Eval("(mapcar '(lambda (g) (cdr (assoc g (entget (entlast))))) '(8 10 11))"),
            "(\"L\" (10.0 0.0 0.0) (10.0 5.0 0.0))");
  EXPECT_EQ(Eval("(entnext (entnext (entnext)))"), "nil");
  EXPECT_EQ(Eval("(getvar \"LASTPOINT\")"), "(10.0 5.0 0.0)");
}

TEST_F(HostCommands, EraseAllButASetSkippingLockedAndFrozenLayers) {
  // Makes three segments, then one line on F and one on K; the LAYER call below freezes F and
  // locks K.
  Eval("(command \".line\" '(0 0) '(1 0) '(2 0) '(3 0) \"\")");
  Eval("(setq e1 (entnext) e2 (entnext e1) e3 (entnext e2))");
  Eval("(entmake '((0 . \"LINE\") (8 . \"F\") (10 0.0 2.0 0.0) (11 1.0 2.0 0.0))) (setq frozen (entlast))");
  Eval("(entmake '((0 . \"LINE\") (8 . \"K\") (10 0.0 1.0 0.0) (11 1.0 1.0 0.0)))");
  Eval("(command \".layer\" \"lo\" \"K\" \"f\" \"F\" \"\")");
  // "all" selects, then "r" removes e1 and e2, so only e3 is erased; the lines on the frozen and
  // the locked layer are not erased.
  Eval("(command \".erase\" \"all\" \"r\" (ssadd e2 (ssadd e1)) \"\")");
  EXPECT_EQ(Eval("(list (entget e3) (null (entget e1)) (null (entget e2)) (null (entget frozen)))"),
            "(nil nil nil nil)");
  EXPECT_EQ(Eval("(cdr (assoc 8 (entget (entlast))))"), "\"K\"");
  // A plain pick now erases e1, which shows the removal kept it only in the earlier call.
  Eval("(command \".erase\" e1 \"\")");
  EXPECT_EQ(Eval("(entget e1)"), "nil");
}

TEST_F(HostCommands, UndoBackRestoresTheMarkedDrawing) {
  Eval("(command \".line\" '(0 0) '(1 0) '(2 0) \"\") (setq e1 (entnext))");
  // One call sets a mark, erases e1 and draws a new line.
  Eval("(command \".undo\" \"m\" \".erase\" e1 \"\" \".line\" '(5 5) '(6 6) \"\")");
  EXPECT_EQ(Eval("(list (entget e1) (cdr (assoc 10 (entget (entlast)))))"), "(nil (5.0 5.0 0.0))");
  // Back to the mark brings e1 back and removes the new line, so entlast is again the second
  // segment, starting at (1,0).
  Eval("(command \".undo\" \"b\")");
  EXPECT_EQ(Eval("(cdr (assoc 11 (entget e1)))"), "(1.0 0.0 0.0)");  // the same name again
  EXPECT_EQ(Eval("(cdr (assoc 10 (entget (entlast))))"), "(1.0 0.0 0.0)");
  Eval("(command \".erase\" e1 \"\" \".undo\" \"b\")");  // the mark was used up
  EXPECT_EQ(Eval("(entget e1)"), "nil");
}

// Back gives the drawing back as it was marked, whatever changed since: one change
// of each kind is planted after its own mark and undone. Names taken before the
// mark name the same entities again, and a handle handed out since the mark is not
// handed out again.
TEST_F(HostCommands, UndoBackRestoresEveryKindOfChange) {
  // Writes a DXF with layer K and block B holding one LINE, so the table, block and header changes
  // below have something to act on.
  const std::string path = folder_ + "/marked.dxf";
  std::ofstream(path) << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
                         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nK\n70\n0\n62\n7\n0\nENDTAB\n0\nENDSEC\n"
                         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n70\n0\n10\n0\n20\n0\n"
                         "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDBLK\n0\nENDSEC\n"
                         "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
  ASSERT_EQ(Eval("(host-open-drawing \"" + path + "\")"), "T");
  // e2 is erased before any mark is set; e1 stays.
  Eval("(command \".line\" '(0 0) '(1 0) '(2 0) \"\") (setq e1 (entnext) e2 (entnext e1)) (entdel e2)");
  // The drawing's groups, its handle seed apart: that follows the handles handed out.
  const auto drawing = [] {
    db::GroupList groups = db::GroupsFromDatabase(*acdbWorkingDatabase());
    for (std::size_t i = 0; i + 1 < groups.size(); ++i)
      if (groups[i].code == 9 && groups[i].AsText() == "$HANDSEED") groups[i + 1] = db::Group(5, "0");
    return groups;
  };
  // Returns the section by reference, so writes through it change the drawing directly, without
  // any command.
  const auto section = [](const char* name) -> db::Section& { return *db::FindSection(*acdbWorkingDatabase(), name); };
  const db::GroupList marked = drawing();
  struct Change {
    const char* kind;
    std::function<void()> plant;
  };
  const Change changes[] = {
      // Back leaves out what was erased at the mark, so this is first.
      {"an entity erased before the mark brought back", [this] { Eval("(entdel e2)"); }},
      {"an entity's groups", [this] { Eval("(entmod (subst '(10 5.0 5.0 0.0) (assoc 10 (entget e1)) (entget e1)))"); }},
      {"an entity erased", [this] { Eval("(entdel e1)"); }},
      {"an entity added", [this] { Eval("(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))"); }},
      {"an entity's extended data", [&] { section("ENTITIES").objects.front()->xdata = {{1001, "APP"}}; }},
      {"a table record changed", [this] { Eval("(command \".layer\" \"c\" \"1\" \"K\" \"\")"); }},
      {"a table record added", [this] { Eval("(command \".layer\" \"m\" \"NEW\" \"\")"); }},
      {"a block added",
       [] {
         HostDatabase* source = acdbNewDatabase(true);
         // Copies a new, empty database in as block C, then deletes the source.
         EXPECT_EQ(insert(acdbWorkingDatabase(), HostFromUtf8("C"), source), eOk);
         acdbDeleteDatabase(source);
       }},
      {"a block's entity changed",
       [&] {
         for (db::Object* object : section("BLOCKS").objects)
           if (object->Type() == "LINE") db::SetGroup(object->groups, {11, db::Point3{9, 0, 0}});
       }},
      {"a header variable", [&] { section("HEADER").head.back() = db::Group(70, std::int32_t{99}); }},
  };
  // For each kind of change: set a mark, plant the change, check that the drawing changed, take a
  // new handle, go Back, then check that the drawing equals the snapshot, e1 is at (0,0) and e2 is
  // still erased.
  for (const Change& change : changes) {
    Eval("(command \".undo\" \"m\")");
    change.plant();
    EXPECT_FALSE(drawing() == marked) << change.kind << ": nothing planted";
    // This POINT is made after the change, so its handle is one handed out since the mark.
    const std::string handed = Eval("(entmake '((0 . \"POINT\") (10 0.0 0.0 0.0))) (cdr (assoc 5 (entget (entlast))))");
    Eval("(command \".undo\" \"b\")");
    EXPECT_TRUE(drawing() == marked) << change.kind;
    EXPECT_EQ(Eval("(list (cdr (assoc 10 (entget e1))) (entget e2))"), "((0.0 0.0 0.0) nil)") << change.kind;
    EXPECT_NE(Eval("(entmake '((0 . \"POINT\") (10 0.0 0.0 0.0))) (cdr (assoc 5 (entget (entlast))))"), handed)
        << change.kind;
    // Erases the POINT made after Back, so the next round's comparison with the snapshot can
    // match.
    Eval("(entdel (entlast))");
  }
}

// Cases run in order, and each reads UNDOCTL after its call; "c none" turns undo off, which is why
// the next case's "g" is not a group.
TEST_F(HostCommands, UndoControlAndGroups) {
  struct Case {
    const char* commands;
    const char* undoctl;
  } cases[] = {
      {"(command \".undo\" \"g\")", "13"},
      {"(command \".undo\" \"e\")", "5"},
      {"(command \".undo\" \"a\" \"x\" \"off\")", "1"},
      {"(command \".undo\" \"a\" \"\")", "1"},
      {"(command \".undo\" \"c\" \"none\")", "0"},
      {"(command \".undo\" \"g\" \"a\")", "5"},  // undo off: the first answer is a control option, All
      {"(command \".undo\" \"c\" \"one\" \".undo\" \"m\" \"\")", "3"},
      {"(command \".undo\" \"c\" \"\")", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    Eval(c.commands);
    EXPECT_EQ(Eval("(getvar \"UNDOCTL\")"), c.undoctl);
    EXPECT_EQ(Active(), "(0 \"\")");
  }
  // The setvar call from LISP leaves UNDOCTL at 5.
  Eval("(setvar \"UNDOCTL\" 0)");  // read-only to programs
  EXPECT_EQ(Eval("(getvar \"UNDOCTL\")"), "5");
}

TEST_F(HostCommands, SettingsCommands) {
  // Each refused answer is asked again: EXPERT refuses 9 and takes 4, LTSCALE refuses 0 and takes
  // 1000.0, BLIPMODE refuses "maybe" and takes "on".
  Eval("(command \".highlight\" 0 \".expert\" 9 4 \".ltscale\" 0 1000.0 \".blipmode\" \"maybe\" \"on\")");
  EXPECT_EQ(Eval("(mapcar 'getvar '(\"HIGHLIGHT\" \"EXPERT\" \"LTSCALE\" \"BLIPMODE\"))"), "(0 4 1000.0 1)");
  // An empty answer keeps HIGHLIGHT at 0, and REGEN asks nothing.
  Eval("(command \".highlight\" \"\" \".regen\")");
  EXPECT_EQ(Eval("(getvar \"HIGHLIGHT\")"), "0");
  EXPECT_EQ(Active(), "(0 \"\")");
}

TEST_F(HostCommands, ZoomWindowAndExtents) {
  // The window is 100 by 50. In a 4:3 view, fitting a width of 100 needs a height of 75, which is
  // more than 50, so VIEWSIZE is 75 around the window centre (50,25).
  Eval("(command \".zoom\" \"w\" '(0 0) \"100,50\")");
  EXPECT_EQ(Eval("(list (getvar \"VIEWCTR\") (getvar \"VIEWSIZE\"))"), "((50.0 25.0 0.0) 75.0)");  // 4:3 view
  Eval("(entmake '((0 . \"CIRCLE\") (10 10.0 10.0 0.0) (40 . 5.0)))");
  // A quarter arc whose whole circle would reach x 35 and y -5.
  Eval("(entmake '((0 . \"ARC\") (10 30.0 0.0 0.0) (40 . 5.0) (50 . 1.5707963267948966) (51 . 3.141592653589793)))");
  // The circle spans x 5 to 15 and y 5 to 15. The arc from 90° to 180° about (30,0) spans x 25 to
  // 30 and y 0 to 5, not its whole circle. So the extents run from (5,0) to (30,15), centred at
  // (17.5,7.5), and a width of 25 gives a height of 25 × 3/4 = 18.75.
  Eval("(command \"._zoom\" \"e\")");
  const double expected[][3] = {{5, 0, 0}, {30, 15, 0}, {17.5, 7.5, 0}};
  const char* names[] = {"EXTMIN", "EXTMAX", "VIEWCTR"};
  for (int i = 0; i < 3; ++i) {
    ResBuf value;
    // Reads the points as doubles, so each coordinate can be compared within 1e-9.
    ASSERT_EQ(acedGetVar(HostFromUtf8(names[i]), &value), RTNORM);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(value.value.point[k], expected[i][k], 1e-9) << names[i];
  }
  EXPECT_EQ(Eval("(getvar \"VIEWSIZE\")"), "18.75");  // 25 wide in a 4:3 view
}

}  // namespace
