/*
 * Checks the profile text helpers: ProfileValue looks up a key within a section, ProfileInt reads
 * the leading decimal number, and ProfileWithValue rewrites or adds one key while leaving every
 * other line of the text unchanged.
 */
#include <gtest/gtest.h>

#include "platform/win/profile_strings.h"

using namespace win;

TEST(ProfileStrings, ReadsLikeTheProfileApi) {
  // Section and key names match regardless of case and surrounding spaces, and quotes around a
  // value are dropped. Lines starting with ';' are comments, and DownTime=99 in [Other] must not
  // be found under START_INFO.
  const std::string text =
      "; comment=1\r\n[Other]\r\nDownTime=99\r\n[ start_info ]\r\n  downtime = 7 \r\nAcadVer=\"AutoCAD 2008\"\r\n"
      "SoftInfoFile=\r\n;ProfName=5\r\n";
  const struct {
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"DownTime", "7"}, {"ACADVER", "AutoCAD 2008"}, {"SoftInfoFile", ""}, {"ProfName", std::nullopt},
      {"comment", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ProfileValue(text, "START_INFO", c.key), c.value) << c.key;
}

TEST(ProfileStrings, IntegersAreTheLeadingDecimalNumber) {
  // Values beyond int range are clamped: 99999999999 reads as 2147483647, and text with no leading
  // digits reads 0.
  const std::pair<const char*, int> cases[] = {
      {"10", 10}, {" -3", -3}, {"+4", 4}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"99999999999", 2147483647},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ProfileInt(text), value) << text;
}

TEST(ProfileStrings, WritingAValueKeepsEveryOtherLine) {
  const std::string text = "; installed\r\n[START_INFO]\r\nProfName=1\r\nAcadVer=old\r\n\r\n[Other]\r\nx=1\r\n";
  // The replaced line takes the caller's spelling of the key.
  EXPECT_EQ(ProfileWithValue(text, "start_info", "acadver", "AutoCAD 2010"),
            "; installed\r\n[START_INFO]\r\nProfName=1\r\nacadver=AutoCAD 2010\r\n\r\n[Other]\r\nx=1\r\n");
  // A new key goes after the section's last key, ahead of the blank line that ends it.
  EXPECT_EQ(ProfileWithValue(text, "START_INFO", "DownTime", "5"),
            "; installed\r\n[START_INFO]\r\nProfName=1\r\nAcadVer=old\r\nDownTime=5\r\n\r\n[Other]\r\nx=1\r\n");
  // A missing section is appended using the text's own line ending, here a bare \n.
  EXPECT_EQ(ProfileWithValue("[A]\nx=1", "B", "y", "2"), "[A]\nx=1\n[B]\ny=2\n");
  // Empty text falls back to \r\n line endings.
  EXPECT_EQ(ProfileWithValue("", "START_INFO", "DownTime", "5"), "[START_INFO]\r\nDownTime=5\r\n");
}
