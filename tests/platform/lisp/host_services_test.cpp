/*
 * Checks LISP built-ins that reach host services: system variables, sending command tokens,
 * loading files, findfile, setenv/getenv and setcfg/getcfg. Files are written with WriteFile into
 * folder_, which the fixture starts empty, and in code page 936, so load must decode that code
 * page.
 */
#include <string>
#include <vector>

#include "platform/host/commands/commands.h"
#include "platform/host/host_control.h"
#include "platform/host/output.h"
#include "tests/platform/lisp/lisp_fixture.h"

namespace {

TEST_F(LispTest, SystemVariables) {
  // Variable names match in any case: osmode and OSMODE are the same variable.
  EXPECT_EQ(Run("(getvar \"osmode\")"), "4133");
  EXPECT_EQ(Run("(setvar \"OSMODE\" 7)"), "7");
  EXPECT_EQ(Run("(getvar \"OSMODE\")"), "7");
  EXPECT_EQ(Run("(getvar \"clayer\")"), "\"0\"");
  // An unknown variable answers nil, not an error.
  EXPECT_EQ(Run("(getvar \"NO-SUCH-VARIABLE\")"), "nil");
  // Setting this variable is refused, and the error report names the variable and the rejected
  // value.
  EXPECT_EQ(Run("(setvar \"ACADVER\" \"1\")"), ErrorReport("variable setting rejected: \"ACADVER\" \"1\""));
}

TEST_F(LispTest, CommandSendsTokens) {
  // Discards any tokens queued earlier, so the comparison sees only this command.
  HostTakeCommandTokens();
  EXPECT_EQ(Run("(command \"._line\" '(0 0) '(1.5 2 3) \"\" 7 2.5)"), "nil");
  // Points are sent as comma-joined coordinates, "" as an empty token, and numbers as their text.
  EXPECT_EQ(HostTakeCommandTokens(), (std::vector<std::string>{"._line", "0,0", "1.5,2,3", "", "7", "2.5"}));
}

TEST_F(LispTest, LoadEvaluatesAFileInCodePage936) {
  WriteFile("first.lsp", "(setq greeting \"你好\")\n(defun twice (x) (* 2 x))\n(twice 21)");
  // load finds first.lsp without the extension and answers the value of the file's last
  // expression.
  EXPECT_EQ(Run("(load \"first\")"), "42");
  EXPECT_EQ(Run("greeting"), "\"你好\"");
  EXPECT_EQ(Run("(load \"first.lsp\")"), "42");
}

TEST_F(LispTest, AnErrorInALoadedFileEndsThatLoadOnly) {
  WriteFile("broken.lsp", "(setq before 1)\n(car 1)\n(setq after 1)");
  // The error ends the load, but the caller goes on; WENT-ON is the echoed value of the progn.
  EXPECT_EQ(Run("(progn (load \"broken\") (setq caller 'went-on))"),
            ErrorReport("bad argument type: consp 1") + "WENT-ON");
  EXPECT_EQ(Run("(list before after)"), "(1 nil)");
  // With a second argument, a failed load still prints the report, then answers that argument.
  EXPECT_EQ(Run("(load \"broken\" 'failed)"), ErrorReport("bad argument type: consp 1") + "FAILED");
  // LoadFile answers false when an expression in the file fails, and prints the same report.
  EXPECT_FALSE(lisp::LoadFile(*env_, folder_ + "/broken.lsp"));
  EXPECT_EQ(HostTakeTranscript(), ErrorReport("bad argument type: consp 1"));
}

TEST_F(LispTest, LoadOfAMissingFile) {
  EXPECT_EQ(Run("(load \"missing\")"), ErrorReport("LOAD failed: \"missing\""));
  // With a fallback, a missing file prints no report and answers the fallback.
  EXPECT_EQ(Run("(load \"missing\" 'none)"), "NONE");
  EXPECT_FALSE(lisp::LoadFile(*env_, folder_ + "/missing.lsp"));
}

TEST_F(LispTest, LoadFileAnswersWhetherTheFileRan) {
  WriteFile("good.lsp", "(setq loaded 'yes)");
  EXPECT_TRUE(lisp::LoadFile(*env_, folder_ + "/good.lsp"));
  EXPECT_EQ(Run("loaded"), "YES");
}

TEST_F(LispTest, FindfileAndConfiguration) {
  WriteFile("here.dat", "");
  // findfile answers a path for an existing file, checked here only as anything other than nil.
  EXPECT_NE(Run("(findfile \"here.dat\")"), "nil");
  EXPECT_EQ(Run("(findfile \"nowhere.dat\")"), "nil");
  EXPECT_EQ(Run("(setenv \"MyValue\" \"abc\")"), "\"abc\"");
  EXPECT_EQ(Run("(getenv \"MyValue\")"), "\"abc\"");
  EXPECT_EQ(Run("(setcfg \"AppData/Test/Key\" \"v1\")"), "\"v1\"");
  EXPECT_EQ(Run("(getcfg \"AppData/Test/Key\")"), "\"v1\"");
}

}  // namespace
