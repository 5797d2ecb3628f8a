/*
 * Checks host state that lasts beyond a single call. System variables keep their type and
 * read-only status, and reactors hear each change; CLAYER and the drawing-name variables follow
 * the current drawing. Configuration values survive a restart in a file whose folders are made on
 * first write. Text sent for execution runs only once it ends with a blank, and only after the
 * text that sent it has ended. A script's own drawing closes only after its expression returns.
 * The fixture starts the host at release 17.2 and empties leftover command tokens after teardown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/host/commands/commands.h"
#include "platform/host/config.h"
#include "platform/host/desktop/message_filters.h"
#include "platform/host/documents/documents.h"
#include "platform/host/documents/editor.h"
#include "platform/host/host_control.h"
#include "platform/host/lisp_bridge/lisp_bridge.h"
#include "platform/host/output.h"
#include "platform/host/views/sysvars.h"
#include "platform/lisp/lisp.h"
#include "tests/support/vok_host.h"

namespace {

class HostState : public HostTest {
 protected:
  // release_ is set in the constructor, before SetUp starts the host with it; ACADVER reads it
  // back.
  HostState() { release_ = "17.2"; }
  void TearDown() override {
    HostTest::TearDown();
    // Takes whatever command tokens a test left behind and drops them.
    HostTakeCommandTokens();
  }
};

struct VariableWatch : EditorReactor {
  std::vector<std::string> seen;
  void sysVarWillChange(HostStringView name) override { seen.push_back("will " + HostToUtf8(name)); }
  void sysVarChanged(HostStringView name, bool) override { seen.push_back("changed " + HostToUtf8(name)); }
};

TEST_F(HostState, SystemVariablesKeepTheirTypes) {
  ResBuf value;
  ASSERT_EQ(acedGetVar(HostFromUtf8("acadver"), &value), RTNORM);
  EXPECT_EQ(value.type, RTSTR);
  EXPECT_EQ(HostToUtf8(value.value.string), "17.2");
  ReleaseValue(value);
  // Refused because ACADVER is read-only.
  EXPECT_EQ(acedSetVar(HostFromUtf8("ACADVER"), &value), RTERROR);  // read-only

  VariableWatch watch;
  AddEditorReactor(&watch);
  ResBuf real;
  real.type = RTREAL;
  real.value.real = 7.9;
  // The real 7.9 is accepted and cut to the short 7, and the watch hears one will/changed pair.
  ASSERT_EQ(acedSetVar(HostFromUtf8("OSMODE"), &real), RTNORM);  // a number keeps the variable's type
  ASSERT_EQ(acedGetVar(HostFromUtf8("OSMODE"), &value), RTNORM);
  EXPECT_EQ(value.type, RTSHORT);
  EXPECT_EQ(value.value.integer, 7);
  EXPECT_EQ(watch.seen, (std::vector<std::string>{"will OSMODE", "changed OSMODE"}));
  RemoveEditorReactor(&watch);

  ResBuf text;
  text.type = RTSTR;
  text.value.string = nullptr;
  SetString(&text, HostFromUtf8("x"));
  // A text value is refused for the numeric OSMODE, and also for an unknown name.
  EXPECT_EQ(acedSetVar(HostFromUtf8("OSMODE"), &text), RTERROR);
  EXPECT_EQ(acedSetVar(HostFromUtf8("NOSUCHVAR"), &text), RTERROR);
  ReleaseValue(text);
}

TEST_F(HostState, PerDocumentVariablesBelongToTheirDrawing) {
  ResBuf text;
  text.type = RTSTR;
  text.value.string = nullptr;
  SetString(&text, HostFromUtf8("墙线"));
  ASSERT_EQ(acedSetVar(HostFromUtf8("CLAYER"), &text), RTNORM);
  ReleaseValue(text);
  // CLAYER belongs to each drawing: the new drawing reads "0", while the first, once active again,
  // still reads 墙线.
  HostOpenDocument();
  ResBuf value;
  acedGetVar(HostFromUtf8("CLAYER"), &value);
  EXPECT_EQ(HostToUtf8(value.value.string), "0");
  ReleaseValue(value);
  HostActivateDocument(HostDocuments().front());
  acedGetVar(HostFromUtf8("CLAYER"), &value);
  EXPECT_EQ(HostToUtf8(value.value.string), "墙线");
  ReleaseValue(value);
}

TEST_F(HostState, ConfigurationStoreSurvivesARestart) {
  ASSERT_EQ(acedSetCfg(HostFromUtf8("AppData/VOK/ALLONF"), HostFromUtf8("1 0 1")), RTNORM);
  // A key containing '=' is refused.
  EXPECT_EQ(acedSetCfg(HostFromUtf8("bad=key"), HostFromUtf8("x")), RTERROR);
  HostQuit();
  // Restarts in the same folder and release, so the value read back must come from the stored
  // file.
  StartTestHost(folder_, release_);
  HostString value;
  ASSERT_EQ(acedGetCfg(HostFromUtf8("AppData/VOK/ALLONF"), value), RTNORM);
  EXPECT_EQ(HostToUtf8(value), "1 0 1");
  EXPECT_EQ(acedGetCfg(HostFromUtf8("AppData/VOK/none"), value), RTERROR);
  // Gives the restarted host a drawing again.
  HostOpenDocument();
}

TEST_F(HostState, ConfigurationStoreMakesItsFolderOnFirstWrite) {
  // A path under folders that do not exist yet. The store writes it with ".cfg" appended and makes
  // the folders; WINREG_FILE is then pointed back at the fixture's file.
  const std::string fresh = folder_ + "/fresh/account/cvsuite/registry.reg";
  ::setenv("WINREG_FILE", fresh.c_str(), 1);
  EXPECT_EQ(acedSetCfg(HostFromUtf8("AppData/VOK/CFG"), HostFromUtf8("1")), RTNORM);
  HostString value;
  EXPECT_EQ(acedGetCfg(HostFromUtf8("AppData/VOK/CFG"), value), RTNORM);
  EXPECT_EQ(HostToUtf8(value), "1");
  EXPECT_TRUE(std::filesystem::is_regular_file(fresh + ".cfg"));
  ::setenv("WINREG_FILE", (folder_ + "/registry.reg").c_str(), 1);
}

TEST_F(HostState, CommandTextRunsWhenItEndsWithABlank) {
  Document* doc = curDoc();
  // ".layer" with no blank after it makes no tokens yet.
  sendStringToExecute(doc, HostFromUtf8(".layer"), false, true, false);
  HostRunPendingCommands();
  EXPECT_TRUE(HostTakeCommandTokens().empty());  // waits for Enter
  // Text ending in a blank completes the line, which is split on blanks into three tokens.
  sendStringToExecute(doc, HostFromUtf8(" m 墙 "), false, true, false);
  HostRunPendingCommands();
  EXPECT_EQ(HostTakeCommandTokens(), (std::vector<std::string>{".layer", "m", "墙"}));
  // LISP text is evaluated; with the last argument true, it is echoed to the transcript after a
  // newline.
  sendStringToExecute(doc, HostFromUtf8("(setq a 5) "), false, true, true);
  HostRunPendingCommands();
  EXPECT_EQ(HostTakeTranscript(), "\n(setq a 5) ");  // echoed
  ResBuf* value = nullptr;
  ASSERT_EQ(acedGetSym(HostFromUtf8("a"), &value), RTNORM);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->value.integer, 5);
  acutRelRb(value);
}

// The filter answers each A key by sending text that queues the key again.
int resendRounds = 0;
constexpr int ResendRounds = 20000;

// Lets any other message through by returning false. For each A key it sends text that queues key
// 65 again and returns true. Because the counter is incremented before the >= test, rounds 1 to
// 19999 resend and round 20000 stops, so the count ends at 20000.
bool ResendOnA(const win::WindowMessage& message) {
  if (message.message != win::WM_KEYDOWN || message.wParam != 'A' || ++resendRounds >= ResendRounds) return false;
  sendStringToExecute(curDoc(), HostFromUtf8("(host-input '(key 65)) "), false, false, false);
  return true;
}

// Each text runs after the one that sent it has ended, never inside it: the
// stack stays flat however often the text comes back.
TEST_F(HostState, TextSentWhileTextRunsWaitsForItToEnd) {
  resendRounds = 0;
  ASSERT_TRUE(acedRegisterFilterWinMsg(ResendOnA));
  Eval("(host-input '(key 65))");
  acedRemoveFilterWinMsg(ResendOnA);
  EXPECT_EQ(resendRounds, ResendRounds);
  // Nothing is left pending: every text that was sent has run.
  EXPECT_TRUE(curDoc()->pendingInput.empty());
}

}  // namespace

namespace {

std::string Text(const char* variable) {
  ResBuf value;
  if (acedGetVar(HostFromUtf8(variable), &value) != RTNORM) return "<none>";
  std::string text = HostToUtf8(value.value.string);
  ReleaseValue(value);
  return text;
}

TEST_F(HostState, DrawingNameVariablesFollowTheCurrentDrawing) {
  // A new host's drawing is Drawing1.dwg in the test folder.
  EXPECT_EQ(Text("DWGNAME"), "Drawing1.dwg");
  EXPECT_EQ(Text("DWGPREFIX"), folder_ + "/");
  HostOpenDocument(HostFromUtf8("/projects/a/平面.dwg"));
  // The path is split at its last slash into name and prefix.
  EXPECT_EQ(Text("DWGNAME"), "平面.dwg");
  EXPECT_EQ(Text("DWGPREFIX"), "/projects/a/");
  HostActivateDocument(HostDocuments().front());
  EXPECT_EQ(Text("DWGNAME"), "Drawing1.dwg");
}

TEST_F(HostState, AScriptClosesItsOwnDrawingWhenItsExpressionHasReturned) {
  HostOpenDocument();
  // The close requested mid-expression waits until the expression returns, so the count is still 2
  // at its end.
  EXPECT_EQ(Eval("(host-close-drawing) (setq big (repeat 1000 (setq big (cons 1 big)))) (host-drawing-count)"), "2");
  // After the close, the other drawing is current, and its LISP has no value for big.
  EXPECT_EQ(Eval("(list (host-drawing-count) big)"), "(1 nil)");
  // At the top level the drawing's further expressions are not read.
  lisp::EvalSource(*curDoc()->lisp, HostFromUtf8("(princ (host-drawing-count)) (host-close-drawing) (princ \"never\")"),
                   false, true);
  // Only "1" was printed: the close stopped reading, so the last princ never ran, and no drawing
  // is left.
  EXPECT_EQ(HostTakeTranscript(), "1");
  EXPECT_TRUE(HostDocuments().empty());
}

}  // namespace
