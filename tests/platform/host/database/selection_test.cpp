// Selection sets, filters, wildcards and coordinate conversion of the drawing database.
#include <array>
#include <cmath>

#include "platform/host/database/selection.h"
#include "platform/host/database/transforms.h"
#include "platform/host/database/wildcard.h"
#include "platform/host/host_control.h"
#include "tests/platform/host/database/drawing_host.h"

namespace {

using P = std::array<double, 3>;

// Converts a UTF-8 literal to the host string type that group values, modes and wildcard calls
// take.
HostString H(const char* utf8) { return HostFromUtf8(utf8); }

// Frees the filter chain with acutRelRb when Select returns, including the early return when
// acedSSGet fails.
struct Owned {
  ResBuf* chain;
  explicit Owned(ResBuf* c) : chain(c) {}
  ~Owned() { acutRelRb(chain); }
};

class Selection : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // Four entities in drawing order, built from (group code, value) pairs: wall and circle share
    // layer WALL, only window sets colour 62, and circle (2.0) and text (2.5) alone carry group
    // 40.
    wall = Make({{0, H("LINE")}, {8, H("WALL")}, {10, P{0, 0, 0}}, {11, P{10, 0, 0}}});
    window = Make({{0, H("LINE")}, {8, H("WIN-1")}, {62, 3}, {10, P{20, 20, 0}}, {11, P{30, 20, 0}}});
    circle = Make({{0, H("CIRCLE")}, {8, H("WALL")}, {10, P{5, 5, 0}}, {40, 2.0}});
    text = Make({{0, H("TEXT")}, {8, H("NOTE")}, {10, P{1, 1, 0}}, {40, 2.5}, {1, H("门窗")}});
  }

  // The members of an "X" selection with the filter, in drawing order.
  std::vector<AdsName> Select(std::initializer_list<RbItem> filter, const char* mode = "X",
                              const double* p1 = nullptr, const double* p2 = nullptr) {
    // An empty filter passes a null chain, so every entity is a candidate.
    Owned f(filter.size() ? acutBuildList(filter) : nullptr);
    AdsName set;
    // A failed call and an empty set both come back as an empty vector, so tests expecting nothing
    // do not tell them apart.
    if (acedSSGet(H(mode), p1, p2, f.chain, set) != RTNORM) return {};
    return TakeMembers(set);
  }

  AdsName wall, window, circle, text;
};

TEST_F(Selection, FiltersByGroupsWildcardsAndOperators) {
  using V = std::vector<AdsName>;
  EXPECT_EQ(Select({}), (V{wall, window, circle, text}));
  EXPECT_EQ(Select({{0, H("LINE")}}), (V{wall, window}));
  // Layer filters ignore case, unlike acutWcMatch below, where "wall" does not match "WALL".
  EXPECT_EQ(Select({{8, H("w*")}}), (V{wall, window, circle}));          // case does not matter
  // '#' matches one digit, so WIN-# takes WIN-1.
  EXPECT_EQ(Select({{8, H("NOTE,WIN-#")}}), (V{window, text}));           // comma list
  EXPECT_EQ(Select({{8, H("~WALL")}}), (V{window, text}));
  EXPECT_EQ(Select({{0, H("LINE")}, {8, H("WALL")}}), (V{wall}));         // groups AND-ed
  EXPECT_EQ(Select({{62, 256}}), (V{wall, circle, text}));                // absent colour is BYLAYER
  EXPECT_EQ(Select({{-4, H("<OR")}, {0, H("CIRCLE")}, {0, H("TEXT")}, {-4, H("OR>")}}), (V{circle, text}));
  EXPECT_EQ(Select({{-4, H("<NOT")}, {0, H("LINE")}, {-4, H("NOT>")}}), (V{circle, text}));
  EXPECT_EQ(Select({{-4, H("<not")}, {0, H("LINE")}, {-4, H("Not>")}}), (V{circle, text}));  // any case
  // wall is both WALL and LINE, so XOR drops it; window is LINE only and circle is WALL only.
  EXPECT_EQ(Select({{-4, H("<XOR")}, {8, H("WALL")}, {0, H("LINE")}, {-4, H("XOR>")}}), (V{window, circle}));
  // The lines lack group 40 and fail the test instead of passing it; circle's 2.0 is below 2.5.
  EXPECT_EQ(Select({{-4, H(">=")}, {40, 2.5}}), (V{text}));
  EXPECT_EQ(Select({{-4, H("<")}, {40, 2.5}}), (V{circle}));
  // One operator per coordinate: x > 4, y > 4, z any; window (20, 20) and circle (5, 5) pass,
  // while wall (0, 0) and text (1, 1) do not.
  EXPECT_EQ(Select({{-4, H(">,>,*")}, {10, P{4, 4, 0}}}), (V{window, circle}));
  EXPECT_EQ(Select({{-4, H("<AND")}, {8, H("WALL")}, {-4, H("<NOT")}, {0, H("LINE")}, {-4, H("NOT>")},
                    {-4, H("AND>")}}),
            (V{circle}));
  // Unbalanced or mismatched operators select nothing.
  EXPECT_TRUE(Select({{-4, H("<OR")}, {0, H("LINE")}}).empty());
  // The opener and the closer name different operators.
  EXPECT_TRUE(Select({{-4, H("<OR")}, {0, H("LINE")}, {-4, H("AND>")}}).empty());
  // NOT takes exactly one operand; two make the filter fail.
  EXPECT_TRUE(Select({{-4, H("<NOT")}, {0, H("LINE")}, {0, H("TEXT")}, {-4, H("NOT>")}}).empty());
}

TEST_F(Selection, WindowCrossingAndImpliedModes) {
  using V = std::vector<AdsName>;
  // The box runs from x -1 to 11 and y -1 to 8; circle spans 3..7 on both axes and lies inside,
  // while window at (20, 20) lies outside.
  const double a[3] = {-1, -1, 0}, b[3] = {11, 8, 0};
  EXPECT_EQ(Select({}, "W", a, b), (V{wall, circle, text}));
  // Corners may come in any order; the box is x 6..25, y 4..25.
  const double c[3] = {25, 25, 0}, d[3] = {6, 4, 0};
  // No entity lies wholly inside: window runs to x 30 and circle reaches down to x 3.
  EXPECT_EQ(Select({}, "W", c, d), V{});
  // Crossing also takes entities that only overlap the box: window and circle do, wall at y 0 does
  // not.
  EXPECT_EQ(Select({}, "C", c, d), (V{window, circle}));
  EXPECT_TRUE(Select({}, "W", a).empty());  // a window needs two corners
  EXPECT_TRUE(Select({}, "I").empty());     // no implied selection
  AdsName pick;
  ASSERT_EQ(acedSSAdd(&circle, nullptr, pick), RTNORM);
  // The set given to acedSSSetFirst stays in use after the test frees its own name, so "I" still
  // finds circle.
  ASSERT_EQ(acedSSSetFirst(&pick, nullptr), RTNORM);
  acedSSFree(pick);
  EXPECT_EQ(Select({}, "I"), (V{circle}));
  // An implied selection is still run through the filter.
  EXPECT_EQ(Select({{0, H("LINE")}}, "I"), V{});
}

TEST_F(Selection, MembersAreAddedAndRemoved) {
  AdsName set;
  // With no entity and no set, a new empty set is made.
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, set), RTNORM);
  std::int32_t n = -1;
  ASSERT_EQ(acedSSLength(set, n), RTNORM);
  EXPECT_EQ(n, 0);
  AdsName same;
  // Adding to an existing set returns that same set's name.
  ASSERT_EQ(acedSSAdd(&wall, &set, same), RTNORM);
  EXPECT_EQ(same, set);
  acedSSAdd(&text, &set, same);
  acedSSAdd(&wall, &set, same);  // a member is held once
  acedSSLength(set, n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(acedSSDel(wall, set), RTNORM);
  EXPECT_EQ(acedSSDel(wall, set), RTERROR);
  AdsName e;
  // After wall is removed, text moves to index 0; index 1 equals the length and is out of range.
  ASSERT_EQ(acedSSName(set, 0, e), RTNORM);
  EXPECT_EQ(e, text);
  EXPECT_EQ(acedSSName(set, 1, e), RTERROR);
  EXPECT_EQ(acedSSName(set, -1, e), RTERROR);
  ResBuf* info = nullptr;
  // The first node of the list is an RTSHORT; the entity's name is in the second.
  ASSERT_EQ(acedSSNameX(&info, set, 0), RTNORM);
  EXPECT_EQ(info->type, RTSHORT);
  EXPECT_EQ(info->next->value.name, text);
  acutRelRb(info);
  EXPECT_EQ(acedSSAdd(&set, nullptr, same), RTERROR);  // a set is not an entity
  EXPECT_EQ(acedSSFree(set), RTNORM);
  // A freed name is no longer a valid set.
  EXPECT_EQ(acedSSLength(set, n), RTERROR);
  EXPECT_EQ(acedSSFree(set), RTERROR);
}

TEST_F(Selection, SetHeldByLispOutlivesItsNativeReference) {
  AdsName set;
  ASSERT_EQ(acedSSAdd(&wall, nullptr, set), RTNORM);
  // Once marked as held by Lisp, the set outlives the first acedSSFree.
  HostSSHeldByLisp(set);
  ASSERT_EQ(acedSSFree(set), RTNORM);
  std::int32_t n = 0;
  ASSERT_EQ(acedSSLength(set, n), RTNORM);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(acedSSFree(set), RTERROR);  // the native reference is gone already
}

TEST(Wildcards, MatchAsTheHostDoes) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  } cases[] = {
      {"WALL", "WALL", true},     {"WALL", "wall", false},   {"WALL", "W*", true},
      {"WALL", "W?LL", true},     {"WALL", "W?L", false},    {"A1", "A#", true},
      {"AB", "A#", false},        {"A1", "@#", true},        {"-", ".", true},
      {"A", ".", false},          {"B", "[ABC]", true},      {"D", "[A-C]", false},
      {"D", "[~A-C]", true},      {"WALL", "~W*", false},    {"DOOR", "~W*", true},
      {"A,B", "A`,B", true},      {"X", "A,B,X", true},      {"", "*", true},
      {"门窗", "门*", true},      {"A*", "A`*", true},       {"AB", "A`*", false},
  };
  // A match is a return of RTNORM; a case-sensitive pattern, '~' negation, commas and the
  // backquote escape are all exercised above.
  for (const Case& c : cases)
    EXPECT_EQ(acutWcMatch(HostFromUtf8(c.text), HostFromUtf8(c.pattern)) == RTNORM, c.match)
        << c.text << " / " << c.pattern;
}

class Trans : public DrawingTest {
 protected:
  // Uses EXPECT rather than ASSERT so a failed call is reported but the test goes on with a zeroed
  // result; a nonzero disp converts a displacement and ignores the origin.
  P Convert(P point, const ResBuf& from, const ResBuf& to, int disp = 0) {
    P out{};
    EXPECT_EQ(acedTrans(point.data(), &from, &to, disp, out.data()), RTNORM);
    return out;
  }
  // Code 0 is the world system and 1 the current UCS, as the tests below use them.
  static ResBuf System(int code) {
    ResBuf r;
    r.type = RTSHORT;
    r.value.integer = static_cast<short>(code);
    return r;
  }
  // An RT3DPOINT buffer is read as a normal that selects an object coordinate system.
  static ResBuf Normal(P n) {
    ResBuf r;
    r.type = RT3DPOINT;
    for (int i = 0; i < 3; ++i) r.value.point[i] = n[i];
    return r;
  }
};

void ExpectNear(const P& got, const P& want) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << "coordinate " << i;
}

TEST_F(Trans, UcsPointsAndDisplacements) {
  // A UCS at (10, 20, 5) turned a quarter about z.
  const double origin[3] = {10, 20, 5}, x[3] = {0, 1, 0}, y[3] = {-1, 0, 0};
  HostSetUcs(origin, x, y);
  // With z = x × y = (0, 0, 1): origin + 1·(0, 1, 0) + 2·(-1, 0, 0) + 3·(0, 0, 1) gives (8, 21,
  // 8).
  ExpectNear(Convert({1, 2, 3}, System(1), System(0)), {8, 21, 8});
  ExpectNear(Convert({1, 2, 3}, System(1), System(0), 1), {-2, 1, 3});
  ExpectNear(Convert({8, 21, 8}, System(0), System(1)), {1, 2, 3});
}

TEST_F(Trans, ObjectSystemsFollowTheArbitraryAxisRule) {
  // Normal (0, 0, -1): x axis (-1, 0, 0); normal (1, 0, 0): x axis (0, 1, 0), y axis (0, 0, 1).
  ExpectNear(Convert({1, 2, 3}, Normal({0, 0, -1}), System(0)), {-1, 2, -3});
  // The length of the normal does not matter: (2, 0, 0) gives the x axis (0, 0, 1) × (1, 0, 0) =
  // (0, 1, 0), so (1, 2, 3) maps to (3, 1, 2).
  ExpectNear(Convert({1, 2, 3}, Normal({2, 0, 0}), System(0)), {3, 1, 2});
  // Near the z axis (within 1/64) the x axis comes from the world y axis instead.
  P n{0.01, 0, 1};
  // |0.01| < 1/64, so the x axis is (0, 1, 0) × n = (1, 0, -0.01) normalized, whose y part is 0
  // and whose x part is about 0.99995.
  P xAxis = Convert({1, 0, 0}, Normal(n), System(0), 1);
  EXPECT_NEAR(xAxis[1], 0, 1e-12);
  EXPECT_GT(xAxis[0], 0.99);
  // An entity's own system is that of its normal.
  AdsName circle = Make({{0, H("CIRCLE")}, {10, P{1, 2, 3}}, {40, 1.0}, {210, P{0, 0, -1}}});
  ResBuf entity;
  entity.type = RTENAME;
  entity.value.name = circle;
  ExpectNear(Convert({1, 2, 3}, entity, System(0)), {-1, 2, -3});
  // A line keeps its points in world coordinates whatever its normal.
  entity.value.name = Make({{0, H("LINE")}, {10, P{1, 2, 3}}, {11, P{0, 0, 0}}, {210, P{0, 0, -1}}});
  ExpectNear(Convert({1, 2, 3}, entity, System(0)), {1, 2, 3});
  // Code 7 is not a coordinate system, so the call fails.
  ResBuf bad = System(7);
  P out{};
  EXPECT_EQ(acedTrans(P{0, 0, 0}.data(), &bad, &entity, 0, out.data()), RTERROR);
}

}  // namespace
