/*
 * Checks how LISP values become the host's linked ResBuf chains, and how chains that native
 * functions answer are read back into LISP values. Describe flattens a chain into type-and-value
 * text joined by "|", so each case compares one string. In SetUp, ConversionTest registers two
 * host functions: test-args records its argument chain in seen_, and test-echo answers a copy of
 * its arguments. SetUp also loads the probe plug-in, whose natives answer through each result
 * call. The last tests call GetSymbol, PutSymbol and Invoke directly, and release every chain they
 * receive with acutRelRb.
 */
#include <cstdio>
#include <string>

#include "platform/host/host_control.h"
#include "platform/host/modules/linker.h"
#include "platform/host/output.h"
#include "platform/host/scripting/host_functions.h"
#include "tests/platform/lisp/lisp_fixture.h"

namespace {

// One line per item of a chain: its type and value.
std::string Describe(const ResBuf* chain) {
  std::string out;
  // snprintf truncates anything longer than 127 characters, so a very long string item shows only
  // its start.
  char buffer[128];
  // Follows next pointers until null, so a null chain, as an empty argument list gives, describes
  // as "".
  for (const ResBuf* item = chain; item; item = item->next) {
    switch (item->type) {
      // Each type tag reads its own value member: shorts from integer, longs from longInt.
      case RTSHORT: std::snprintf(buffer, sizeof buffer, "short %d", item->value.integer); break;
      case RTLONG: std::snprintf(buffer, sizeof buffer, "long %d", item->value.longInt); break;
      case RTREAL: std::snprintf(buffer, sizeof buffer, "real %g", item->value.real); break;
      // Both point kinds print three coordinates, so a 2D point still shows its third value, which
      // the cases expect as 0 (e.g. "point 1,2,0").
      case RTPOINT:
      case RT3DPOINT:
        std::snprintf(buffer, sizeof buffer, "%s %g,%g,%g", item->type == RTPOINT ? "point" : "3dpoint",
                      item->value.point[0], item->value.point[1], item->value.point[2]);
        break;
      // The host string is converted to UTF-8 before formatting, so the expected texts can be
      // written in UTF-8.
      case RTSTR: std::snprintf(buffer, sizeof buffer, "str %s", HostToUtf8(item->value.string).c_str()); break;
      case RTENAME:
      case RTPICKS:
        // Only the first id word is printed, in hex; probe-ename's name therefore shows as "7ff1".
        std::snprintf(buffer, sizeof buffer, "%s %llx", item->type == RTENAME ? "ename" : "picks",
                      static_cast<unsigned long long>(item->value.name.id[0]));
        break;
      // List brackets, the dot, T and nil print as bare tokens, so '(1 . "a") reads "(|short
      // 1|.|str a|)".
      case RTLB: std::snprintf(buffer, sizeof buffer, "("); break;
      case RTLE: std::snprintf(buffer, sizeof buffer, ")"); break;
      case RTDOTE: std::snprintf(buffer, sizeof buffer, "."); break;
      case RTT: std::snprintf(buffer, sizeof buffer, "T"); break;
      case RTNIL: std::snprintf(buffer, sizeof buffer, "nil"); break;
      // Any other type code prints as its number, so an unexpected chain still shows in a failure
      // message.
      default: std::snprintf(buffer, sizeof buffer, "type %d", item->type); break;
    }
    out += buffer;
    // The separator goes only between items, never after the last one.
    out += item->next ? "|" : "";
  }
  return out;
}

// Adds two host functions and the probe plug-in to the LISP fixture, so each test can see both
// directions of conversion.
class ConversionTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    // Captures this so the lambda can store what it saw in seen_; describing the chain is its only
    // effect.
    DefineHostFunction(HostFromUtf8("test-args"), [this](const ResBuf* args) -> ResBuf* {
      seen_ = Describe(args);
      return nullptr;
    });
    // Answers its arguments as they came, read with acedRetList's rule.
    DefineHostFunction(HostFromUtf8("test-echo"), [](const ResBuf* args) { return CopyChain(args); });
    // If the plug-in fails to load, ASSERT_TRUE stops SetUp here and the test fails before any
    // case runs.
    ASSERT_TRUE(acedArxLoad(HostFromUtf8(LISP_PROBE_PLUGIN)));
    // Discards whatever loading printed, so the first Run of a test returns only its own output.
    HostTakeTranscript();
  }

  std::string ArgsOf(std::string_view call) {
    // Cleared first, so a call that fails before test-args runs returns "" rather than the
    // previous call's record.
    seen_.clear();
    Run(call);
    return seen_;
  }

  std::string seen_;
};

// One case: the LISP source and the text expected from it.
struct Case {
  const char* source;
  const char* result;
};

// Integers from -32768 to 32767 arrive as shorts and others as longs. A quoted list of two or
// three numbers arrives as a point or 3D point, and any other list as bracketed items. A quoted
// symbol arrives as its upper-case name string.
const Case kArguments[] = {
    {"(test-args 1 -32768 32767)", "short 1|short -32768|short 32767"},
    {"(test-args 32768 -40000)", "long 32768|long -40000"},
    {"(test-args 2.5 \"s\" t nil 'sym)", "real 2.5|str s|T|nil|str SYM"},
    {"(test-args '(1 2) '(1.5 2 3))", "point 1,2,0|3dpoint 1.5,2,3"},
    {"(test-args '(1 2 3 4) '(1))", "(|short 1|short 2|short 3|short 4|)|(|short 1|)"},
    {"(test-args '(1 \"a\"))", "(|short 1|str a|)"},
    {"(test-args '(1 . \"a\"))", "(|short 1|.|str a|)"},
    {"(test-args '(1 2 . 3))", "(|short 1|short 2|.|short 3|)"},
    {"(test-args '(\"a\" (1 2) (3 (4))))", "(|str a|point 1,2,0|(|short 3|(|short 4|)|)|)"},
    {"(test-args (probe-ename) (probe-ename t))", "ename 7ff1|picks 7ff1"},
    {"(test-args)", ""},
};

TEST_F(ConversionTest, ArgumentsBecomeTheHostsChain) {
  // Streaming c.source names the failing case in the test output.
  for (const Case& c : kArguments) EXPECT_EQ(ArgsOf(c.source), c.result) << c.source;
}

// Expected texts are what the console prints for the answer. Through test-echo, '(1 2) comes back
// as (1.0 2.0) because its argument became a single point item.
const Case kAnswers[] = {
    // acedRetList: one list is the list itself, anything else a list of the items.
    {"(test-echo '(1 2 3 4))", "(1 2 3 4)"},
    {"(test-echo '(1 2 3 4) '(5 6 7 8))", "((1 2 3 4) (5 6 7 8))"},
    {"(test-echo '(1 2 3 4) 5)", "((1 2 3 4) 5)"},
    {"(test-echo 1 2)", "(1 2)"},
    {"(test-echo 7)", "7"},  // one item answers itself
    {"(test-echo)", "nil"},
    {"(test-echo '(1 . \"a\"))", "(1 . \"a\")"},
    {"(test-echo '(1 (2 (3 . 4))))", "(1 (2 (3 . 4)))"},
    {"(test-echo '(1 2))", "(1.0 2.0)"},  // a point is one item
    {"(test-echo 70000)", "70000"},
    {"(probe-echo-list '(a b c) '(d e f))", "((\"A\" \"B\" \"C\") (\"D\" \"E\" \"F\"))"},
    {"(probe-echo-list '(1 2 3 4))", "(1 2 3 4)"},
    {"(probe-echo-list 1 2.5 \"x\")", "(1 2.5 \"x\")"},
    {"(probe-echo-list)", "nil"},
    {"(probe-args-again '(1 (2 . \"a\")) 3)", "((1 (2 . \"a\")) 3)"},
    // The other result calls: one value each.
    {"(probe-echo 5)", "5"},
    {"(probe-echo 70000)", "70000"},  // the whole 32-bit value
    {"(probe-echo -2147483648)", "-2147483648"},
    {"(probe-echo 2.5)", "2.5"},
    {"(probe-echo \"text\")", "\"text\""},
    {"(probe-echo '(1 2 3))", "(1.0 2.0 3.0)"},
    {"(probe-echo t)", "T"},
    {"(probe-echo nil)", "nil"},
    {"(probe-echo)", ""},  // acedRetVoid: no value at the console
    {"(list (probe-echo))", "(nil)"},
    {"(probe-ename)", "<Entity name: 7ff1>"},
    {"(type (probe-ename))", "ENAME"},
    {"(equal (probe-ename) (probe-ename))", "T"},
    {"(probe-echo (probe-ename))", "<Entity name: 7ff1>"},
    {"(probe-ename t)", "<Selection set: 7ff1>"},
    {"(type (probe-ename t))", "PICKSET"},
    {"(probe-dxf)", "((0 . \"LINE\") (8 . \"0\") (10 1.0 2.0 3.0) (40 . 2.5) (62 . 1))"},
    {"(type probe-echo)", "EXRXSUBR"},
};

TEST_F(ConversionTest, AnswersAreReadByTheResultCallsRule) {
  for (const Case& c : kAnswers) EXPECT_EQ(Run(c.source), c.result) << c.source;
}

// Native functions must also be reachable when LISP calls them indirectly, not only as the head of
// a form.
TEST_F(ConversionTest, NativesAreCalledThroughApplyAndMapcar) {
  EXPECT_EQ(Run("(mapcar 'probe-echo '(1 2))"), "(1 2)");
  EXPECT_EQ(Run("(apply 'probe-echo-list '(1 2))"), "(1 2)");
}

TEST_F(ConversionTest, FunctionsHaveNoChainForm) {
  // The expected message is built from car's own printed form, so it holds whatever the console
  // prints for that function.
  EXPECT_EQ(Run("(test-args car)"), ErrorReport("bad argument type: " + Run("car")));
}

TEST_F(ConversionTest, TooDeepAListIsAnError) {
  // Builds a list nested 100000 levels deep; false runs it without echo, so nothing is printed.
  ASSERT_TRUE(lisp::EvalSource(*env_, HostFromUtf8("(setq l nil) (repeat 100000 (setq l (list l 1)))"), false));
  // Converting that list to a chain must report stack overflow instead of crashing.
  EXPECT_EQ(Run("(test-args l)"), ErrorReport("stack overflow"));
}

TEST_F(ConversionTest, SymbolsAsChains) {
  // A single setq binds four symbols, including f bound to a function.
  Run("(setq pt '(1 2 3) mixed '(1 \"a\") one 40000 f car)");
  ResBuf* value = nullptr;
  // The name lookups match in any case: "PT" finds pt, and "mixed" finds the same symbol as MIXED.
  ASSERT_EQ(lisp::GetSymbol(*env_, HostFromUtf8("PT"), &value), RTNORM);
  EXPECT_EQ(Describe(value), "3dpoint 1,2,3");
  // Each chain GetSymbol gives is the caller's to release.
  acutRelRb(value);
  ASSERT_EQ(lisp::GetSymbol(*env_, HostFromUtf8("mixed"), &value), RTNORM);
  EXPECT_EQ(Describe(value), "(|short 1|str a|)");
  acutRelRb(value);
  ASSERT_EQ(lisp::GetSymbol(*env_, HostFromUtf8("one"), &value), RTNORM);
  EXPECT_EQ(Describe(value), "long 40000");
  acutRelRb(value);
  // An unbound symbol is not an error: RTNORM with a null chain.
  ASSERT_EQ(lisp::GetSymbol(*env_, HostFromUtf8("unset"), &value), RTNORM);
  EXPECT_EQ(value, nullptr);
  // A symbol bound to a function has no chain form, so the lookup answers RTERROR.
  EXPECT_EQ(lisp::GetSymbol(*env_, HostFromUtf8("f"), &value), RTERROR);

  ResBuf* kind = acutBuildList({{RTSHORT, 5}});
  EXPECT_EQ(lisp::PutSymbol(*env_, HostFromUtf8("ProfType"), kind), RTNORM);
  // Released right after PutSymbol, yet the later Run still reads 5, so the symbol holds values of
  // its own.
  acutRelRb(kind);
  ResBuf* list = acutBuildList({{RTLB}, {RTSTR, HostFromUtf8("a")}, {RTREAL, 1.5}, {RTLE}});
  EXPECT_EQ(lisp::PutSymbol(*env_, HostFromUtf8("lst"), list), RTNORM);
  acutRelRb(list);
  // A null chain sets the symbol to nil.
  EXPECT_EQ(lisp::PutSymbol(*env_, HostFromUtf8("cleared"), nullptr), RTNORM);
  // ProfType was set with mixed case and is read back as proftype.
  EXPECT_EQ(Run("(list proftype lst cleared)"), "(5 (\"a\" 1.5) nil)");
}

TEST_F(ConversionTest, InvokeCallsLispAndNativeFunctions) {
  Run("(defun square (x) (* x x))");
  // The first item names the function as a string, and the remaining items are its arguments.
  ResBuf* call = acutBuildList({{RTSTR, HostFromUtf8("square")}, {RTSHORT, 12}});
  ResBuf* result = nullptr;
  EXPECT_EQ(lisp::Invoke(*env_, call, &result), RTNORM);
  // 144 fits in a short, so the result comes back as a short.
  EXPECT_EQ(Describe(result), "short 144");
  acutRelRb(call);
  acutRelRb(result);

  call = acutBuildList({{RTSTR, HostFromUtf8("probe-echo-list")}, {RTSHORT, 1}, {RTSTR, HostFromUtf8("b")}});
  EXPECT_EQ(lisp::Invoke(*env_, call, &result), RTNORM);
  EXPECT_EQ(Describe(result), "(|short 1|str b|)");
  acutRelRb(call);
  acutRelRb(result);

  call = acutBuildList({{RTSTR, HostFromUtf8("no-such-function")}});
  // An unknown function fails with RTERROR, leaves result null, and prints the usual error report
  // to the transcript.
  EXPECT_EQ(lisp::Invoke(*env_, call, &result), RTERROR);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(HostTakeTranscript(), ErrorReport("no function definition: NO-SUCH-FUNCTION"));
  acutRelRb(call);
}

}  // namespace
