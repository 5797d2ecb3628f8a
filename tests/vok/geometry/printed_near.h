/*
 * Compares printed LISP values with a tolerance on numbers, and gives EXPECT_CASES, which runs a
 * table of LISP calls through the fixture's Eval and compares each result with its expected
 * printed form.
 */
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

// Whether two printed LISP values are the same up to rounding: every number token
// within 1e-5 (the printer keeps six digits), everything else equal.
inline bool PrintedNear(std::string_view got, std::string_view want) {
  size_t i = 0, j = 0;
  // rest is copied so that strtod gets a terminated string; only a token starting with '-' or a
  // digit counts as a number, so "nil", "T" and the like compare character by character.
  const auto numberAt = [](std::string_view s, size_t& at, double& v) {
    const std::string rest(s.substr(at));
    char* end = nullptr;
    v = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str() || (rest[0] != '-' && (rest[0] < '0' || rest[0] > '9'))) return false;
    at += static_cast<size_t>(end - rest.c_str());
    return true;
  };
  while (i < got.size() && j < want.size()) {
    double a, b;
    size_t i2 = i, j2 = j;
    if (numberAt(got, i2, a) && numberAt(want, j2, b)) {
      // The tolerance grows with the expected value above 1: for b = 1000 up to 0.01 is allowed.
      if (std::fabs(a - b) > 1e-5 * std::max(1.0, std::fabs(b))) return false;
      i = i2;
      j = j2;
      continue;
    }
    // Anything other than a pair of numbers must match one character at a time.
    if (got[i++] != want[j++]) return false;
  }
  // Both strings must be used up, so extra text on either side fails.
  return i == got.size() && j == want.size();
}

struct Case {
  const char* lisp;
  const char* want;
};

// Needs Eval in scope; a failure prints the call with what came back and what was wanted.
#define EXPECT_CASES(...)                                                             \
  for (const Case& c : std::initializer_list<Case>{__VA_ARGS__}) {                    \
    const std::string got = Eval(c.lisp);                                             \
    EXPECT_TRUE(PrintedNear(got, c.want)) << c.lisp << "\n  got  " << got << "\n  want " << c.want; \
  }
