/*
 * Table-driven checks of built-in functions. Each source is evaluated with Run and compared with
 * the printed result it must give. The tables cover lists, predicates, arithmetic and strings. In
 * StringFunctions, an empty expected text stands for the mode-6 error report. The last test checks
 * strcase on double-byte text.
 */
#include "tests/platform/lisp/lisp_fixture.h"

namespace {

struct Case {
  const char* source;
  const char* printed;
};

// car of nil and any nth index outside the list, negative ones included, give nil instead of an
// error.
const Case kLists[] = {
    {"(car '(1 2))", "1"},          {"(car nil)", "nil"},
    {"(cdr '(1 2))", "(2)"},        {"(cadr '(1 2 3))", "2"},
    {"(caddr '(1 2 3))", "3"},      {"(cddr '(1 2 3))", "(3)"},
    {"(cons 1 '(2))", "(1 2)"},     {"(cons 1 2)", "(1 . 2)"},
    {"(list 1 \"a\" 'b)", "(1 \"a\" B)"},
    {"(append '(1) nil '(2 3))", "(1 2 3)"},
    {"(append)", "nil"},            {"(reverse '(1 2 3))", "(3 2 1)"},
    {"(length '(1 2 3))", "3"},     {"(length nil)", "0"},
    {"(nth 1 '(a b c))", "B"},      {"(nth 5 '(a b c))", "nil"},
    {"(nth -1 '(a b c))", "nil"},   {"(last '(1 2 3))", "3"},
    {"(assoc 2 '((1 . \"a\") (2 . \"b\")))", "(2 . \"b\")"},
    {"(assoc \"k\" '((\"k\" 1)))", "(\"k\" 1)"},
    {"(assoc 9 '((1 . 2)))", "nil"},
    {"(member 2 '(1 2 3))", "(2 3)"},  {"(member 4 '(1 2 3))", "nil"},
};

// equal's optional third argument is a tolerance: 1.0 and 1.05 differ by 0.05, which is within
// 0.1, while 1.2 differs by 0.2, which is not.
const Case kPredicates[] = {
    {"(not nil)", "T"},             {"(null 1)", "nil"},
    {"(atom 'a)", "T"},             {"(atom '(1))", "nil"},
    {"(atom nil)", "T"},            {"(listp nil)", "T"},
    {"(listp 1)", "nil"},           {"(numberp 1.5)", "T"},
    {"(numberp \"1\")", "nil"},     {"(type 1)", "INT"},
    {"(type 1.0)", "REAL"},         {"(type \"s\")", "STR"},
    {"(type 'a)", "SYM"},           {"(type '(1))", "LIST"},
    {"(type car)", "SUBR"},         {"(type nil)", "nil"},
    {"(boundp 'unset-symbol)", "nil"},
    {"(progn (setq bound 1) (boundp 'bound))", "T"},
    {"(eq 'a 'a)", "T"},            {"(eq \"a\" \"a\")", "nil"},
    {"(eq 1 1)", "T"},              {"(equal \"a\" \"a\")", "T"},
    {"(equal '(1 (2 \"x\")) '(1 (2 \"x\")))", "T"},
    {"(equal '(1 2) '(1 2 3))", "nil"},
    {"(equal 1.0 1.05 0.1)", "T"},  {"(equal 1.0 1.2 0.1)", "nil"},
    {"(equal '(1.0 2.0) '(1.01 1.99) 0.05)", "T"},
};

// Integer division truncates toward zero (-7/2 gives -3), and rem takes the sign of the dividend.
// Integers wrap at 32 bits: 65536*65536 is 2^32, which wraps to 0. fix of 1e12 stays real because
// the value has no 32-bit integer form.
const Case kNumbers[] = {
    {"(+ 1 2)", "3"},               {"(+ 1 2.0)", "3.0"},
    {"(+)", "0"},                   {"(- 10 3 2)", "5"},
    {"(- 5)", "-5"},                {"(* 2 3.5)", "7.0"},
    {"(/ 7 2)", "3"},               {"(/ -7 2)", "-3"},
    {"(/ 7 2.0)", "3.5"},           {"(/ 1.0 3)", "0.333333"},
    {"(* 65536 65536)", "0"},       // 32-bit integers wrap around
    {"(+ 2147483647 1)", "-2147483648"},
    {"(1+ 2147483647)", "-2147483648"},
    {"(/ -2147483648 -1)", "-2147483648"},
    {"(1- 0)", "-1"},               {"(1+ 1.5)", "2.5"},
    {"(abs -3)", "3"},              {"(abs -2.5)", "2.5"},
    {"(fix 3.7)", "3"},             {"(fix -3.7)", "-3"},
    {"(fix 1e12)", "1.0e+12"},      {"(float 2)", "2.0"},
    {"(rem 7 3)", "1"},             {"(rem -7 3)", "-1"},
    {"(rem 7.5 2)", "1.5"},         {"(min 3 1 2)", "1"},
    {"(min 1 2.5)", "1.0"},         {"(max 1 5 2)", "5"},
    {"(sqrt 16)", "4.0"},           {"(sin 0)", "0.0"},
    {"(cos 0)", "1.0"},             {"(atan 1)", "0.785398"},
    {"(atan 1 -1)", "2.35619"},
    {"(= 1 1.0)", "T"},             {"(= 1 1 2)", "nil"},
    {"(/= 1 2 1)", "T"},            {"(/= 1 1)", "nil"},
    {"(< 1 2 3)", "T"},             {"(< 1 3 2)", "nil"},
    {"(> 3 2 1)", "T"},             {"(<= 1 1 2)", "T"},
    {"(>= 1 2)", "nil"},            {"(= \"ab\" \"ab\")", "T"},
    {"(< \"ab\" \"b\")", "T"},      {"(> \"b\" \"ab\")", "T"},
    // Values other than numbers and texts are equal only when they are the same.
    {"(= 5 nil)", "nil"},           {"(= nil nil)", "T"},
    {"(/= \"a\" nil)", "T"},        {"(= 'a 'a)", "T"},
    {"(= '(1) '(1))", "nil"},
};

// rtos cases cover modes 1 to 5. The one empty expected text, for mode 6, means that call must
// fail.
const Case kStrings[] = {
    {"(strcat \"ab\" \"\" \"cd\")", "\"abcd\""},
    {"(strcat)", "\"\""},
    {"(strlen \"abc\")", "3"},
    {"(strlen \"ab\" \"c\")", "3"},
    {"(substr \"abcdef\" 2 3)", "\"bcd\""},
    {"(substr \"abcdef\" 4)", "\"def\""},
    {"(substr \"abc\" 9)", "\"\""},
    {"(substr \"abc\" 2 0)", "\"\""},
    {"(strcase \"aBc1\")", "\"ABC1\""},
    {"(strcase \"aBc1\" t)", "\"abc1\""},
    {"(itoa -12)", "\"-12\""},
    {"(atoi \"42abc\")", "42"},
    {"(atoi \" -7\")", "-7"},
    {"(atoi \"x\")", "0"},
    {"(atoi \"3.9\")", "3"},
    {"(atof \"2.5e2x\")", "250.0"},
    {"(atof \"abc\")", "0.0"},
    {"(rtos 17.5 1 4)", "\"1.7500E+01\""},
    {"(rtos 17.5 2 4)", "\"17.5000\""},
    {"(rtos 17.5 3 4)", "\"1'-5.5000\\\"\""},
    {"(rtos 17.5 4 4)", "\"1'-5 1/2\\\"\""},
    {"(rtos 17.5 5 4)", "\"17 1/2\""},
    {"(rtos 17.5)", "\"17.5000\""},  // the drawing's LUNITS and LUPREC
    {"(rtos 2 2 0)", "\"2\""},
    {"(rtos 3.14159 2 10)", "\"3.1415900000\""},
    {"(rtos -1.25 2 1)", "\"-1.3\""},
    {"(rtos -0.001 2 2)", "\"0.00\""},
    {"(rtos 11.99999 3 2)", "\"1'-0.00\\\"\""},
    {"(rtos 5.5 3 1)", "\"0'-5.5\\\"\""},
    {"(rtos 12 4 0)", "\"1'-0\\\"\""},
    {"(rtos 0.0625 4 4)", "\"0'-0 1/16\\\"\""},
    {"(rtos -30.25 4 2)", "\"-2'-6 1/4\\\"\""},
    {"(rtos 0.5 5 2)", "\"1/2\""},
    {"(rtos 3.999 5 2)", "\"4\""},
    {"(rtos 123.456 1 2)", "\"1.23E+02\""},
    {"(rtos 1 6)", ""},
};

TEST_F(LispTest, ListFunctions) {
  for (const Case& c : kLists) EXPECT_EQ(Run(c.source), c.printed) << c.source;
}
TEST_F(LispTest, Predicates) {
  for (const Case& c : kPredicates) EXPECT_EQ(Run(c.source), c.printed) << c.source;
}
TEST_F(LispTest, Arithmetic) {
  for (const Case& c : kNumbers) EXPECT_EQ(Run(c.source), c.printed) << c.source;
}

TEST_F(LispTest, StringFunctions) {
  for (const Case& c : kStrings) {
    // An empty printed text selects the error report; only (rtos 1 6) has one.
    std::string expected = *c.printed ? c.printed : ErrorReport("bad argument value: mode 6");
    EXPECT_EQ(Run(c.source), expected) << c.source;
  }
}

// Only the single-byte letters change case; the double-byte character comes back as it was in both
// directions.
TEST_F(LispTest, StrcaseLeavesDoubleByteCharactersWhole) {
  // In code page 936 癮 is B0 61 and 癆 B0 41: their trail bytes are letters.
  EXPECT_EQ(Run("(strcase \"癮ab\")"), "\"癮AB\"");
  EXPECT_EQ(Run("(strcase \"癆AB\" t)"), "\"癆ab\"");
}

}  // namespace
