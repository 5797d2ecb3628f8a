// The dispatcher over a table of its own: registration, codes, the placeholder row
// and a function that throws.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/host/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/output.h"
#include "platform/lisp/lisp.h"
#include "tests/support/vok_host.h"
#include "vok/host/function_table.h"

namespace {

// acedRetT sets a result before the throw, yet the call is expected to print nil.
int Throws(const ResBuf*) {
  acedRetT();
  throw std::runtime_error("inside a native function");
}

// Throws an int, so the case covers exceptions outside std::exception.
int ThrowsAnything(const ResBuf*) {
  acedRetT();
  throw 42;
}

// Walks next until null; with no arguments args itself is null, giving 0.
int CountArgs(const ResBuf* args) {
  int n = 0;
  for (; args; args = args->next) ++n;
  return acedRetInt(n);
}

}  // namespace

// Each row's code is its index in this table, so d_count is code 1; d_later is given NotBuilt as
// its function.
const LispFunctionRow LispFunctionTable[] = {
    {"d_throws", Throws},
    {"d_count", CountArgs},
    {"d_later", NotBuilt},
    {"d_throws_int", ThrowsAnything},
};
// Must match the number of rows above.
const int LispFunctionCount = 4;

namespace {

// kInitAppMsg registers the table and kInvkSubrMsg runs the function called; each message answers
// kRetOK.
int Entry(int message, AppHandle) {
  if (message == kInitAppMsg) RegisterLispFunctions();
  if (message == kInvkSubrMsg) DispatchLispFunction();
  return kRetOK;
}

class Dispatcher : public ::testing::Test {
 protected:
  // The host and a document are set up before the init message, because the registered functions
  // are looked up in the current document's natives.
  void SetUp() override {
    folder_ = MakeTestProgramFolder();
    StartTestHost(folder_, TestRelease());
    HostOpenDocument();
    auto module = std::make_unique<Module>();
    module->entry = Entry;
    Module* fake = module.get();
    LoadedModules().push_back(std::move(module));
    SendAppMessage(*fake, kInitAppMsg);
  }
  void TearDown() override {
    LoadedModules().clear();
    HostQuit();
    std::filesystem::remove_all(folder_);
  }
  // Wraps the expression in prin1 and returns the transcript, so values read as Lisp prints them.
  static std::string Printed(const std::string& expression) {
    lisp::EvalSource(*curDoc()->lisp, HostFromUtf8("(prin1 " + expression + ")"), false);
    return HostTakeTranscript();
  }
  std::string folder_;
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

TEST_F(Dispatcher, PlaceholderRowsNameThemselves) {
  EXPECT_EQ(Printed("(d_later 1)"), "\n*** d_later: not built" "nil");
}

}  // namespace
