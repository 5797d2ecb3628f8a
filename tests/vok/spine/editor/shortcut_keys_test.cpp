#include "platform/host/commands/commands.h"
#include "platform/host/desktop/desktop_control.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/modules/linker.h"
#include "platform/host/output.h"
#include "tests/vok/spine/editor/editor_fixture.h"

namespace {

class ShortcutTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    HostTakeCommandTokens();
  }
  // Presses a key while a LISP command waits; answers whether it was consumed.
  bool Press(int key) {
    LispStarts("(C:TEST)");
    bool consumed = win::HostPressKey(key);
    LispEnds();
    HostRunPendingCommands();
    return consumed;
  }
};

TEST_F(ShortcutTest, ALetterSendsItsCommand) {
  EXPECT_EQ(Eval("(keyon2 \"a\" \"LINE \" \"b\" \"CIRCLE \")"), "nil");
  EXPECT_TRUE(Press('A'));
  EXPECT_EQ(HostTakeCommandTokens(), std::vector<std::string>{"LINE"});
  EXPECT_EQ(Eval("(keyoff2)"), "65");
  EXPECT_FALSE(Press('B'));  // the filter is gone
  EXPECT_EQ(Eval("(keyoff2)"), "nil");
}

TEST_F(ShortcutTest, KeysAfterTypingAreLeftToTheHost) {
  Eval("(keyon2 \"a\" \"LINE \")");
  LispStarts("(C:TEST)");
  win::HostPressKey('1');
  win::HostPressKey('2');
  EXPECT_FALSE(win::HostPressKey('A'));  // three keys typed
  LispEnds();
  EXPECT_FALSE(win::HostPressKey('A'));  // no LISP under way
  EXPECT_TRUE(HostTakeCommandTokens().empty());
}

TEST_F(ShortcutTest, TheTableEndsAtTheFirstIncompletePair) {
  Eval("(keyon2 \"a\" \"X \" 5 \"b\" \"Y \")");
  EXPECT_FALSE(Press('B'));
  EXPECT_TRUE(Press('A'));
  Eval("(keyon2 \"a\")");
  EXPECT_FALSE(Press('A'));
  Eval("(keyon2 \"\" \"X \" \"b\" \"Y \")");  // an empty key ends it too
  EXPECT_FALSE(Press('B'));
  EXPECT_EQ(Eval("(keyoff2)"), "nil");  // no key fired since the last keyon2
}

TEST_F(ShortcutTest, TheWholeCharacterIsCompared) {
  Eval("(keyon2 \"a\" \"LINE \")");
  LispStarts("(C:TEST)");
  EXPECT_FALSE(win::HostPostChar(0x141));  // its low byte is 'A'
  EXPECT_TRUE(win::HostPostChar('a'));
}

TEST_F(ShortcutTest, ACommandWithoutBlankWaitsForEnter) {
  Eval("(keyon2 \"c\" \"CIRCLE\")");
  LispStarts("(C:TEST)");
  EXPECT_TRUE(win::HostPostChar('c'));
  HostRunPendingCommands();
  EXPECT_TRUE(HostTakeCommandTokens().empty());
}

TEST_F(ShortcutTest, ACancelledLispCommandRemovesTheFilter) {
  Eval("(keyon2 \"a\" \"LINE \")");
  LispStarts("(C:TEST)");
  HostNotifyEditor(EditorEvent::LispCancelled);
  EXPECT_FALSE(Press('A'));
  EXPECT_EQ(Eval("(keyoff2)"), "nil");
}

TEST_F(ShortcutTest, DrivenFromLisp) {
  Eval("(keyon2 \"a\" \"LINE \")");
  LispStarts("(C:TEST)");
  EXPECT_EQ(Eval("(host-input '(char \"a\"))"), "T");
  LispEnds();
  EXPECT_EQ(Eval("(host-recorded \"commands\")"), "(\"LINE\")");
}

// What a refusal leaves: the message, no filter, and no registration noted, so the
// next keyon2 registers the filter. (The refused call's table cannot be seen from
// outside: every keyon2 that could register a filter replaces it.)
TEST_F(ShortcutTest, ARefusedFilterIsReported) {
  const int filters = win::HostMessageFilterCount();
  win::HostRefuseMessageFilters(true);
  EXPECT_EQ(Eval("(keyon2 \"a\" \"LINE \")"), "nil");
  EXPECT_EQ(Output(), "\n注册热键失败!!!");
  EXPECT_EQ(win::HostMessageFilterCount(), filters);
  EXPECT_FALSE(Press('A'));
  win::HostRefuseMessageFilters(false);
  Eval("(keyon2 \"a\" \"LINE \")");
  EXPECT_EQ(win::HostMessageFilterCount(), filters + 1);
  EXPECT_TRUE(Press('A'));
}

TEST_F(EditorTest, UnloadLeavesNoFilterOrReactor) {
  Eval("(keyon2 \"a\" \"LINE \") (watchsv)");
  EXPECT_GT(win::HostMessageFilterCount(), 0);
  ASSERT_TRUE(acedArxUnload(HostFromUtf8(TestModuleName())));
  EXPECT_EQ(win::HostMessageFilterCount(), 0);
  // Nothing of the unloaded module may be called now.
  Eval("(setvar \"PICKSTYLE\" 0) (setvar \"TILEMODE\" 1) (host-open-drawing) (host-activate-drawing 0)");
  LispStarts("(C:TEST)");
  LispEnds();
  win::HostPressKey('A');
  EXPECT_EQ(Eval("(getvar \"MODEMACRO\")"), "\"\"");
}

}  // namespace
