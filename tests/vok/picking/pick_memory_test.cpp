/*
 * Checks p_12 against the last pick point, which is the origin here. A point under 0.1 away in
 * both x and y answers T, and TFP1 tells whether the first point was the near one. Bad arguments
 * answer nil and leave TFP1 alone.
 */
#include "tests/support/vok_host.h"

namespace {

using PickMemoryTest = VokHostTest;

TEST_F(PickMemoryTest, P12NearTheLastPickPoint) {
  // Nothing picked yet: the last pick point is the origin.
  const struct {
    const char* call;
    const char* answer;
    const char* tfp1;
  } cases[] = {
      {"(p_12 '(0.05 0.0) '(50 50))", "T", "T"},
      {"(p_12 '(50 50) '(-0.05 0.09 7))", "T", "nil"},
      {"(p_12 '(0.1 0) '(5 5))", "nil", "nil"},
      {"(p_12 '(0 -0.1) '(0 0.1))", "nil", "nil"},
      {"(p_12 '(0 0))", "nil", "\"unchanged\""},
      {"(p_12 1 '(0 0))", "nil", "\"unchanged\""},
  };
  for (const auto& c : cases) {
    // TFP1 is reset before each row, so rows with bad arguments can show that it was left
    // untouched.
    Eval("(setq TFP1 \"unchanged\")");
    EXPECT_EQ(Eval(c.call), c.answer) << c.call;
    EXPECT_EQ(Eval("TFP1"), c.tfp1) << c.call;
  }
}

}  // namespace
