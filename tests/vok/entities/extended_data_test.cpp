// Extended data attached and read back through the entity cursor.
#include "tests/vok/spine/cursor_fixture.h"

namespace {

class ExtendedData : public CursorTest {
 protected:
  void SetUp() override {
    CursorTest::SetUp();
    Line("e", "L", {0, 0, 0}, {1, 0, 0});
  }
};

TEST_F(ExtendedData, ValuesAreCodedByTheirType) {
  EXPECT_EQ(Eval("(xdin e \"APP\" 1.5 3 \"s\" \"{\" '(1 2 3) \"}\" '(4 5))"), "T");
  EXPECT_EQ(Eval("(cdr (assoc -3 (entget e '(\"APP\"))))"),
            "((\"APP\" (1040 . 1.5) (1070 . 3) (1000 . \"s\") (1002 . \"{\") (1010 1.0 2.0 3.0) (1002 . \"}\") "
            "(1010 4.0 5.0 0.0)))");
  struct Case {
    const char* function;
    const char* code;
  } cases[] = {{"xdin1", "1011"}, {"xdin2", "1012"}, {"xdin3", "1013"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Eval(std::string("(") + c.function + " e \"APP\" '(1 2 3))"), "T");
    EXPECT_EQ(Eval("(car (cadr (assoc -3 (entget e '(\"APP\")))))"), "\"APP\"");
    EXPECT_EQ(Eval("(car (cadr (cadr (assoc -3 (entget e '(\"APP\"))))))"), c.code) << c.function;
  }
  // The cursor's data list is loaded again, without the extended data.
  EXPECT_EQ(Eval("(socas -3)"), "nil");
  EXPECT_EQ(Eval("(socas 8)"), "\"L\"");
}

TEST_F(ExtendedData, WorksOnTheCurrentEntityAndReplacesTheApplicationsData) {
  Eval("(getent e)");
  EXPECT_EQ(Eval("(xdin \"APP\" 1.5)"), "T");
  EXPECT_EQ(Eval("(xdin \"OTHER\" 7)"), "T");
  EXPECT_EQ(Eval("(xdin \"APP\" \"new\")"), "T");
  EXPECT_EQ(Eval("(xdout \"APP\")"), "(\"new\")");
  EXPECT_EQ(Eval("(xdout e \"*\")"), "((1001 . \"APP\") \"new\" (1001 . \"OTHER\") 7)");
}

TEST_F(ExtendedData, RefusedValuesAttachNothingAndRegisterNothing) {
  Line("f", "0", {0, 0, 0}, {2, 0, 0});
  Eval("(getent f)");
  for (const char* call : {"(xdin e \"BAD\" e)", "(xdin e \"BAD\" 1 nil)", "(xdin e \"BAD\" 100000)",
                           "(xdin e \"BAD\" '(1 2 3 4))", "(xdin e \"BAD\" 1 T)", "(xdin e 5 1)"})
    EXPECT_EQ(Eval(call), "nil") << call;
  EXPECT_EQ(Eval("(tblsearch \"APPID\" \"BAD\")"), "nil");
  EXPECT_EQ(Eval("(equal (socas -1) f)"), "T");  // the list was left as it was
  EXPECT_EQ(Eval("(getent) (equal (socas -1) e)"), "T");  // the named entity became current
  EXPECT_EQ(Eval("(xdin e \"BAD\" \"{\" 1)"), "nil");  // unbalanced: the host refuses
  EXPECT_EQ(Eval("(xdout e \"BAD\")"), "nil");
}

TEST_F(ExtendedData, ThirtyTwoBitRecordsKeepTheirWholeValue) {
  Eval("(regapp \"APP\") (entmod (append (entget e) '((-3 (\"APP\" (1071 . 16711680) (1070 . 3)))))) (getent e)");
  EXPECT_EQ(Eval("(xdout e \"APP\")"), "((1071 . 16711680) 3)");
  EXPECT_EQ(Eval("(list (socas 1071) (socas 1071 1070) (soclw 1071))"), "(16711680 (9 1071 16711680) 16711680)");
}

TEST_F(ExtendedData, LockedLayerIsLockedAgain) {
  Eval("(command \".layer\" \"lo\" \"L\" \"\")");
  EXPECT_EQ(Eval("(xdin e \"APP\" 2.5)"), "T");
  EXPECT_EQ(Eval("(xdout e \"APP\")"), "(2.5)");
  EXPECT_EQ(Eval("(cdr (assoc 70 (tblsearch \"LAYER\" \"L\")))"), "4");
}

TEST_F(ExtendedData, ReadBackKeepsTheCursorsGroupCodes) {
  Eval("(xdin e \"APP\" 1.5 3 \"s\" \"{\" '(1 2 3) \"}\")");
  EXPECT_EQ(Eval("(xdout e \"APP\")"), "(1.5 3 \"s\" \"{\" (1.0 2.0 3.0) \"}\")");
  EXPECT_EQ(Eval("(list (socas 1000) (socas 1040) (socas 1070) (socas 1010))"), "(\"s\" 1.5 3 (1.0 2.0 3.0))");
  EXPECT_EQ(Eval("(xdout e \"NONE\")"), "nil");
  for (const char* call : {"(xdout)", "(xdout e)", "(xdout e \"APP\" 1)", "(xdout 1)"})
    EXPECT_EQ(Eval(call), "nil") << call;
}

}  // namespace
