#include <gtest/gtest.h>

#include "vok/spine/arg_reader.h"

namespace {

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
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.Real(real));
}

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
    EXPECT_EQ(reader.AtEnd(), c.taken);
  }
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
  EXPECT_EQ(reader.Current(), args.head);
}

TEST(ArgumentReader, PointsTwoAndThreeDimensional) {
  Chain args{{RTPOINT, std::array<double, 3>{1, 2, 99}}, {RT3DPOINT, std::array<double, 3>{4, 5, 6}}};
  ArgReader reader(args.head);
  double p[3];
  ASSERT_TRUE(reader.Point(p));
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(p[1], 2);
  EXPECT_EQ(p[2], 0);  // a 2D point has no z
  ASSERT_TRUE(reader.Point(p));
  EXPECT_EQ(p[2], 6);
}

TEST(ArgumentReader, NullChainHasNoArguments) {
  ArgReader reader(nullptr);
  short i;
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.Int(i));
}

}  // namespace
