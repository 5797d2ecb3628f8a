/*
 * Checks LISP error reports. Each table case must print exactly ErrorReport(message) and nothing
 * else. The other tests check that an error abandons only its own top-level expression and that a
 * read error stops the rest of the source. They also check that runaway recursion and very deep
 * data report stack overflow without crashing, and that editor reactors see each top-level
 * expression start and then end or be cancelled.
 */
#include <string>
#include <vector>

#include "platform/host/documents/editor.h"
#include "platform/host/host_control.h"
#include "platform/host/output.h"
#include "tests/platform/lisp/lisp_fixture.h"

namespace {

struct Case {
  const char* source;
  const char* message;
};

// The last four cases fail while reading, before anything is evaluated.
const Case kErrors[] = {
    {"(car 1)", "bad argument type: consp 1"},
    {"(+ 1 \"a\")", "bad argument type: numberp: \"a\""},
    {"(strlen 1)", "bad argument type: stringp 1"},
    {"(itoa 1.5)", "bad argument type: fixnump: 1.5"},
    {"(length 5)", "bad argument type: listp 5"},
    {"(undefined-function 1)", "no function definition: UNDEFINED-FUNCTION"},
    {"(/ 1 0)", "divide by zero"},
    {"(/ 1.5 0)", "divide by zero"},
    {"(rem 1 0)", "divide by zero"},
    {"(substr \"abc\")", "too few arguments"},
    {"(car '(1) 2)", "too many arguments"},
    {"(substr \"abc\" 0)", "bad argument value: positive 0"},
    {"(sqrt -1)", "function undefined for argument: -1"},
    {"(entget \"x\")", "bad argument type: lentityp \"x\""},
    {"(entget)", "too few arguments"},
    {"(entget (entlast) nil 1)", "too many arguments"},
    {"(entdel nil)", "bad argument type: lentityp nil"},
    {"(entnext 1)", "bad argument type: lentityp 1"},
    {"(entmod 1)", "bad argument type: listp 1"},
    {"(entlast 1)", "too many arguments"},
    {"(ssget \"X\" 5)", "bad argument type: listp 5"},
    {"(ssget \"X\" nil nil)", "too many arguments"},
    {"(sslength nil)", "bad argument type: lselsetp nil"},
    {"(ssname (ssadd) \"0\")", "bad argument type: fixnump: \"0\""},
    {"(ssadd \"e\")", "bad argument type: lentityp \"e\""},
    {"(ssdel nil (ssadd))", "bad argument type: lentityp nil"},
    {"(tblsearch \"LAYER\" 0)", "bad argument type: stringp 0"},
    {"(tblsearch \"LAYER\")", "too few arguments"},
    {"(tblnext 'layer)", "bad argument type: stringp LAYER"},
    {"(handent 12)", "bad argument type: stringp 12"},
    {"(regapp)", "too few arguments"},
    {"(trans \"p\" 0 1)", "bad argument type: 2D/3D point: \"p\""},
    {"(trans '(1 2) 0)", "too few arguments"},
    {"(getvar 1)", "bad argument type: stringp 1"},
    {"(getvar)", "too few arguments"},
    {"(+ 1", "malformed list on input"},
    {")", "extra right paren on input"},
    {"\"open", "malformed string on input"},
    {"(1 . 2 3)", "malformed list on input"},
};

TEST_F(LispTest, ErrorsAreReportedWithTheHostsText) {
  for (const Case& c : kErrors) EXPECT_EQ(Run(c.source), ErrorReport(c.message)) << c.source;
}

TEST_F(LispTest, AnErrorEndsOnlyItsOwnExpression) {
  // EvalSource answers false because one expression failed; that setq stops at (car 1), so neither
  // b nor c is set.
  EXPECT_FALSE(lisp::EvalSource(*env_, HostFromUtf8("(setq a 1) (setq b (car 1) c 5) (setq d 2)"), false));
  EXPECT_EQ(HostTakeTranscript(), ErrorReport("bad argument type: consp 1"));
  // a and d are set, so only the failing expression was abandoned.
  EXPECT_EQ(Run("(list a b c d)"), "(1 nil nil 2)");
  // A later evaluation answers true again, so an earlier failure does not carry over.
  EXPECT_TRUE(lisp::EvalSource(*env_, HostFromUtf8("(setq e 1)"), false));
}

TEST_F(LispTest, AnUnreadableExpressionEndsTheSource) {
  // "12" is the echo of the first two values. The stray ")" ends the whole source, so (setq c 3)
  // never runs.
  EXPECT_EQ(Run("(setq a 1) (setq b 2 ) ) (setq c 3)"), "12" + ErrorReport("extra right paren on input"));
  EXPECT_EQ(Run("c"), "nil");
}

TEST_F(LispTest, RunawayRecursionIsAnErrorAndUnwindsBindings) {
  // The global n holds OUTER while down rebinds n as its parameter on every call.
  Run("(setq n 'outer) (defun down (n) (down (1+ n)))");
  EXPECT_EQ(Run("(down 0)"), ErrorReport("stack overflow"));
  // After the overflow, every parameter binding has been unwound and the global value is visible
  // again.
  EXPECT_EQ(Run("n"), "OUTER");
  // The environment stays usable after the overflow.
  EXPECT_EQ(Run("(+ 1 1)"), "2");
}

TEST_F(LispTest, DeepReadingIsAnError) {
  // 100000 unclosed parentheses overflow the reader itself.
  std::string deep(100000, '(');
  EXPECT_EQ(Run(deep), ErrorReport("stack overflow"));
}

TEST_F(LispTest, DeepAndLongDataNeitherCrashesPrintingNorRelease) {
  // Builds a list nested 100000 deep; printing it at the next line must report overflow rather
  // than crash.
  ASSERT_TRUE(lisp::EvalSource(*env_, HostFromUtf8("(setq l nil) (repeat 100000 (setq l (list l)))"), false));
  EXPECT_EQ(Run("l"), ErrorReport("stack overflow"));
  // A flat list of 300000 items must be counted and then dropped without exhausting the stack.
  ASSERT_TRUE(lisp::EvalSource(*env_, HostFromUtf8("(setq l nil) (repeat 300000 (setq l (cons 1 l)))"), false));
  EXPECT_EQ(Run("(length l)"), "300000");
  EXPECT_EQ(Run("(setq l nil)"), "nil");
}

// Logs every reactor callback as text, so a test can compare the whole sequence at once.
class Recorder : public EditorReactor {
 public:
  // Only the first line is passed, so a multi-line form shows as "start (progn".
  void lispWillStart(HostStringView firstLine) override { events.push_back("start " + HostToUtf8(firstLine)); }
  void lispEnded() override { events.push_back("ended"); }
  void lispCancelled() override { events.push_back("cancelled"); }
  std::vector<std::string> events;
};

TEST_F(LispTest, NotificationsBracketEachExpression) {
  Recorder recorder;
  AddEditorReactor(&recorder);
  // Only this call, with the extra true argument, produces events; (setq quiet 1) on the next line
  // adds none to the list.
  lisp::EvalSource(*env_, HostFromUtf8("(setq a 1)\n(progn\n  (c:missing))  (princ)"), false, true);
  lisp::EvalSource(*env_, HostFromUtf8("(setq quiet 1)"), false);
  RemoveEditorReactor(&recorder);
  // The form calling c:missing fails, so it ends with "cancelled" instead of "ended", and the next
  // form still starts.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start (setq a 1)", "ended", "start (progn", "cancelled",
                                                       "start (princ)", "ended"}));
}

}  // namespace
