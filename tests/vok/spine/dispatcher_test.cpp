// The dispatcher over rows the test hands it: registration, codes and functions
// that throw.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/output.h"
#include "platform/lisp/lisp.h"
#include "tests/support/vok_host.h"
#include "vok/spine/dispatch.h"

namespace {

// The T set before the throw does not reach LISP: the test expects nil.
int Throws(const ResBuf*) {
  acedRetT();
  throw std::runtime_error("inside a native function");
}

// Throws an int, not a std::exception, so the test shows the dispatcher catches any exception
// type.
int ThrowsAnything(const ResBuf*) {
  acedRetT();
  throw 42;
}

int CountArgs(const ResBuf* args) {
  int n = 0;
  // Counts links along next; a call with no arguments passes a null chain, giving 0.
  for (; args; args = args->next) ++n;
  return acedRetInt(n);
}

// A row's code is its index in this array, so d_count gets code 1.
const LispFunctionRow kRows[] = {
    {"d_throws", Throws},
    {"d_count", CountArgs},
    {"d_throws_int", ThrowsAnything},
};

// Registers the rows on the init message and dispatches on the invoke message; every message,
// handled or not, answers kRetOK.
int Entry(int message, AppHandle) {
  if (message == kInitAppMsg) RegisterLispFunctions(kRows);
  if (message == kInvkSubrMsg) DispatchLispFunction(kRows);
  return kRetOK;
}

class Dispatcher : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    auto module = std::make_unique<Module>();
    module->entry = Entry;
    Module* fake = module.get();
    // LoadedModules takes ownership, so the raw pointer stays valid for the init message and the
    // whole test.
    LoadedModules().push_back(std::move(module));
    SendAppMessage(*fake, kInitAppMsg);
  }
  void TearDown() override {
    LoadedModules().clear();
    HostTest::TearDown();
  }
  // Wraps the expression in prin1 and answers what was printed, so nil and numbers can be compared
  // as text.
  static std::string Printed(const std::string& expression) {
    lisp::EvalSource(*curDoc()->lisp, HostFromUtf8("(prin1 " + expression + ")"), false);
    return HostTakeTranscript();
  }
};

TEST_F(Dispatcher, RowsAreCodedByTheirIndex) {
  EXPECT_EQ(curDoc()->natives.at(HostFromUtf8("D_COUNT")).code, 1);
  EXPECT_EQ(Printed("(d_count 1 \"a\" '(1 2))"), "3");
  EXPECT_EQ(Printed("(d_count)"), "0");  // no arguments: a null chain
}

TEST_F(Dispatcher, AnExceptionNeverLeavesTheFunction) {
  EXPECT_EQ(Printed("(d_throws)"), "nil");
  EXPECT_EQ(Printed("(d_throws_int)"), "nil");  // not a std::exception
  EXPECT_EQ(Printed("(d_count 1)"), "1");  // the host goes on
}

}  // namespace
