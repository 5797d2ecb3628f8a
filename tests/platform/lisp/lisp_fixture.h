#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/lisp/lisp.h"
#include "tests/support/vok_host.h"

// A host started in an empty temporary folder with one drawing open, and a LISP
// environment of the test's own.
class LispTest : public HostTest {
 protected:
  LispTest() { emptyFolder_ = true; }
  void SetUp() override;
  void TearDown() override;

  // Evaluates source (UTF-8) with the console's echo and answers everything it
  // printed (UTF-8): output, each value's printed form, error reports.
  std::string Run(std::string_view source);
  // Writes a file into the program folder, in code page 936.
  void WriteFile(const std::string& name, std::string_view utf8);

  std::unique_ptr<lisp::Environment> env_;
};

// The error report printed for a failed expression.
std::string ErrorReport(std::string_view message);
