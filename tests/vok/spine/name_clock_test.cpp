/*
 * Checks the helpers that build short names from a clock value. Base36Name cuts a value to a given
 * width. CdateUnits and CdateDigits turn a CDATE value into integer units and digits.
 * NextTo36Units keeps successive names distinct.
 */
#include "vok/spine/name_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(NameClock, To36) {
  EXPECT_EQ(Base36Name(72000000000, 5, true), "00200");
  EXPECT_EQ(Base36Name(72000000000, 2, true), "_0");
  EXPECT_EQ(Base36Name(1000000000, 1, true), "_");  // "10": the dropped "1" marks the cut
  EXPECT_EQ(Base36Name(5, 1, true), "5");           // "05": a dropped "0" does not
  EXPECT_EQ(Base36Name(72000000000, 0, true), "");
  EXPECT_EQ(Base36Name(72000000000, 2, false), "00");
  // The width is capped at 15 characters.
  EXPECT_EQ(Base36Name(35, 20, false).size(), 15u);
}

TEST(NameClock, CdateUnitsKeepEveryDigitTheValueHolds) {
  EXPECT_EQ(CdateUnits(20240607.5), 20240607500000000);
  EXPECT_EQ(CdateDigits(20240607123456789), "40607123456789");
  // Two names from the same millisecond differ.
  EXPECT_NE(CdateDigits(20240607123456790), CdateDigits(20240607123456790));
  const std::int64_t first = NextTo36Units(20240607123456000);
  const std::int64_t second = NextTo36Units(20240607123456000);
  // Two calls with the same input come out 2 units apart.
  EXPECT_EQ(second, first + 2);
  EXPECT_NE(Base36Name(first, 8, false), Base36Name(second, 8, false));
}

}  // namespace
