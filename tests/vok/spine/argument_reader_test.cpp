/*
 * Tests ArgReader, a cursor over a result-buffer chain. A read whose type fits the current item
 * takes it, writes the out-parameter and answers true. A read that does not fit answers false and
 * leaves the position where it was, so callers can try one type after another. Lists are entered
 * with OpenList and left with CloseList. SkipElement and ElementsLeft treat a whole nested list as
 * one element. A list's closing item, or the chain's end, stops every read until CloseList takes
 * it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vok/spine/arg_reader.h"

namespace {

// Builds a chain from the items for one test and releases it with acutRelRb when the test's scope
// ends, so a reader over head must not outlive the Chain.
struct Chain {
  explicit Chain(std::initializer_list<RbItem> items) : head(acutBuildList(items)) {}
  ~Chain() { acutRelRb(head); }
  ResBuf* head;
};

TEST(ArgumentReader, RequiredAndOptionalArguments) {
  Chain args{{RTSHORT, 7}, {RTSTR, HostFromUtf8("a")}, {RTREAL, 2.5}};
  ArgReader reader(args.head);
  HostString text;
  short number = 0;
  // An optional text does not match the integer: not taken, the walk stays.
  EXPECT_FALSE(reader.String(text));
  EXPECT_TRUE(reader.Int(number));
  EXPECT_EQ(number, 7);
  EXPECT_TRUE(reader.String(text));
  EXPECT_EQ(text, HostFromUtf8("a"));
  double real = 0;
  EXPECT_TRUE(reader.Real(real));
  EXPECT_DOUBLE_EQ(real, 2.5);
  // Once the last item is taken, AtEnd holds and a further read fails rather than running past the
  // chain.
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.Real(real));
}

// Int also takes a real, cutting it toward zero (2.9 gives 2, -2.9 gives -2), but only while the
// result fits a short: 32767.5 is taken, 32768.0 and 1e300 are not.
TEST(ArgumentReader, IntegersFromReals) {
  struct Case {
    double real;
    bool taken;
    short value;
  } cases[] = {
      {2.9, true, 2},        {-2.9, true, -2},    {32767.5, true, 32767},
      {-32768.9, true, -32768}, {32768.0, false, 0}, {-32769.0, false, 0},
      {1e300, false, 0},
  };
  for (const Case& c : cases) {
    Chain args{{RTREAL, c.real}};
    ArgReader reader(args.head);
    short value = 0;
    EXPECT_EQ(reader.Int(value), c.taken) << c.real;
    if (c.taken) {
      EXPECT_EQ(value, c.value) << c.real;
    }
    // A refused real is not consumed, so the chain is used up exactly when the read succeeded.
    EXPECT_EQ(reader.AtEnd(), c.taken);
  }
}

TEST(ArgumentReader, StrictReadsRefuseReals) {
  Chain args{{RTREAL, 2.0}, {RTSHORT, 3}, {RTLONG, 70000}};
  ArgReader reader(args.head);
  short i = 0;
  std::int32_t l = 0;
  EXPECT_FALSE(reader.StrictInt(i));
  EXPECT_FALSE(reader.StrictLong(l));
  // The strict reads left the real in place, so Skip moves past it regardless of type.
  reader.Skip();
  EXPECT_TRUE(reader.StrictInt(i));
  EXPECT_EQ(i, 3);
  EXPECT_FALSE(reader.StrictInt(i));  // 32 bits are no short
  EXPECT_TRUE(reader.StrictLong(l));
  EXPECT_EQ(l, 70000);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(ArgumentReader, WrongTypesAreNotTaken) {
  Chain args{{RTSTR, HostFromUtf8("x")}};
  ArgReader reader(args.head);
  short i;
  double r;
  double p[3];
  AdsName n;
  EXPECT_FALSE(reader.Int(i));
  EXPECT_FALSE(reader.Real(r));
  EXPECT_FALSE(reader.Point(p));
  EXPECT_FALSE(reader.Name(n));
  EXPECT_FALSE(reader.Type(RTT));
  // Five failed reads of different types have left the cursor on the first item.
  EXPECT_EQ(reader.Current(), args.head);
}

TEST(ArgumentReader, PointsTwoAndThreeDimensional) {
  Chain args{{RTPOINT, std::array<double, 3>{1, 2, 99}}, {RT3DPOINT, std::array<double, 3>{4, 5, 6}}};
  ArgReader reader(args.head);
  double p[3];
  // Point accepts both RTPOINT and RT3DPOINT; for the 2D item the stored 99 is not copied and z
  // becomes 0.
  ASSERT_TRUE(reader.Point(p));
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(p[1], 2);
  EXPECT_EQ(p[2], 0);  // a 2D point has no z
  ASSERT_TRUE(reader.Point(p));
  EXPECT_EQ(p[2], 6);
}

TEST(ArgumentReader, NullChainHasNoArguments) {
  // A null head is read as a call with no arguments.
  ArgReader reader(nullptr);
  short i;
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.Int(i));
}

TEST(ArgumentReader, ListsAreEnteredAndLeft) {
  // 1 (2 (3) "a") 4
  Chain args{{RTSHORT, 1}, {RTLB}, {RTSHORT, 2}, {RTLB}, {RTSHORT, 3}, {RTLE}, {RTSTR, HostFromUtf8("a")}, {RTLE},
             {RTSHORT, 4}};
  ArgReader reader(args.head);
  short n = 0;
  EXPECT_FALSE(reader.OpenList());  // not at a list: nothing taken
  EXPECT_FALSE(reader.AtList());
  ASSERT_TRUE(reader.Int(n));
  EXPECT_TRUE(reader.AtList());
  // CloseList only succeeds at a list's closing item; here the cursor is at an opening one.
  EXPECT_FALSE(reader.CloseList());
  ASSERT_TRUE(reader.OpenList());
  EXPECT_EQ(reader.ElementsLeft(), 3u);  // 2, (3) and "a"
  ASSERT_TRUE(reader.Int(n));
  EXPECT_EQ(n, 2);
  ASSERT_TRUE(reader.SkipElement());  // the whole (3)
  HostString text;
  ASSERT_TRUE(reader.String(text));
  EXPECT_TRUE(reader.AtListEnd());
  // At the list's end no read takes its closing item.
  EXPECT_FALSE(reader.Int(n));
  EXPECT_FALSE(reader.SkipElement());
  EXPECT_EQ(reader.ElementsLeft(), 0u);
  // CloseList takes the RTLE of the outer list, leaving the cursor on the 4.
  ASSERT_TRUE(reader.CloseList());
  ASSERT_TRUE(reader.Int(n));
  EXPECT_EQ(n, 4);
  EXPECT_TRUE(reader.AtListEnd());  // the chain's end counts as one
  EXPECT_FALSE(reader.SkipElement());
}

TEST(ArgumentReader, SkipElementTakesWholeLists) {
  struct Case {
    const char* name;
    std::vector<RbItem> items;
    int skipped;  // elements SkipElement takes before it refuses
    bool atEnd;   // whether the chain is then used up
  };
  // Each dotted-pair case expects the list to count as one element, wherever the RTDOTE sits. An
  // unclosed list, or a stray RTLE at the top level, stops SkipElement before it, so the chain is
  // not used up.
  const std::vector<Case> cases = {
      {"items", {{RTSHORT, 1}, {RTREAL, 2.0}}, 2, true},
      {"nested", {{RTLB}, {RTLB}, {RTSHORT, 1}, {RTLE}, {RTLE}, {RTSHORT, 2}}, 2, true},
      {"empty list", {{RTLB}, {RTLE}}, 1, true},
      {"dot between values", {{RTLB}, {RTSHORT, 8}, {RTDOTE}, {RTSTR, HostFromUtf8("0")}, {RTLE}, {RTSHORT, 1}}, 2,
       true},
      {"dot closing the pair", {{RTLB}, {RTSHORT, 8}, {RTSTR, HostFromUtf8("0")}, {RTDOTE}, {RTSHORT, 1}}, 2, true},
      {"never closed", {{RTSHORT, 1}, {RTLB}, {RTSHORT, 2}}, 1, false},
      {"stray close", {{RTSHORT, 1}, {RTLE}, {RTSHORT, 2}}, 1, false},
  };
  for (const Case& c : cases) {
    ChainBuilder chain;
    // The items come from a vector, so the chain is built one item at a time. Release hands the
    // chain to head, which the loop frees itself.
    for (const RbItem& item : c.items) chain.Append(acutBuildList({item}));
    ResBuf* head = chain.Release();
    ArgReader reader(head);
    const std::size_t left = reader.ElementsLeft();
    int skipped = 0;
    while (reader.SkipElement()) ++skipped;
    EXPECT_EQ(skipped, c.skipped) << c.name;
    // ElementsLeft, taken before any skip, must equal the number of elements SkipElement takes, so
    // both follow the same rule.
    EXPECT_EQ(left, static_cast<std::size_t>(c.skipped)) << c.name;
    EXPECT_EQ(reader.AtEnd(), c.atEnd) << c.name;
    acutRelRb(head);
  }
}

}  // namespace
