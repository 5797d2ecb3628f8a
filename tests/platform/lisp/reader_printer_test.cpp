/*
 * Checks that the reader and printer, driven through the fixture's Run, give back each source as
 * the host console shows it: numbers, symbols, lists, escaped strings, comments and double-byte
 * text. Run's result is what the code wrote, followed by each top-level value in printed form.
 */
#include "tests/platform/lisp/lisp_fixture.h"

namespace {

// One row: the text Run reads, and the exact text it must give back.
struct Case {
  const char* source;
  const char* printed;
};

// What the console shows for each source: the reader's result printed back.
const Case kRoundTrips[] = {
    {"42", "42"},
    {"-7", "-7"},
    {"+5", "5"},
    {"2147483647", "2147483647"},
    {"3000000000", "3.0e+09"},  // beyond 32 bits an integer reads as a real
    {"2.0", "2.0"},
    {"1.5", "1.5"},
    {"3.14159265", "3.14159"},
    {"-0.25", "-0.25"},
    {".5", "0.5"},
    {"1.", "1.0"},
    {"100000.0", "100000.0"},
    {"1e10", "1.0e+10"},
    {"1.5e10", "1.5e+10"},
    {"0.00001", "1.0e-05"},
    {"123456789.0", "1.23457e+08"},
    {"'abc", "ABC"},
    {"'FoO", "FOO"},
    {"'1+", "1+"},
    {"'-", "-"},
    {"t", "T"},
    {"nil", "nil"},
    {"'NIL", "nil"},
    {"'()", "nil"},
    {"'(a b . c)", "(A B . C)"},
    {"'(1 . 2)", "(1 . 2)"},
    {"'(1 (2 3) \"x\")", "(1 (2 3) \"x\")"},
    {"'(a . (b c))", "(A B C)"},
    {"''x", "(QUOTE X)"},
    {"\"plain\"", "\"plain\""},
    {"\"a\\\\b\\\"c\"", "\"a\\\\b\\\"c\""},
    {"\"\\n\\r\\t\\e\"", "\"\\n\\r\\t\\e\""},
    {"\"\\101\\60x\"", "\"A0x\""},    // octal escapes
    {"\"\\q\"", "\"q\""},            // an unknown escape is the character itself
    {"\"中文\"", "\"中文\""},
    {"'中文符号", "中文符号"},
    {"; a comment\n 5", "5"},
    {"#| a block\n comment |# 6", "6"},
    {"'(1 ; inside\n 2)", "(1 2)"},
};

TEST_F(LispTest, ReadsAndPrintsAsTheHost) {
  // The source is streamed into the failure message so that a failing row names itself.
  for (const Case& c : kRoundTrips) EXPECT_EQ(Run(c.source), c.printed) << c.source;
}

TEST_F(LispTest, PrincWritesStringsRawAndPrin1Quoted) {
  // princ writes the string raw; the echoed value that follows is in read-back form, with its
  // escapes restored.
  EXPECT_EQ(Run("(princ \"a\\\"b\\n\")"), "a\"b\n\"a\\\"b\\n\"");
  EXPECT_EQ(Run("(prin1 \"a\\\"b\")"), "\"a\\\"b\"\"a\\\"b\"");
  // print writes a newline before its value and a space after it, and the echoed X follows that
  // space.
  EXPECT_EQ(Run("(print 'x)"), "\nX X");
  EXPECT_EQ(Run("(princ '(1 \"s\" 2.5))"), "(1 s 2.5)(1 \"s\" 2.5)");
  EXPECT_EQ(Run("(prompt \"ask\")"), "asknil");
  EXPECT_EQ(Run("(terpri)"), "\nnil");
}

TEST_F(LispTest, NoValueIsNotEchoedButIsNilWhenUsed) {
  // A call that answers no value echoes nothing, yet inside list or null it counts as nil.
  EXPECT_EQ(Run("(princ)"), "");
  EXPECT_EQ(Run("(progn (princ \"x\") (princ))"), "x");
  EXPECT_EQ(Run("(list (princ))"), "(nil)");
  EXPECT_EQ(Run("(null (princ))"), "T");
}

TEST_F(LispTest, EachTopLevelExpressionIsEchoed) {
  // The echoes are joined with no separator between them.
  EXPECT_EQ(Run("1 \"two\" 'three"), "1\"two\"THREE");
}

TEST_F(LispTest, DoubleByteTrailBytesAreNotDelimitersOrEscapes) {
  // In code page 936, 癨 is B0 5C: its trail byte is a backslash.
  EXPECT_EQ(Run("(strlen \"癨\")"), HOST_UNICODE ? "1" : "2");
  EXPECT_EQ(Run("\"癨\""), "\"癨\"");
}

}  // namespace
