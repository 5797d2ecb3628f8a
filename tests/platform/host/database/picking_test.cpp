// Input calls, entity picks, crossing selection on the screen, object snaps,
// extents and redraw recording of the host stand-in.
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/database/extents.h"
#include "platform/host/database/nested_pick.h"
#include "platform/host/database/object_snap.h"
#include "platform/host/database/selection.h"
#include "platform/host/database/transforms.h"
#include "platform/host/host_control.h"
#include "platform/host/input/point_input.h"
#include "platform/host/views/redraw.h"
#include "platform/host/views/sysvars.h"
#include "tests/platform/host/database/drawing_host.h"
#include "tests/support/drawing_fixture.h"

namespace {

using P = std::array<double, 3>;

HostString H(const char* utf8) { return HostFromUtf8(utf8); }

// One drawing unit per pixel: VIEWSIZE 600 on a view 600 pixels high, so PICKBOX
// 3 is a square of half size 3 and APERTURE 10 one of half size 10.
class Picking : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    Eval("(setvar \"VIEWSIZE\" 600.0)");
  }

  AdsName Line(P a, P b, const char* layer = "0") {
    return Make({{0, H("LINE")}, {8, H(layer)}, {10, a}, {11, b}});
  }
  AdsName Circle(P c, double r) { return Make({{0, H("CIRCLE")}, {10, c}, {40, r}}); }
  // Angles in radians, as programs give them.
  AdsName Arc(P c, double r, double start, double end) {
    return Make({{0, H("ARC")}, {10, c}, {40, r}, {50, start}, {51, end}});
  }

  std::vector<AdsName> Crossing(P a, P b) {
    AdsName set;
    if (acedSSGet(H("C"), a.data(), b.data(), nullptr, set) != RTNORM) return {};
    return TakeMembers(set);
  }

  // The snap as "x,y" (rounded to 1e-6), or "none".
  static std::string Snap(P p, const char* modes) {
    double r[3];
    if (acedOsnap(p.data(), H(modes), r) != RTNORM) return "none";
    char text[64];
    std::snprintf(text, sizeof text, "%.10g,%.10g", std::round(r[0] * 1e6) / 1e6 + 0.0, std::round(r[1] * 1e6) / 1e6 + 0.0);
    return text;
  }

  static short Errno() {
    ResBuf value;
    acedGetVar(H("ERRNO"), &value);
    return value.value.integer;
  }
};

TEST_F(Picking, InputCallsAnswerFromTheQueue) {
  double p[3];
  Eval("(host-input '(point 1 2) '(enter) '(cancel))");
  EXPECT_EQ(acedGetPoint(nullptr, H("\nPoint: "), p), RTNORM);
  EXPECT_EQ((P{p[0], p[1], p[2]}), (P{1, 2, 0}));
  EXPECT_EQ(acedGetPoint(nullptr, H("\nPoint: "), p), RTNONE);
  EXPECT_EQ(acedGetPoint(nullptr, H("\nPoint: "), p), RTCAN);
  EXPECT_EQ(acedGetPoint(nullptr, H("\nPoint: "), p), RTCAN);  // an empty queue cancels
  EXPECT_EQ(Output(), "\nPoint: \nPoint: \nPoint: \nPoint: ");
  const double base[3] = {0, 0, 0};
  Eval("(host-input '(point 3 4 5))");
  EXPECT_EQ(acedGetCorner(nullptr, H(""), p), RTERROR);  // a corner needs its base
  EXPECT_EQ(acedGetCorner(base, H(""), p), RTNORM);
  EXPECT_EQ((P{p[0], p[1], p[2]}), (P{3, 4, 5}));
}

TEST_F(Picking, InputCallsRecordWhatTheyAsked) {
  double p[3];
  HostString answer;
  AdsName e;
  const double base[3] = {1, 2, 0};
  Eval("(host-recorded \"inputs\")");
  acedInitGet(0, H("Width Undo"));
  acedGetPoint(base, H("\nNext: "), p);
  acedGetCorner(base, H("\nCorner: "), p);
  acedInitGet(1, H("Yes No"));
  acedGetKword(H("\nSure? "), answer);
  acedEntSel(H(""), e, p);
  EXPECT_EQ(Eval("(host-recorded \"inputs\")"),
            "((\"point\" \"\\nNext: \" (1.0 2.0 0.0) \"Width Undo\") (\"corner\" \"\\nCorner: \" (1.0 2.0 0.0) \"\") "
            "(\"keyword\" \"\\nSure? \" nil \"Yes No\") (\"entity\" \"\\nSelect object: \" nil \"\"))");
  EXPECT_EQ(Eval("(host-recorded \"inputs\")"), "nil");
}

TEST_F(Picking, KeywordsFollowTheAbbreviationRule) {
  struct Case {
    const char* keywords;
    const char* typed;
    const char* keyword;  // nullptr: refused
  } cases[] = {
      {"N X", "n", "N"},          {"N X", "x", "X"},           {"Next eXit", "ne", "Next"},
      {"Next eXit", "x", "eXit"}, {"Next eXit", "EXIT", "eXit"}, {"Next eXit", "ex", nullptr},
      {"LType", "l", nullptr},    {"LType", "lty", "LType"},   {"LType", "ltypes", nullptr},
      {"width", "w", nullptr},    {"width", "WIDTH", "width"}, {"N X", "y", nullptr},
  };
  for (const Case& c : cases) {
    acedInitGet(0, H(c.keywords));
    Eval(std::string("(host-input '(text \"") + c.typed + "\"))");
    double p[3];
    int status = acedGetPoint(nullptr, H("\n? "), p);
    HostString keyword;
    if (c.keyword) {
      EXPECT_EQ(status, RTKWORD) << c.keywords << " " << c.typed;
      ASSERT_EQ(acedGetInput(keyword), RTNORM);
      EXPECT_EQ(HostToUtf8(keyword), c.keyword) << c.keywords << " " << c.typed;
    } else {
      EXPECT_EQ(status, RTCAN) << c.keywords << " " << c.typed;  // refused, then the empty queue
    }
  }
  Output();
  // acedGetKword: a point is no answer; keywords hold for one call only.
  acedInitGet(0, H("N X"));
  Eval("(host-input '(point 1 1) '(keyword \"x\") '(text \"free\"))");
  HostString answer;
  EXPECT_EQ(acedGetKword(H("\nK: "), answer), RTNORM);
  EXPECT_EQ(HostToUtf8(answer), "X");
  EXPECT_EQ(Output(), "\nK: \nInvalid option keyword.\nK: ");
  EXPECT_EQ(acedGetKword(H(""), answer), RTNORM);
  EXPECT_EQ(HostToUtf8(answer), "free");
}

TEST_F(Picking, EntSelTakesTheLastEntityUnderThePickBox) {
  AdsName first = Line({0, 0, 0}, {100, 0, 0});
  AdsName second = Line({50, -50, 0}, {50, 50, 0});
  AdsName circle = Circle({200, 0, 0}, 20);
  AdsName e;
  double p[3];
  Eval("(host-input '(point 52 0.5) '(point 10 2.9) '(point 10 3.1) '(point 200 0) '(point 220 2))");
  EXPECT_EQ(acedEntSel(H(""), e, p), RTNORM);
  EXPECT_EQ(e, second);  // both lines meet the square: the later one
  EXPECT_EQ((P{p[0], p[1], p[2]}), (P{52, 0.5, 0}));
  EXPECT_EQ(acedEntSel(H(""), e, p), RTNORM);
  EXPECT_EQ(e, first);
  EXPECT_EQ(acedEntSel(H(""), e, p), RTERROR);
  EXPECT_EQ(Errno(), 7);
  EXPECT_EQ(acedEntSel(H(""), e, p), RTERROR);  // the centre of a circle is not on it
  EXPECT_EQ(acedEntSel(H(""), e, p), RTNORM);
  EXPECT_EQ(e, circle);
  Eval("(host-input '(enter))");
  EXPECT_EQ(acedEntSel(H(""), e, p), RTERROR);
  EXPECT_EQ(Errno(), 52);
  EXPECT_EQ(acedEntSel(H(""), e, p), RTCAN);
  EXPECT_EQ(Output().substr(0, 16), "\nSelect object: ");
  // A larger PICKBOX reaches further.
  Eval("(setvar \"PICKBOX\" 5) (host-input '(point 10 3.1))");
  EXPECT_EQ(acedEntSel(H(""), e, p), RTNORM);
  EXPECT_EQ(e, first);
}

TEST_F(Picking, CrossingTestsTheDrawnGeometryOnTheScreen) {
  using V = std::vector<AdsName>;
  AdsName circle = Circle({0, 0, 0}, 10);
  AdsName arc = Arc({100, 0, 0}, 10, 0, M_PI / 2);  // the first quadrant only
  AdsName poly = Make({{0, H("LWPOLYLINE")}, {90, 3}, {70, 1}, {10, P{200, 0, 0}}, {10, P{220, 0, 0}},
                       {10, P{210, 20, 0}}});
  AdsName point = Make({{0, H("POINT")}, {10, P{300, 0, 0}}});
  AdsName text = Make({{0, H("TEXT")}, {10, P{400, 0, 0}}, {40, 2.5}, {1, H("abc")}});
  EXPECT_EQ(Crossing({-2, -2, 0}, {2, 2, 0}), V{});             // inside the circle, off its line
  EXPECT_EQ(Crossing({8, -1, 0}, {12, 1, 0}), V{circle});
  EXPECT_EQ(Crossing({88, -2, 0}, {92, 2, 0}), V{});            // where the arc is not drawn
  EXPECT_EQ(Crossing({100, 8, 0}, {102, 12, 0}), V{arc});
  EXPECT_EQ(Crossing({207, 5, 0}, {213, 8, 0}), V{});           // inside the closed polyline
  EXPECT_EQ(Crossing({204, 5, 0}, {206, 9, 0}), V{poly});       // its closing segment
  EXPECT_EQ(Crossing({299, -1, 0}, {301, 1, 0}), V{point});
  EXPECT_EQ(Crossing({399, -1, 0}, {401, 1, 0}), V{text});
  // A view turned by 90 degrees: the same UCS corners span another part of the drawing.
  AdsName line = Line({500, 0, 0}, {500, 100, 0});
  EXPECT_EQ(Crossing({450, 40, 0}, {550, 60, 0}), V{line});
  const double target[3] = {0, 0, 0}, up[3] = {0, 0, 1};
  HostSetView(target, up, M_PI / 4);
  EXPECT_EQ(Crossing({450, 40, 0}, {550, 60, 0}), V{line});  // still crossed, its box on the screen is another
  EXPECT_EQ(Crossing({503, 40, 0}, {513, 60, 0}), V{line});  // the screen box reaches back over the line
}

// n words "abcd" with a blank between each two.
std::string Words(int n) {
  std::string words = "abcd";
  for (int i = 1; i < n; ++i) words += " abcd";
  return words;
}

// A text is hit wherever the pick box meets its box: its height, width factor
// (its own, else its style's), rotation and alignment place it; an MTEXT's box is
// its lines at its attachment point. Each point inside lies away from the
// insertion point.
TEST_F(Picking, TextsAreHitInsideTheirBox) {
  const std::string styles = "0\nTABLE\n2\nSTYLE\n0\nSTYLE\n2\nNARROW\n70\n0\n40\n0\n41\n0.5\n3\ntxt\n0\nENDTAB\n";
  struct Case {
    std::string entity;
    P inside, outside;
  };
  const Case cases[] = {
      {"0\nTEXT\n10\n205\n20\n146\n40\n5\n1\nABCDEFGH\n", {244, 150.5, 0}, {246, 148, 0}},
      {"0\nTEXT\n10\n0\n20\n100\n40\n2\n50\n90\n1\nABCD\n", {-1.5, 107.5, 0}, {0.5, 104, 0}},  // turned
      {"0\nTEXT\n10\n0\n20\n200\n40\n2\n41\n0.5\n1\nABCD\n", {3.8, 201, 0}, {4.3, 201, 0}},
      {"0\nTEXT\n7\nNARROW\n10\n0\n20\n250\n40\n2\n1\nABCD\n", {3.8, 251, 0}, {4.3, 251, 0}},  // the style's factor
      {"0\nTEXT\n10\n0\n20\n300\n11\n100\n21\n300\n40\n2\n72\n2\n1\nABCD\n", {92.5, 301, 0}, {100.5, 301, 0}},
      {"0\nTEXT\n10\n0\n20\n400\n11\n100\n21\n400\n40\n2\n72\n4\n1\nAB\n", {98.3, 399.3, 0}, {100, 401.4, 0}},
      {"0\nTEXT\n10\n0\n20\n500\n11\n100\n21\n500\n40\n2\n72\n1\n73\n3\n1\nAB\n", {101.7, 498.3, 0}, {100, 500.4, 0}},
      {"0\nTEXT\n10\n0\n20\n600\n11\n10\n21\n600\n40\n2\n72\n3\n1\nAB\n", {9.7, 601, 0}, {10.4, 601, 0}},  // aligned
      {"0\nMTEXT\n10\n0\n20\n700\n40\n2\n71\n1\n1\nABC\\PDEFGHI\n", {11.7, 695, 0}, {1, 694.3, 0}},        // two lines
      {"0\nMTEXT\n10\n100\n20\n800\n40\n2\n41\n20\n50\n1.5707963267948966\n71\n5\n1\nA\n",
       {100.7, 809.7, 0},
       {101.4, 800, 0}},
      {"0\nMTEXT\n10\n100\n20\n900\n11\n0\n21\n1\n31\n0\n40\n2\n71\n7\n1\nABCD\n", {98.3, 907.7, 0}, {100.4, 904, 0}},
      // 20 words of 4 characters 2 wide in a width of 40: five lines of four words,
      // 3 1/3 apart; the third line, and nothing under the fifth.
      {"0\nMTEXT\n10\n0\n20\n1000\n40\n2\n41\n40\n71\n1\n1\n" + Words(20) + "\n", {10, 990, 0}, {10, 984.3, 0}},
      // A word wider than the width (10) keeps a line of its own and runs past it.
      {"0\nMTEXT\n10\n0\n20\n1400\n40\n2\n41\n10\n71\n1\n1\nab abcdefghij\n", {19.5, 1395.5, 0}, {20.5, 1395.5, 0}},
      // The height the file gives.
      {"0\nMTEXT\n10\n100\n20\n1000\n40\n2\n41\n40\n43\n30\n71\n1\n1\nshort\n", {101, 970.5, 0}, {101, 969.5, 0}},
      // Backwards: left of its insertion point; upside down: below it.
      {"0\nTEXT\n10\n0\n20\n1100\n40\n2\n71\n2\n1\nABCD\n", {-4, 1101, 0}, {4, 1101, 0}},
      {"0\nTEXT\n10\n0\n20\n1200\n40\n2\n71\n4\n1\nABCD\n", {4, 1198.8, 0}, {4, 1201, 0}},
      // Formatting codes take no room: four characters, 8 wide.
      {"0\nMTEXT\n10\n0\n20\n1500\n40\n2\n71\n1\n1\n{\\fArial|b0|i0|c0|p34;\\C1;AB\\LCD\\l}\n", {7.5, 1499, 0},
       {9, 1499, 0}},
      // A stack as wide as its wider part, escaped characters one each: 8 characters.
      {"0\nMTEXT\n10\n0\n20\n1600\n40\n2\n71\n1\n1\nA\\S1/234;B\\\\\\{\\}\n", {15.5, 1599, 0}, {16.5, 1599, 0}},
      // A line feed, "^J" in the file, breaks the line.
      {"0\nMTEXT\n10\n0\n20\n1700\n40\n2\n71\n1\n1\nabcd^Jefgh\n", {1, 1695.5, 0}, {9, 1699, 0}},
      // Blanks at a break take no room and make no line: two lines in a width of 8.
      {"0\nMTEXT\n10\n0\n20\n1800\n40\n2\n41\n8\n71\n1\n1\nabcd      efgh\n", {1, 1795.5, 0}, {1, 1793, 0}},
      // A blank that does not break: "ab cd" runs past the width of 8 to 10.
      {"0\nMTEXT\n10\n0\n20\n1900\n40\n2\n41\n8\n71\n1\n1\nab\\~cd ef\n", {9.5, 1899, 0}, {11, 1899, 0}},
      // An embedded object's direction (its 11 after 101) is not the text's.
      {"0\nMTEXT\n10\n0\n20\n1300\n40\n2\n71\n1\n1\nABCD\n101\nEmbedded Object\n70\n1\n10\n0\n20\n1\n30\n0\n"
       "11\n0\n21\n1\n31\n0\n40\n50\n41\n0\n",
       {6, 1299, 0},
       {1, 1305, 0}},
  };
  std::string entities;
  for (const Case& c : cases) entities += c.entity;
  ASSERT_EQ(Eval("(host-open-drawing \"" + WriteDrawing(folder_, "texts.dxf", styles, "", entities) + "\")"), "T");
  Eval("(setvar \"VIEWSIZE\" 6.0)");  // a pick box of 0.03 each way
  AdsName text;
  for (const Case& c : cases) {
    ASSERT_EQ(acdbEntNext(&c == cases ? nullptr : &text, text), RTNORM);
    const P a{c.inside[0] - 0.1, c.inside[1] - 0.1, 0}, b{c.inside[0] + 0.1, c.inside[1] + 0.1, 0};
    EXPECT_EQ(Crossing(a, b), std::vector<AdsName>{text}) << c.entity;
    EXPECT_TRUE(
        Crossing({c.outside[0] - 0.1, c.outside[1] - 0.1, 0}, {c.outside[0] + 0.1, c.outside[1] + 0.1, 0}).empty())
        << c.entity;
    Eval("(host-input '(point " + std::to_string(c.inside[0]) + " " + std::to_string(c.inside[1]) + "))");
    AdsName picked;
    double at[3];
    EXPECT_EQ(acedEntSel(H(""), picked, at), RTNORM) << c.entity;
    EXPECT_EQ(picked, text) << c.entity;
  }
  // A window holds a text only where it holds the whole box: "ABCDEFGH", 5 high at
  // (205,146), reaches x 245 and y 151.
  ASSERT_EQ(acdbEntNext(nullptr, text), RTNORM);
  const auto window = [](P a, P b) {
    AdsName set;
    return acedSSGet(H("W"), a.data(), b.data(), nullptr, set) == RTNORM ? TakeMembers(set) : std::vector<AdsName>{};
  };
  EXPECT_EQ(window({204, 145, 0}, {246, 152, 0}), std::vector<AdsName>{text});
  EXPECT_TRUE(window({204, 145, 0}, {240, 152, 0}).empty());
  EXPECT_TRUE(window({204, 145, 0}, {246, 150, 0}).empty());
  // An attribute of a reference, hanging from its second point by its own vertical justification.
  const std::string reference =
      "0\nINSERT\n2\nE\n66\n1\n10\n0\n20\n0\n"
      "0\nATTRIB\n10\n0\n20\n0\n11\n300\n21\n0\n40\n2\n72\n2\n74\n3\n1\nVALUE\n2\nTAG\n"
      "0\nSEQEND\n";
  const std::string block = "0\nBLOCK\n2\nE\n70\n0\n10\n0\n20\n0\n0\nENDBLK\n";
  ASSERT_EQ(Eval("(host-open-drawing \"" + WriteDrawing(folder_, "attribute.dxf", "", block, reference) + "\")"), "T");
  Eval("(setvar \"VIEWSIZE\" 6.0)");
  AdsName insert, attribute;
  ASSERT_EQ(acdbEntNext(nullptr, insert), RTNORM);
  ASSERT_EQ(acdbEntNext(&insert, attribute), RTNORM);
  const double under[3] = {291, -1.7, 0}, beside[3] = {300.5, -1, 0};
  ResBuf* containers = nullptr;
  AdsName picked;
  EXPECT_EQ(acedNEntSelP(under, picked, &containers), RTNORM);
  EXPECT_EQ(picked, attribute);
  EXPECT_EQ(containers, nullptr);
  EXPECT_EQ(acedNEntSelP(beside, picked, &containers), RTERROR);
}

// A note as the host's editor writes it, its codes taking no room, and a
// paragraph of Chinese 40 wide broken between any two characters, 16 to a line:
// each hit where it is drawn (the paragraph on its third line) and missed past its
// width, though in the 8-bit builds each character is two bytes.
TEST_F(Picking, NotesAreMeasuredByTheCharactersDrawn) {
  std::string paragraph;
  for (int i = 0; i < 35; ++i) paragraph += i % 2 ? "筑" : "建";
  struct Case {
    AdsName text;
    P hit, missed;
  };
  const Case cases[] = {
      {Make({{0, H("MTEXT")}, {10, P{0, 0, 0}}, {40, 2.5}, {1, H("{\\fSimSun|b0|i0|c134|p2;说明}")}}), {4, -1, 0},
       {10, -1, 0}},
      {Make({{0, H("MTEXT")}, {10, P{0, 100, 0}}, {40, 2.5}, {41, 40.0}, {1, H(paragraph.c_str())}}), {5, 90.5, 0},
       {60, 99, 0}},
  };
  Eval("(setvar \"VIEWSIZE\" 6.0)");  // a pick box of 0.03 each way
  for (const Case& c : cases) {
    EXPECT_EQ(Crossing({c.hit[0] - 0.1, c.hit[1] - 0.1, 0}, {c.hit[0] + 0.1, c.hit[1] + 0.1, 0}),
              std::vector<AdsName>{c.text});
    EXPECT_TRUE(
        Crossing({c.missed[0] - 0.1, c.missed[1] - 0.1, 0}, {c.missed[0] + 0.1, c.missed[1] + 0.1, 0}).empty());
    Eval("(host-input '(point " + std::to_string(c.hit[0]) + " " + std::to_string(c.hit[1]) + "))");
    AdsName picked;
    double at[3];
    EXPECT_EQ(acedEntSel(H(""), picked, at), RTNORM);
    EXPECT_EQ(picked, c.text);
  }
}

// Block A holds references of itself and of B, B one of A: where a block is
// reached again inside itself it is drawn as empty, so picks and extents end.
TEST_F(Picking, ABlockThatReachesItselfIsDrawnOnce) {
  std::string blocks =
      "0\nBLOCK\n2\nA\n70\n0\n10\n0\n20\n0\n0\nLINE\n10\n0\n20\n0\n11\n10\n21\n0\n"
      "0\nINSERT\n2\nB\n10\n0\n20\n0\n";
  for (int i = 1; i <= 4; ++i) blocks += "0\nINSERT\n2\nA\n10\n0\n20\n" + std::to_string(5 * i) + "\n";
  blocks +=
      "0\nENDBLK\n0\nBLOCK\n2\nB\n70\n0\n10\n0\n20\n0\n0\nLINE\n10\n0\n20\n-3\n11\n10\n21\n-3\n"
      "0\nINSERT\n2\nA\n10\n0\n20\n-10\n0\nENDBLK\n"
      "0\nBLOCK\n2\nS\n70\n0\n10\n0\n20\n0\n0\nSOLID\n10\n0\n20\n0\n11\n4\n21\n0\n12\n0\n22\n3\n0\nENDBLK\n";
  const std::string path = WriteDrawing(folder_, "ring.dxf", "", blocks,
                                        "0\nINSERT\n2\nA\n10\n100\n20\n100\n0\nINSERT\n2\nS\n10\n200\n20\n100\n");
  ASSERT_EQ(Eval("(host-open-drawing \"" + path + "\")"), "T");
  Eval("(setvar \"VIEWSIZE\" 6.0)");  // a pick box of 0.03 each way
  AdsName insert;
  ASSERT_EQ(acdbEntNext(nullptr, insert), RTNORM);
  struct Case {
    P at;
    const char* type;  // nullptr: nothing is picked
    int containers;
  } cases[] = {
      {{105, 100, 0}, "LINE", 1},   // A's line
      {{105, 97, 0}, "LINE", 2},    // B's line inside A
      {{105, 105, 0}, nullptr, 0},  // A inside A
      {{105, 90, 0}, nullptr, 0},   // A inside B inside A
      {{202, 100, 0}, "SOLID", 1},  // on an edge of the solid
      {{201, 101, 0}, nullptr, 0},  // inside it: a solid is hit by its edges
  };
  for (const Case& c : cases) {
    AdsName picked;
    ResBuf* containers = nullptr;
    const int status = acedNEntSelP(c.at.data(), picked, &containers);
    EXPECT_EQ(status, c.type ? RTNORM : RTERROR) << c.at[1];
    int count = 0;
    for (const ResBuf* at = containers; at; at = at->next) ++count;
    EXPECT_EQ(count, c.containers) << c.at[1];
    acutRelRb(containers);
    if (status != RTNORM) continue;
    ResBuf* data = acdbEntGet(picked);
    EXPECT_EQ(HostToUtf8(Find(data, 0)->value.string), c.type);
    acutRelRb(data);
  }
  AcDbExtents placed;
  ASSERT_EQ(acdbGetGeomExtents(insert, placed), RTNORM);
  EXPECT_EQ((P{placed.minPoint[0], placed.minPoint[1], placed.maxPoint[0]}), (P{100, 97, 110}));
  Eval("(command \"ZOOM\" \"E\")");
  EXPECT_EQ(Eval("(list (getvar \"EXTMIN\") (getvar \"EXTMAX\"))"), "((100.0 97.0 0.0) (204.0 103.0 0.0))");
}

// A block reference is hit wherever its block is drawn as the reference places
// it, a DIMENSION's block where it is defined, blocks in blocks included with
// their attributes; its insertion point alone is no hit.
TEST_F(Picking, BlockReferencesAreHitWhereTheirBlockIsDrawn) {
  const std::string styles = "0\nTABLE\n2\nSTYLE\n0\nSTYLE\n2\nNARROW\n70\n0\n40\n0\n41\n0.5\n3\ntxt\n0\nENDTAB\n";
  const std::string blocks =
      "0\nBLOCK\n2\nL\n70\n0\n10\n0\n20\n0\n0\nLINE\n10\n10\n20\n0\n11\n20\n21\n0\n0\nENDBLK\n"
      // A reference of L at (0,100) with an attribute at (0,120).
      "0\nBLOCK\n2\nN\n70\n0\n10\n0\n20\n0\n0\nINSERT\n2\nL\n66\n1\n10\n0\n20\n100\n"
      "0\nATTRIB\n10\n0\n20\n120\n40\n2\n1\nAB\n2\nT\n0\nSEQEND\n0\nENDBLK\n"
      "0\nBLOCK\n2\n*D1\n70\n1\n10\n0\n20\n0\n0\nLINE\n10\n500\n20\n500\n11\n510\n21\n500\n0\nENDBLK\n"
      "0\nBLOCK\n2\nT\n70\n0\n10\n0\n20\n0\n0\nTEXT\n7\nNARROW\n10\n0\n20\n0\n40\n2\n1\nABCD\n0\nENDBLK\n";
  const std::string entities =
      "0\nINSERT\n2\nL\n10\n1000\n20\n0\n"
      "0\nINSERT\n2\nL\n10\n2000\n20\n0\n41\n2\n42\n2\n50\n90\n"  // twice as large, turned: x 2000, y 20 to 40
      "0\nDIMENSION\n2\n*D1\n10\n500\n20\n500\n"
      "0\nINSERT\n2\nN\n10\n3000\n20\n0\n"
      "0\nINSERT\n2\nT\n10\n4000\n20\n0\n";
  ASSERT_EQ(Eval("(host-open-drawing \"" + WriteDrawing(folder_, "references.dxf", styles, blocks, entities) + "\")"), "T");
  Eval("(setvar \"VIEWSIZE\" 6.0)");  // a pick box of 0.03 each way
  std::vector<AdsName> references(5);
  for (std::size_t k = 0; k < references.size(); ++k)
    ASSERT_EQ(acdbEntNext(k ? &references[k - 1] : nullptr, references[k]), RTNORM);
  struct Case {
    P at;
    int reference;       // -1: nothing there
    const char* picked;  // what the nested pick answers
    int containers;
  } cases[] = {
      {{1015, 0, 0}, 0, "LINE", 1},    {{1000, 0, 0}, -1, nullptr, 0},  {{2000, 30, 0}, 1, "LINE", 1},
      {{2015, 0, 0}, -1, nullptr, 0},  // where it would lie unturned
      {{505, 500, 0}, 2, "LINE", 1},   {{3015, 100, 0}, 3, "LINE", 2},  {{3002, 121, 0}, 3, "ATTRIB", 1},
      {{4001, 1, 0}, 4, "TEXT", 1},    {{4010, 1, 0}, -1, nullptr, 0},  // past the narrow text
  };
  const auto check = [&](const Case& c) {
    const std::vector<AdsName> crossed = Crossing({c.at[0] - 0.5, c.at[1] - 0.5, 0}, {c.at[0] + 0.5, c.at[1] + 0.5, 0});
    EXPECT_EQ(crossed, c.reference < 0 ? std::vector<AdsName>{} : std::vector<AdsName>{references[c.reference]})
        << c.at[0] << "," << c.at[1];
    AdsName picked;
    ResBuf* containers = nullptr;
    const int status = acedNEntSelP(c.at.data(), picked, &containers);
    ASSERT_EQ(status, c.picked ? RTNORM : RTERROR) << c.at[0] << "," << c.at[1];
    int count = 0;
    for (const ResBuf* at = containers; at; at = at->next) ++count;
    acutRelRb(containers);
    EXPECT_EQ(count, c.containers) << c.at[0] << "," << c.at[1];
    if (status != RTNORM) return;
    ResBuf* data = acdbEntGet(picked);
    EXPECT_EQ(HostToUtf8(Find(data, 0)->value.string), c.picked) << c.at[0] << "," << c.at[1];
    acutRelRb(data);
  };
  for (const Case& c : cases) check(c);
  AcDbExtents nested;
  ASSERT_EQ(acdbGetGeomExtents(references[3], nested), RTNORM);  // the attribute inside counts
  EXPECT_EQ((P{nested.minPoint[0], nested.minPoint[1], nested.maxPoint[1]}), (P{3000, 100, 122}));

  // Edits of a block's entity and of a text style reach picks and extents at once.
  AdsName line;
  ResBuf* containers = nullptr;
  ASSERT_EQ(acedNEntSelP(cases[0].at.data(), line, &containers), RTNORM);
  acutRelRb(containers);
  ResBuf* data = acdbEntGet(line);
  for (ResBuf* item = data; item; item = item->next)
    if (item->type == 10 || item->type == 11) item->value.point[0] += 20;
  EXPECT_EQ(acdbEntMod(data), RTNORM);
  acutRelRb(data);
  check({{1015, 0, 0}, -1, nullptr, 0});
  check({{1035, 0, 0}, 0, "LINE", 1});
  AcDbExtents moved;
  ASSERT_EQ(acdbGetGeomExtents(references[0], moved), RTNORM);
  EXPECT_EQ((P{moved.minPoint[0], moved.maxPoint[0], 0}), (P{1030, 1040, 0}));
  Eval("(command \"STYLE\" \"NARROW\" \"txt\" 0 2 0 \"N\" \"N\" \"N\")");
  check({{4010, 1, 0}, 4, "TEXT", 1});
}

// Every kind is hit and measured by what is drawn of it, each far from the
// origin: a point on what is drawn is hit, a point inside the box of all its
// groups 10 to 18 (or, for a mirrored arc, its mirror image) is not.
TEST_F(Picking, EveryKindIsHitAndMeasuredByWhatIsDrawn) {
  const std::string blocks =
      "0\nBLOCK\n2\n*T1\n70\n1\n10\n0\n20\n0\n0\nLINE\n10\n0\n20\n0\n11\n30\n21\n0\n"
      "0\nLINE\n10\n0\n20\n-10\n11\n30\n21\n-10\n0\nENDBLK\n"
      "0\nBLOCK\n2\nFILLED\n70\n0\n10\n0\n20\n0\n"
      "0\nHATCH\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n3\n72\n0\n73\n1\n93\n4\n"
      "10\n500\n20\n500\n10\n510\n20\n500\n10\n510\n20\n510\n10\n500\n20\n510\n97\n0\n75\n0\n76\n1\n98\n0\n"
      "0\nENDBLK\n"
      "0\nBLOCK\n2\nATTRIBUTED\n70\n2\n10\n0\n20\n0\n"
      "0\nATTDEF\n10\n0\n20\n0\n40\n2\n1\nVALUE\n2\nTAG\n3\nValue?\n70\n0\n"
      "0\nATTDEF\n10\n0\n20\n10\n40\n2\n1\nCONST\n2\nFIXED\n3\n\n70\n2\n0\nENDBLK\n";
  struct Case {
    const char* what;
    std::string entity;
    P hit, miss;
    P min, max;  // the extents
  };
  const Case cases[] = {
      {"solid hatch",
       "0\nHATCH\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n3\n72\n0\n73\n1\n"
       "93\n4\n10\n30000\n20\n30000\n10\n30010\n20\n30000\n10\n30010\n20\n30010\n10\n30000\n20\n30010\n97\n0\n"
       "75\n0\n76\n1\n98\n1\n10\n30005\n20\n30005\n",
       {30005, 30005, 0}, {15000, 15000, 0}, {30000, 30000, 0}, {30010, 30010, 0}},
      // A line and a counter-clockwise arc edge: a half disc over its diameter.
      {"pattern hatch",
       "0\nHATCH\n10\n0\n20\n0\n30\n0\n2\nANSI31\n70\n0\n71\n0\n91\n1\n92\n1\n93\n2\n"
       "72\n1\n10\n40000\n20\n40000\n11\n40020\n21\n40000\n"
       "72\n2\n10\n40010\n20\n40000\n40\n10\n50\n0\n51\n180\n73\n1\n97\n0\n75\n0\n76\n1\n52\n0\n41\n1\n77\n0\n78\n0\n98\n0\n",
       {40010, 40010, 0}, {20000, 20000, 0}, {40000, 40000, 0}, {40020, 40010, 0}},
      // A clockwise arc edge keeps its angles measured clockwise: 180 to 360
      // clockwise is the upper half; an elliptical edge of the same kind closes it.
      {"clockwise edges",
       "0\nHATCH\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n0\n71\n0\n91\n1\n92\n1\n93\n2\n"
       "72\n2\n10\n50010\n20\n50000\n40\n10\n50\n180\n51\n360\n73\n0\n"
       "72\n3\n10\n50010\n20\n50000\n11\n10\n21\n0\n40\n0.5\n50\n180\n51\n360\n73\n1\n97\n0\n75\n0\n76\n1\n98\n0\n",
       {50010, 50010, 0}, {50010, 50008, 0}, {50000, 49995, 0}, {50020, 50010, 0}},
      {"ellipse", "0\nELLIPSE\n10\n60000\n20\n60000\n11\n20\n21\n0\n40\n0.5\n41\n0\n42\n6.283185307179586\n",
       {60000, 60010, 0}, {60005, 60002, 0}, {59980, 59990, 0}, {60020, 60010, 0}},
      {"elliptical arc", "0\nELLIPSE\n10\n70000\n20\n70000\n11\n0\n21\n20\n40\n0.5\n41\n-1.5707963267948966\n42\n1.5707963267948966\n",
       {70000, 70020, 0}, {70000, 69980, 0}, {69990, 70000, 0}, {70010, 70020, 0}},
      // In the plane x = 210000, seen edge on: a segment.
      {"ellipse edge on", "0\nELLIPSE\n10\n210000\n20\n0\n11\n0\n21\n10\n210\n1\n220\n0\n230\n0\n40\n0.5\n",
       {210000, 5, 0}, {105000, 5, 0}, {210000, -10, 0}, {210000, 10, 0}},
      // Its own system mirrors x: the centre lies at (-80000,0), the arc from 90 to 180 degrees.
      {"mirrored arc", "0\nARC\n10\n80000\n20\n0\n40\n10\n210\n0\n220\n0\n230\n-1\n50\n0\n51\n90\n",
       {-80007.0711, 7.0711, 0}, {-79992.9289, 7.0711, 0}, {-80010, 0, 0}, {-80000, 10, 0}},
      {"mirrored polyline", "0\nLWPOLYLINE\n90\n2\n70\n0\n10\n100000\n20\n0\n42\n1\n10\n100010\n20\n0\n210\n0\n220\n0\n230\n-1\n",
       {-100005, -5, 0}, {-100005, 5, 0}, {-100010, -5, 0}, {-100000, 0, 0}},
      {"spline",
       "0\nSPLINE\n70\n8\n71\n2\n72\n6\n73\n3\n74\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n"
       "10\n110000\n20\n0\n10\n110010\n20\n20\n10\n110020\n20\n0\n",
       {110010, 10, 0}, {110010, 19, 0}, {110000, 0, 0}, {110020, 10, 0}},
      {"solid", "0\nSOLID\n10\n120000\n20\n0\n11\n120010\n21\n0\n12\n120000\n22\n10\n13\n120010\n23\n10\n",
       {120005, 0, 0}, {120005, 5, 0}, {120000, 0, 0}, {120010, 10, 0}},
      {"trace", "0\nTRACE\n10\n125000\n20\n0\n11\n125010\n21\n0\n12\n125000\n22\n10\n13\n125010\n23\n10\n",
       {125010, 5, 0}, {125005, 5, 0}, {125000, 0, 0}, {125010, 10, 0}},
      // The edge from the second corner is hidden.
      {"face", "0\n3DFACE\n10\n130000\n20\n0\n11\n130010\n21\n0\n12\n130010\n22\n10\n13\n130000\n23\n10\n70\n2\n",
       {130005, 0, 0}, {130010, 5, 0}, {130000, 0, 0}, {130010, 10, 0}},
      {"image", "0\nIMAGE\n10\n140000\n20\n0\n11\n0.1\n21\n0\n12\n0\n22\n0.1\n13\n100\n23\n50\n",
       {140010, 2.5, 0}, {70000, 25, 0}, {140000, 0, 0}, {140010, 5, 0}},
      {"wipeout", "0\nWIPEOUT\n10\n150000\n20\n0\n11\n0.1\n21\n0\n12\n0\n22\n0.1\n13\n100\n23\n50\n",
       {150005, 5, 0}, {75000, 25, 0}, {150000, 0, 0}, {150010, 5, 0}},
      {"leader", "0\nLEADER\n76\n3\n10\n160000\n20\n0\n10\n160010\n20\n10\n10\n160020\n20\n10\n",
       {160005, 5, 0}, {160015, 5, 0}, {160000, 0, 0}, {160020, 10, 0}},
      // Its block turned to its direction: (x, y) of the block lies at (170000 - y, x).
      {"table", "0\nACAD_TABLE\n2\n*T1\n10\n170000\n20\n0\n11\n0\n21\n1\n41\n5\n42\n5\n",
       {170000, 15, 0}, {170015, 0, 0}, {170000, 0, 0}, {170010, 30, 0}},
      // A direction of no finite length: along its own system's x.
      {"table of no direction", "0\nACAD_TABLE\n2\n*T1\n10\n175000\n20\n0\n11\ninf\n21\n0\n41\n5\n42\n5\n",
       {175015, 0, 0}, {175000, 25, 0}, {175000, -10, 0}, {175030, 0, 0}},
      {"block of a hatch", "0\nINSERT\n2\nFILLED\n10\n180000\n20\n0\n",
       {180505, 505, 0}, {180250, 250, 0}, {180500, 500, 0}, {180510, 510, 0}},
      // Its tag, three characters 2 wide, not its value.
      {"attribute definition", "0\nATTDEF\n10\n190000\n20\n0\n40\n2\n1\nLONGVALUE\n2\nTAG\n3\nValue?\n70\n0\n",
       {190005, 1, 0}, {190010, 1, 0}, {190000, 0, 0}, {190006, 2, 0}},
      // Of the block's definitions only the constant one is drawn, by its value.
      {"constant attribute", "0\nINSERT\n2\nATTRIBUTED\n10\n200000\n20\n0\n",
       {200009, 11, 0}, {200003, 1, 0}, {200000, 10, 0}, {200010, 12, 0}},
  };
  std::string entities;
  for (const Case& c : cases) entities += c.entity;
  entities += "0\n3DSOLID\n100\nAcDbModelerGeometry\n70\n1\n1\nbody data\n";
  ASSERT_EQ(Eval("(host-open-drawing \"" + WriteDrawing(folder_, "kinds.dxf", "", blocks, entities) + "\")"), "T");
  Eval("(setvar \"VIEWSIZE\" 6.0)");  // a pick box of 0.03 each way
  const auto near = [&](P at) { return Crossing({at[0] - 0.1, at[1] - 0.1, 0}, {at[0] + 0.1, at[1] + 0.1, 0}); };
  AdsName entity;
  for (const Case& c : cases) {
    ASSERT_EQ(acdbEntNext(&c == cases ? nullptr : &entity, entity), RTNORM);
    EXPECT_EQ(near(c.hit), std::vector<AdsName>{entity}) << c.what;
    EXPECT_EQ(near(c.miss), std::vector<AdsName>{}) << c.what;
    Eval("(host-input '(point " + std::to_string(c.hit[0]) + " " + std::to_string(c.hit[1]) + "))");
    AdsName picked;
    double at[3];
    EXPECT_EQ(acedEntSel(H(""), picked, at), RTNORM) << c.what;
    EXPECT_EQ(picked, entity) << c.what;
    AcDbExtents box;
    ASSERT_EQ(acdbGetGeomExtents(entity, box), RTNORM) << c.what;
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(box.minPoint[k], c.min[k], 1e-6) << c.what << " " << k;
      EXPECT_NEAR(box.maxPoint[k], c.max[k], 1e-6) << c.what << " " << k;
    }
    // A window just round the extents holds the entity; one a little short of them does not.
    const auto window = [](P a, P b) {
      AdsName set;
      return acedSSGet(H("W"), a.data(), b.data(), nullptr, set) == RTNORM ? TakeMembers(set) : std::vector<AdsName>{};
    };
    EXPECT_EQ(window({c.min[0] - 0.1, c.min[1] - 0.1, 0}, {c.max[0] + 0.1, c.max[1] + 0.1, 0}),
              std::vector<AdsName>{entity})
        << c.what;
    EXPECT_EQ(window({c.min[0] - 0.1, c.min[1] + 0.1, 0}, {c.max[0] + 0.1, c.max[1] + 0.1, 0}), std::vector<AdsName>{})
        << c.what;
  }
  // An ACIS body: nothing the stand-in can draw, so no pick and no extents.
  ASSERT_EQ(acdbEntNext(&entity, entity), RTNORM);
  AcDbExtents none;
  EXPECT_EQ(acdbGetGeomExtents(entity, none), RTERROR);
  Eval("(command \"ZOOM\" \"E\")");
  EXPECT_EQ(Eval("(list (getvar \"EXTMIN\") (getvar \"EXTMAX\"))"), "((-100010.0 -10.0 -5.0) (210000.0 70020.0 5.0))");
}

TEST_F(Picking, ImpliedSelectionKeepsHowItWasMade) {
  AdsName line = Line({0, 0, 0}, {10, 0, 0});
  AdsName other = Line({0, 5, 0}, {10, 5, 0});
  Eval("(setq a (entnext) b (entnext a))");
  EXPECT_EQ(Eval("(host-pick-first a '(3 0) b)"), "T");
  AdsName set;
  ASSERT_EQ(acedSSGet(H("I"), nullptr, nullptr, nullptr, set), RTNORM);
  ResBuf* info = nullptr;
  ASSERT_EQ(acedSSNameX(&info, set, 0), RTNORM);
  EXPECT_EQ(info->value.integer, 1);
  EXPECT_EQ(info->next->value.name, line);
  const ResBuf* at = info;
  while (at && at->type != RT3DPOINT) at = at->next;
  ASSERT_NE(at, nullptr);
  EXPECT_EQ((P{at->value.point[0], at->value.point[1], at->value.point[2]}), (P{3, 0, 0}));
  acutRelRb(info);
  ASSERT_EQ(acedSSNameX(&info, set, 1), RTNORM);
  EXPECT_EQ(info->value.integer, 0);
  EXPECT_EQ(info->next->value.name, other);
  acutRelRb(info);
  acedSSFree(set);
  EXPECT_EQ(Eval("(host-pick-first 3)"), "nil");
}

TEST_F(Picking, ObjectSnapsTakeTheNearestHitInTheAperture) {
  Line({0, 0, 0}, {100, 0, 0});
  Line({50, -50, 0}, {50, 50, 0});
  Circle({200, 0, 0}, 20);
  Arc({300, 0, 0}, 20, 0, M_PI / 2);
  Make({{0, H("POINT")}, {10, P{400, 0, 0}}});
  Make({{0, H("TEXT")}, {10, P{500, 0, 0}}, {40, 2.5}, {1, H("abc")}});
  Eval("(entmake '((0 . \"HATCH\") (10 0.0 0.0 0.0) (2 . \"SOLID\") (70 . 1) (71 . 0) (91 . 1) (92 . 2)"
       " (72 . 0) (73 . 1) (93 . 4) (10 600.0 0.0) (10 700.0 0.0) (10 700.0 100.0) (10 600.0 100.0)"
       " (97 . 0) (75 . 0) (76 . 1) (98 . 0)))");
  Eval("(setvar \"LASTPOINT\" '(30.0 20.0 0.0))");
  struct Case {
    P at;
    const char* modes;
    const char* expected;
  } cases[] = {
      {{3, 2, 0}, "endp", "0,0"},        {{3, 2, 0}, "endp,nea", "3,0"},   {{45, 5, 0}, "int", "50,0"},
      {{45, 5, 0}, "mid", "50,0"},       {{45, 5, 0}, "endp", "none"},     {{30, 3, 0}, "per", "30,0"},
      {{245, 3, 0}, "cen", "none"},      {{215, 5, 0}, "cen", "200,0"},    {{218, 2, 0}, "qua", "220,0"},
      {{319, 4, 0}, "endp", "320,0"},    {{310, 18, 0}, "mid", "314.142136,14.142136"},
      {{281, 2, 0}, "nea", "none"},      // the arc is not drawn there
      {{401, 1, 0}, "nod", "400,0"},     {{501, 1, 0}, "ins", "500,0"},     {{501, 1, 0}, "endp", "none"},
      {{3, 2, 0}, "qui", "none"},        {{3, 2, 0}, "bogus", "none"},
      {{601, 1, 0}, "endp,nea", "none"},  // a fill offers no snap point
  };
  for (const Case& c : cases) EXPECT_EQ(Snap(c.at, c.modes), c.expected) << c.modes << " " << c.at[0];
  // Tangent from the last point: the circle's tangent point nearer the pick.
  Eval("(setvar \"LASTPOINT\" '(200.0 -40.0 0.0))");
  EXPECT_EQ(Snap({218, -12, 0}, "tan"), "217.320508,-10");
  // The aperture follows APERTURE.
  Eval("(setvar \"APERTURE\" 2)");
  EXPECT_EQ(Snap({5, 3, 0}, "endp"), "none");
}

TEST_F(Picking, ExtentsOfEntitiesAndBlocks) {
  struct Case {
    AdsName entity;
    P min, max;
  };
  std::vector<Case> cases = {
      {Line({1, 2, 3}, {-4, 5, 0}), {-4, 2, 0}, {1, 5, 3}},
      {Arc({0, 0, 0}, 10, 0, M_PI), {-10, 0, 0}, {10, 10, 0}},
      {Circle({5, 5, 0}, 2), {3, 3, 0}, {7, 7, 0}},
      // A half circle bulging below the segment from (0,0) to (10,0).
      {Make({{0, H("LWPOLYLINE")}, {90, 2}, {70, 0}, {10, P{0, 0, 0}}, {42, 1.0}, {10, P{10, 0, 0}}}),
       {0, -5, 0},
       {10, 0, 0}},
  };
  for (const Case& c : cases) {
    AcDbExtents e;
    ASSERT_EQ(acdbGetGeomExtents(c.entity, e), RTNORM);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(e.minPoint[k], c.min[k], 1e-9) << k;
      EXPECT_NEAR(e.maxPoint[k], c.max[k], 1e-9) << k;
    }
  }
  AdsName text = Make({{0, H("TEXT")}, {10, P{0, 0, 0}}, {40, 2.5}, {1, H("abc")}});
  AcDbExtents box;
  ASSERT_EQ(acdbGetGeomExtents(text, box), RTNORM);  // its box: three characters of 2.5
  EXPECT_EQ((P{box.maxPoint[0], box.maxPoint[1], box.maxPoint[2]}), (P{7.5, 2.5, 0}));
  // A block of a diagonal with its base at (1,1), inserted at (100,0) twice as large and turned by 90 degrees.
  const std::string path = folder_ + "/blocks.dxf";
  std::ofstream(path) << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nSQ\n70\n0\n10\n1\n20\n1\n30\n0\n"
                         "0\nLINE\n8\n0\n10\n1\n20\n1\n30\n0\n11\n2\n21\n2\n31\n0\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
                         "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nSQ\n10\n100\n20\n0\n30\n0\n"
                         "41\n2\n42\n2\n50\n90\n0\nLINE\n8\n0\n10\n0\n20\n-5\n30\n0\n11\n1\n21\n0\n31\n0\n"
                         "0\nENDSEC\n0\nEOF\n";
  ASSERT_EQ(Eval("(host-open-drawing \"" + path + "\")"), "T");
  AdsName insert;
  ASSERT_EQ(acdbEntNext(nullptr, insert), RTNORM);
  AcDbExtents placed;
  ASSERT_EQ(acdbGetGeomExtents(insert, placed), RTNORM);
  EXPECT_NEAR(placed.minPoint[0], 98, 1e-9);
  EXPECT_NEAR(placed.maxPoint[0], 100, 1e-9);
  EXPECT_NEAR(placed.minPoint[1], 0, 1e-9);
  EXPECT_NEAR(placed.maxPoint[1], 2, 1e-9);
  AcDbExtents block;
  EXPECT_EQ(block.addBlockExt(H("sq")), RTNORM);
  EXPECT_EQ((P{block.maxPoint[0], block.maxPoint[1], block.maxPoint[2]}), (P{2, 2, 0}));
  EXPECT_EQ(block.addBlockExt(H("missing")), RTERROR);
  AcDbExtents model;
  EXPECT_EQ(model.addBlockExt(H("*Model_Space")), RTNORM);
  EXPECT_NEAR(model.minPoint[1], -5, 1e-9);
  EXPECT_NEAR(model.maxPoint[0], 100, 1e-9);
}

std::string LayerRecord(const char* name, int flags, int colour) {
  return std::string("0\nLAYER\n2\n") + name + "\n70\n" + std::to_string(flags) + "\n62\n" + std::to_string(colour) +
         "\n6\nCONTINUOUS\n";
}

std::string LineOn(const char* layer, double x1, double y1, double x2, double y2) {
  char text[160];
  std::snprintf(text, sizeof text, "0\nLINE\n8\n%s\n10\n%g\n20\n%g\n11\n%g\n21\n%g\n", layer, x1, y1, x2, y2);
  return text;
}

std::string ReferenceOn(const char* layer, const char* block, double x) {
  return std::string("0\nINSERT\n8\n") + layer + "\n2\n" + block + "\n10\n" + std::to_string(x) + "\n20\n0\n";
}

// The layer OFF is off, ICE frozen. Block B holds a line on layer 0 (y 0), one on
// WALL (y 5) and one on OFF (y 8); block N a reference of B on layer 0 and a line
// (y 3) on GHOST, a layer the table lacks, which is drawn. Nothing on
// a layer that is off or frozen is met by a pick, a crossing, a window or a snap,
// nor anything of a reference on a frozen layer; an entity of a block on layer 0
// takes the layer of the reference that draws it. "X" finds everything, and the
// extents count the layer that is off. A change of a layer counts at once.
TEST_F(Picking, LayersThatAreOffOrFrozenAreNotDrawn) {
  const std::string layers = "0\nTABLE\n2\nLAYER\n" + LayerRecord("0", 0, 7) + LayerRecord("OFF", 0, -7) +
                             LayerRecord("ICE", 1, 7) + LayerRecord("WALL", 0, 7) + "0\nENDTAB\n";
  const std::string blocks = "0\nBLOCK\n2\nB\n70\n0\n10\n0\n20\n0\n" + LineOn("0", 0, 0, 10, 0) +
                             LineOn("WALL", 0, 5, 10, 5) + LineOn("OFF", 0, 8, 10, 8) +
                             "0\nENDBLK\n0\nBLOCK\n2\nN\n70\n0\n10\n0\n20\n0\n" + ReferenceOn("0", "B", 0) +
                             LineOn("GHOST", 0, 3, 10, 3) + "0\nENDBLK\n";
  const std::string entities = "0\nTEXT\n8\nOFF\n10\n0\n20\n0\n40\n2.5\n1\nabc\n" + LineOn("ICE", 100, -50, 100, 50) +
                               ReferenceOn("ICE", "B", 200) + ReferenceOn("OFF", "B", 300) +
                               ReferenceOn("WALL", "B", 400) + ReferenceOn("ICE", "N", 800) +
                               ReferenceOn("WALL", "N", 600) + LineOn("WALL", 700, 0, 710, 0);
  ASSERT_EQ(Eval("(host-open-drawing \"" + WriteDrawing(folder_, "layers.dxf", layers, blocks, entities) + "\")"), "T");
  Eval("(setvar \"VIEWSIZE\" 6.0)");  // a pick box of 0.03 each way, an aperture of 0.1
  std::vector<AdsName> main(8);
  for (std::size_t k = 0; k < main.size(); ++k) ASSERT_EQ(acdbEntNext(k ? &main[k - 1] : nullptr, main[k]), RTNORM);
  struct Case {
    P at;
    int entity;      // of main; -1: nothing is drawn there
    int containers;  // of the nested pick
  };
  const auto check = [&](const Case& c) {
    const std::string where = std::to_string(c.at[0]) + "," + std::to_string(c.at[1]);
    const std::vector<AdsName> expected = c.entity < 0 ? std::vector<AdsName>{} : std::vector<AdsName>{main[c.entity]};
    EXPECT_EQ(Crossing({c.at[0] - 0.01, c.at[1] - 0.01, 0}, {c.at[0] + 0.01, c.at[1] + 0.01, 0}), expected) << where;
    AdsName picked;
    double point[3];
    Eval("(host-input '(point " + std::to_string(c.at[0]) + " " + std::to_string(c.at[1]) + "))");
    const int status = acedEntSel(H(""), picked, point);
    EXPECT_EQ(status == RTNORM ? std::vector<AdsName>{picked} : std::vector<AdsName>{}, expected) << where;
    ResBuf* containers = nullptr;
    EXPECT_EQ(acedNEntSelP(c.at.data(), picked, &containers), c.entity < 0 ? RTERROR : RTNORM) << where;
    int count = 0;
    for (const ResBuf* at = containers; at; at = at->next) ++count;
    acutRelRb(containers);
    EXPECT_EQ(count, c.containers) << where;
    const std::string snapped = Snap({c.at[0], c.at[1] + 0.05, 0}, "nea,ins");
    EXPECT_EQ(snapped != "none", c.entity >= 0) << where << " " << snapped;
  };
  const Case cases[] = {
      {{0.02, 0.02, 0}, -1, 0},  // the text on OFF, by its insertion point
      {{100, 0, 0}, -1, 0},      // the line on ICE
      {{205, 0, 0}, -1, 0},      // layer 0 in a reference on ICE
      {{205, 5, 0}, -1, 0},      // WALL in a reference on ICE
      {{305, 0, 0}, -1, 0},      // layer 0 in a reference on OFF
      {{305, 5, 0}, 3, 1},       // WALL in a reference on OFF
      {{305, 8, 0}, -1, 0},      // OFF in a block
      {{405, 0, 0}, 4, 1},       // layer 0 in a reference on WALL
      {{405, 8, 0}, -1, 0},      // OFF in a reference on WALL
      {{805, 0, 0}, -1, 0},      // layer 0 of B on layer 0 in N on ICE
      {{605, 0, 0}, 6, 2},       // the same in N on WALL
      {{605, 3, 0}, 6, 1},       // GHOST in N on WALL
      {{705, 0, 0}, 7, 0},
  };
  for (const Case& c : cases) check(c);
  struct Window {
    P a, b;
    std::vector<AdsName> expected;
  } windows[] = {
      {{-1, -1, 0}, {9, 3, 0}, {}},            // the text on OFF
      {{99, -51, 0}, {101, 51, 0}, {}},        // the line on ICE
      {{199, -1, 0}, {211, 9, 0}, {}},         // the reference on ICE
      {{299, -1, 0}, {311, 9, 0}, {main[3]}},  // the reference on OFF: its line on WALL is drawn
      {{399, -1, 0}, {411, 9, 0}, {main[4]}},
  };
  for (const Window& w : windows) {
    AdsName set;
    std::vector<AdsName> members;
    if (acedSSGet(H("W"), w.a.data(), w.b.data(), nullptr, set) == RTNORM) members = TakeMembers(set);
    EXPECT_EQ(members, w.expected) << w.a[0];
  }
  AdsName all;
  ASSERT_EQ(acedSSGet(H("X"), nullptr, nullptr, nullptr, all), RTNORM);
  EXPECT_EQ(TakeMembers(all), main);
  ResBuf* filter = acutBuildList({{8, H("OFF,ICE")}});
  ASSERT_EQ(acedSSGet(H("X"), nullptr, nullptr, filter, all), RTNORM);
  acutRelRb(filter);
  EXPECT_EQ(TakeMembers(all), (std::vector<AdsName>{main[0], main[1], main[2], main[3], main[5]}));
  // The extents count the text and the line on OFF, not the line on ICE (y -50 to
  // 50) or the reference on ICE (x 800 to 810).
  const auto extents = [&] {
    Eval("(command \"ZOOM\" \"E\")");
    const std::string found = Eval("(list (getvar \"EXTMIN\") (getvar \"EXTMAX\"))");
    Eval("(setvar \"VIEWSIZE\" 6.0)");
    return found;
  };
  EXPECT_EQ(extents(), "((0.0 0.0 0.0) (710.0 8.0 0.0))");
  AcDbExtents box;
  EXPECT_EQ(acdbGetGeomExtents(main[0], box), RTNORM);
  EXPECT_EQ(acdbGetGeomExtents(main[1], box), RTERROR);
  EXPECT_EQ(acdbGetGeomExtents(main[2], box), RTERROR);

  // The boxes of B and N measured above hold no more once OFF is on, the missing
  // layer GHOST made frozen and WALL frozen.
  Eval("(command \"LAYER\" \"ON\" \"OFF\" \"\")");
  for (const Case& c : {Case{{0.02, 0.02, 0}, 0, 0}, Case{{305, 0, 0}, 3, 1}, Case{{405, 8, 0}, 4, 1}}) check(c);
  EXPECT_EQ(Eval("(entmake '((0 . \"LAYER\") (2 . \"GHOST\") (70 . 1)))"),
            "((0 . \"LAYER\") (2 . \"GHOST\") (70 . 1))");
  check({{605, 3, 0}, -1, 0});
  Eval("(command \"LAYER\" \"F\" \"WALL\" \"\")");
  for (const Case& c : {Case{{405, 8, 0}, -1, 0}, Case{{605, 0, 0}, -1, 0}, Case{{705, 0, 0}, -1, 0}}) check(c);
  EXPECT_EQ(extents(), "((0.0 0.0 0.0) (310.0 8.0 0.0))");
  Eval("(command \"LAYER\" \"T\" \"ICE\" \"\")");
  check({{100, 0, 0}, 1, 0});
  check({{805, 0, 0}, 5, 2});
}

// A window as block W: a frame of four lines, a pane as a circle and a swing as an
// arc. The same lines are drawn plain at x 1000, W is inserted at x 2000, and at x
// 3000 through block N, which holds it. Every snap mode reaches each of them alike,
// where it is drawn.
TEST_F(Picking, ObjectSnapsReachTheEntitiesOfBlockReferences) {
  const std::string window = LineOn("0", 0, 0, 100, 0) + LineOn("0", 100, 0, 100, 20) + LineOn("0", 100, 20, 0, 20) +
                             LineOn("0", 0, 20, 0, 0) + "0\nCIRCLE\n8\n0\n10\n50\n20\n10\n40\n5\n" +
                             "0\nARC\n8\n0\n10\n0\n20\n0\n40\n20\n50\n0\n51\n90\n";
  const std::string blocks = "0\nBLOCK\n2\nW\n70\n0\n10\n0\n20\n0\n" + window +
                             "0\nENDBLK\n0\nBLOCK\n2\nN\n70\n0\n10\n0\n20\n0\n" + ReferenceOn("0", "W", 0) +
                             "0\nENDBLK\n";
  const std::string entities = LineOn("0", 1000, 0, 1100, 0) + LineOn("0", 1100, 0, 1100, 20) +
                               LineOn("0", 1100, 20, 1000, 20) + LineOn("0", 1000, 20, 1000, 0) +
                               "0\nCIRCLE\n8\n0\n10\n1050\n20\n10\n40\n5\n" +
                               "0\nARC\n8\n0\n10\n1000\n20\n0\n40\n20\n50\n0\n51\n90\n" + ReferenceOn("0", "W", 2000) +
                               ReferenceOn("0", "N", 3000);
  ASSERT_EQ(Eval("(host-open-drawing \"" + WriteDrawing(folder_, "windows.dxf", "", blocks, entities) + "\")"), "T");
  Eval("(setvar \"VIEWSIZE\" 600.0)");  // an aperture of 10 each way
  struct Case {
    P at;
    const char* modes;
    P last;      // LASTPOINT
    P expected;  // {} with none: nothing found
    bool none;
  } cases[] = {
      {{2, 2, 0}, "endp", {}, {0, 0, 0}, false},
      {{45, 1, 0}, "mid", {}, {50, 0, 0}, false},
      {{97, 17, 0}, "int", {}, {100, 20, 0}, false},
      {{54, 11, 0}, "cen", {}, {50, 10, 0}, false},
      {{54, 11, 0}, "qua", {}, {55, 10, 0}, false},
      {{15, 15, 0}, "nea", {}, {20 * std::cos(M_PI / 4), 20 * std::sin(M_PI / 4), 0}, false},
      {{31, 17, 0}, "per", {30, 50, 0}, {30, 20, 0}, false},
      {{45, 12, 0}, "tan", {50, 30, 0}, {50 - 5 * std::sqrt(15.0) / 4, 11.25, 0}, false},
      {{60, 35, 0}, "endp,mid,int,nea", {}, {}, true},
  };
  for (double x : {1000.0, 2000.0, 3000.0})
    for (const Case& c : cases) {
      const std::string last = "'(" + std::to_string(x + c.last[0]) + " " + std::to_string(c.last[1]) + " 0.0)";
      Eval("(setvar \"LASTPOINT\" " + last + ")");
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.10g,%.10g", std::round((x + c.expected[0]) * 1e6) / 1e6,
                    std::round(c.expected[1] * 1e6) / 1e6 + 0.0);
      EXPECT_EQ(Snap({x + c.at[0], c.at[1], 0}, c.modes), c.none ? "none" : expected) << x << " " << c.modes;
    }
  // The insertion point of the reference met, however deep the entity met lies.
  EXPECT_EQ(Snap({1002, 2, 0}, "ins"), "none");
  EXPECT_EQ(Snap({2002, 2, 0}, "ins"), "2000,0");
  EXPECT_EQ(Snap({3002, 2, 0}, "ins"), "3000,0");
}

TEST_F(Picking, RedrawCallsAreRecorded) {
  AdsName line = Line({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(acedRedraw(&line, 3), RTNORM);
  EXPECT_EQ(acedRedraw(&line, 4), RTNORM);
  EXPECT_EQ(acedRedraw(nullptr, 1), RTNORM);
  EXPECT_EQ(acedRedraw(nullptr, 9), RTERROR);
  Eval("(setq e (entlast))");
  EXPECT_EQ(Eval("(equal (host-recorded \"redraw\") (list (list 3 e) (list 4 e) '(1)))"), "T");
  EXPECT_EQ(Eval("(host-recorded \"redraw\")"), "nil");
}

}  // namespace
