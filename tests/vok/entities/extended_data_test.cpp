// Extended data attached and read back through the entity cursor.
#include <fstream>
#include <iterator>

#include "tests/vok/spine/cursor_fixture.h"

namespace {

class ExtendedData : public CursorTest {
 protected:
  void SetUp() override {
    CursorTest::SetUp();
    // Every test here attaches data to or reads it from this line, held in e on layer L;
    // LockedLayerIsLockedAgain locks that layer.
    Line("e", "L", {0, 0, 0}, {1, 0, 0});
  }
};

TEST_F(ExtendedData, ValuesAreCodedByTheirType) {
  // Each value picks its group code by its type: a real gives 1040, an integer 1070, a string
  // 1000, a brace 1002, and a point 1010, with a 2D point given z 0.
  EXPECT_EQ(Eval("(xdin e \"APP\" 1.5 3 \"s\" \"{\" '(1 2 3) \"}\" '(4 5))"), "T");
  EXPECT_EQ(Eval("(cdr (assoc -3 (entget e '(\"APP\"))))"),
            "((\"APP\" (1040 . 1.5) (1070 . 3) (1000 . \"s\") (1002 . \"{\") (1010 1.0 2.0 3.0) (1002 . \"}\") "
            "(1010 4.0 5.0 0.0)))");
  struct Case {
    const char* function;
    const char* code;
  } cases[] = {{"xdin1", "1011"}, {"xdin2", "1012"}, {"xdin3", "1013"}};
  // xdin1, xdin2 and xdin3 store the same point under 1011, 1012 and 1013; the code is read from
  // the first record after the application name.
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
  // Without an entity argument, xdin writes to the entity made current by getent. A second xdin
  // for APP replaces APP's data rather than adding to it, and OTHER's data stays, as the "*" read
  // below shows.
  EXPECT_EQ(Eval("(xdin \"APP\" 1.5)"), "T");
  EXPECT_EQ(Eval("(xdin \"OTHER\" 7)"), "T");
  EXPECT_EQ(Eval("(xdin \"APP\" \"new\")"), "T");
  EXPECT_EQ(Eval("(xdout \"APP\")"), "(\"new\")");
  EXPECT_EQ(Eval("(xdout e \"*\")"), "((1001 . \"APP\") \"new\" (1001 . \"OTHER\") 7)");
}

TEST_F(ExtendedData, RefusedValuesAttachNothingAndRegisterNothing) {
  Line("f", "0", {0, 0, 0}, {2, 0, 0});
  Eval("(getent f)");
  // Each call is refused: an entity name as a value, nil, an integer beyond 16 bits, a
  // four-element list, T, or a number as the application name.
  for (const char* call : {"(xdin e \"BAD\" e)", "(xdin e \"BAD\" 1 nil)", "(xdin e \"BAD\" 100000)",
                           "(xdin e \"BAD\" '(1 2 3 4))", "(xdin e \"BAD\" 1 T)", "(xdin e 5 1)"})
    EXPECT_EQ(Eval(call), "nil") << call;
  // No refused call registered the application in the APPID table.
  EXPECT_EQ(Eval("(tblsearch \"APPID\" \"BAD\")"), "nil");
  EXPECT_EQ(Eval("(equal (socas -1) f)"), "T");  // the list was left as it was
  EXPECT_EQ(Eval("(getent) (equal (socas -1) e)"), "T");  // the named entity became current
  EXPECT_EQ(Eval("(xdin e \"BAD\" \"{\" 1)"), "nil");  // unbalanced: the host refuses
  EXPECT_EQ(Eval("(xdout e \"BAD\")"), "nil");
}

TEST_F(ExtendedData, ThirtyTwoBitRecordsKeepTheirWholeValue) {
  // The 1071 record is written with entmod, not with xdin, so reading it does not depend on how
  // xdin codes integers.
  Eval("(regapp \"APP\") (entmod (append (entget e) '((-3 (\"APP\" (1071 . 16711680) (1070 . 3)))))) (getent e)");
  EXPECT_EQ(Eval("(xdout e \"APP\")"), "((1071 . 16711680) 3)");
  // socas and soclw give back 16711680 whole, a value too large for 16 bits.
  EXPECT_EQ(Eval("(list (socas 1071) (socas 1071 1070) (soclw 1071))"), "(16711680 (9 1071 16711680) 16711680)");
}

TEST_F(ExtendedData, LockedLayerIsLockedAgain) {
  Eval("(command \".layer\" \"lo\" \"L\" \"\")");
  EXPECT_EQ(Eval("(xdin e \"APP\" 2.5)"), "T");
  EXPECT_EQ(Eval("(xdout e \"APP\")"), "(2.5)");
  // Flag 4 in group 70 means layer L is locked again after xdin wrote to its entity.
  EXPECT_EQ(Eval("(cdr (assoc 70 (tblsearch \"LAYER\" \"L\")))"), "4");
}

TEST_F(ExtendedData, ReadBackKeepsTheCursorsGroupCodes) {
  Eval("(xdin e \"APP\" 1.5 3 \"s\" \"{\" '(1 2 3) \"}\")");
  EXPECT_EQ(Eval("(xdout e \"APP\")"), "(1.5 3 \"s\" \"{\" (1.0 2.0 3.0) \"}\")");
  EXPECT_EQ(Eval("(list (socas 1000) (socas 1040) (socas 1070) (socas 1010))"), "(\"s\" 1.5 3 (1.0 2.0 3.0))");
  // An application with no data on the entity gives nil. The calls below lack the entity or the
  // application, add an argument, or pass a number as the entity.
  EXPECT_EQ(Eval("(xdout e \"NONE\")"), "nil");
  for (const char* call : {"(xdout)", "(xdout e)", "(xdout e \"APP\" 1)", "(xdout 1)"})
    EXPECT_EQ(Eval(call), "nil") << call;
}

// xdin hands the host the whole data list back, angles in radians as it was
// handed them: a drawing's angles and extended data stay as its file wrote them.
TEST_F(ExtendedData, AnglesHandedBackAsHandedOutStayAsTheyWere) {
  const std::string path = folder_ + "/angles.dxf", saved = folder_ + "/saved.dxf";
  std::ofstream(path, std::ios::binary)
      << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nAPPID\n0\nAPPID\n2\nOLD\n70\n0\n0\nENDTAB\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n"
         "0\nARC\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n40\n1.0\n50\n102.235092597867\n51\n30.0\n"
         "1001\nOLD\n1040\n0.1\n1041\n102.235092597867\n"
         "0\nTEXT\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n40\n1.0\n1\nT\n50\n30.0\n0\nENDSEC\n0\nEOF\n";
  ASSERT_EQ(Eval("(host-open-drawing \"" + path + "\")"), "T");
  // Each entity gets APP data through xdin, then is written back whole through entmod, so the
  // file's values pass through two rewrites.
  EXPECT_EQ(Eval("(setq e (entnext)) (while e (xdin e \"APP\" 1.5) (entmod (entget e '(\"*\"))) (setq e (entnext e)))"),
            "nil");
  EXPECT_EQ(Eval("(host-save-drawing \"" + saved + "\")"), "T");
  std::ifstream in(saved, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The saved file has CRLF line ends and right-justified group codes. Each fragment shows an
  // angle or OLD record kept as the file wrote it, with APP's 1.5 following the OLD data.
  for (const char* kept :
       {"\r\n 50\r\n102.235092597867\r\n 51\r\n30.0\r\n",
        "\r\n1040\r\n0.1\r\n1041\r\n102.235092597867\r\n1001\r\nAPP\r\n1040\r\n1.5\r\n", "\r\nT\r\n 50\r\n30.0\r\n"})
    EXPECT_NE(bytes.find(kept), std::string::npos) << kept;
}

}  // namespace
