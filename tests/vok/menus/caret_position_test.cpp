/*
 * Opens a test window with a labelled edit field that holds Chinese text, and checks that cursorps
 * reports the caret as a byte count in code page 936, where each Chinese character takes two
 * bytes. The caret is placed through host-caret in the build's own text units, so PlaceCaretAfter
 * takes both counts.
 */
#include <string>

#include "platform/host/text.h"
#include "tests/support/vok_host.h"

namespace {

class CaretPositionTest : public VokHostTest {
 protected:
  void SetUp() override {
    VokHostTest::SetUp();
    Eval("(host-window \"Form\" '(\"Static\" \"名称\") '(\"Edit\" \"中文ab\") '(\"Static\" \"Last\"))");
  }
  // The caret after n characters of the edit field: text units of the build.
  void PlaceCaretAfter(int characters, int units8) {
    // Unicode builds count characters and other builds count bytes: after 中文a that is 3 or 5.
    const int units = HOST_UNICODE ? characters : units8;
    ASSERT_EQ(Eval("(host-caret \"Form\" 1 " + std::to_string(units) + ")"), "T");
  }
};

TEST_F(CaretPositionTest, CountsCodePage936Bytes) {
  PlaceCaretAfter(3, 5);  // after 中文a
  // 2 + 2 + 1 bytes give 5.
  EXPECT_EQ(Eval("(cursorps \"Form\" \"名称\")"), "5");
  PlaceCaretAfter(0, 0);
  EXPECT_EQ(Eval("(cursorps \"Form\" \"名称\")"), "0");
  PlaceCaretAfter(4, 6);
  EXPECT_EQ(Eval("(cursorps \"Form\" \"名称\")"), "6");
}

TEST_F(CaretPositionTest, ADegreeSignIsTwoBytes) {
  Eval("(host-window \"Deg\" '(\"Static\" \"a\") '(\"Edit\" \"°x\"))");
  ASSERT_EQ(Eval("(host-caret \"Deg\" 1 " + std::string(HOST_UNICODE ? "2" : "3") + ")"), "T");
  // The label a is found through A, and the degree sign's two bytes plus x give 3.
  EXPECT_EQ(Eval("(cursorps \"Deg\" \"A\")"), "3");
}

TEST_F(CaretPositionTest, NotFound) {
  PlaceCaretAfter(1, 2);
  // nil for the window name in other case, an unknown label, the label of the last control, a
  // missing label and a window given as a number.
  const char* calls[] = {"(cursorps \"form\" \"名称\")", "(cursorps \"Form\" \"nothing\")",
                         "(cursorps \"Form\" \"Last\")", "(cursorps \"Form\")", "(cursorps 1 \"名称\")"};
  for (const char* call : calls) EXPECT_EQ(Eval(call), "nil") << call;
}

}  // namespace
