#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// The main module's file name and the host release of the test's generation.
const char* TestModuleName();
const char* TestRelease();

// A fresh empty temporary folder (native path).
std::string MakeTestFolder();
// A fresh temporary copy of the staged program folder (native path).
std::string MakeTestProgramFolder();
// Starts the host stand-in of the test's generation in that folder, as the given
// release, with its registry and configuration files inside it; nothing loaded.
// Every test starts its host through this call.
void StartTestHost(const std::string& folder, const std::string& release);

// A host stand-in of the test's generation, started in a fresh temporary copy of
// the staged program folder, with a first drawing open and no plug-in loaded.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Evaluates LISP source (UTF-8) in the current drawing and answers the printed
  // form (as prin1 gives it, UTF-8) of the value of its last expression.
  std::string Eval(std::string_view lisp);
  // Command-line output since the last call, UTF-8.
  std::string Output();

  // What a fixture may choose in its constructor: the release the host reports,
  // and an empty folder in place of the program folder's copy.
  std::string release_ = TestRelease();
  bool emptyFolder_ = false;

  std::string folder_;  // the temporary folder (native path)

 private:
  std::string pendingOutput_;
};

// The same host with the main module loaded.
class VokHostTest : public HostTest {
 protected:
  void SetUp() override;
};
