#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/host/entities.h"
#include "platform/host/resbuf.h"

// A host started in a temporary program folder with one empty drawing open and no
// plug-in loaded: the drawing database's calls and LISP functions on their own.
class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Evaluates LISP (UTF-8) and answers the printed value of its last expression.
  std::string Eval(std::string_view lisp);
  // Command-line output since the last call (UTF-8).
  std::string Output();

  std::string folder_;

 private:
  std::string output_;
};

// Builds and makes one entity; answers its name (null name on failure).
AdsName Make(std::initializer_list<RbItem> groups);
// The value of the first group with the code in a data list, or nullptr.
const ResBuf* Find(const ResBuf* list, int code);
