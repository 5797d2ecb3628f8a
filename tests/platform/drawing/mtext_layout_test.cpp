// The lines and the widest line an MTEXT's contents take, in characters.
#include "platform/drawing/mtext_layout.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

constexpr double kNoWidth = std::numeric_limits<double>::infinity();

// n Chinese characters, as the host's editor writes a paragraph.
std::string Chinese(int n) {
  static const char* const kCharacters[] = {"建", "筑", "说", "明"};
  std::string text;
  for (int i = 0; i < n; ++i) text += kCharacters[i % 4];
  return text;
}

TEST(MtextLayout, CodesTakeNoRoomAndLinesBreakWhereTheHostBreaksThem) {
  struct Case {
    std::string contents;
    double columns, lines, widest;
  };
  const Case cases[] = {
      {"", kNoWidth, 1, 0},
      {"abc\\Pde", kNoWidth, 2, 3},
      {"abc\nde", kNoWidth, 2, 3},  // a line feed, as "^J" in a file reads
      {"{\\fSimSun|b0|i0|c134|p2;说明}", kNoWidth, 1, 2},
      {"\\C1;\\c255;\\H2.5x;\\T1.1;\\Q15;\\W0.8;\\A1;\\pxi-3,l50;\\Fromans.shx;x", kNoWidth, 1, 1},
      {"\\Lab\\l\\Ocd\\o\\Kef\\k", kNoWidth, 1, 6},
      {"a\\\\b\\{c\\}", kNoWidth, 1, 6},
      {"\\\\P", kNoWidth, 1, 2},  // an escaped backslash, then P: no paragraph
      {"a\\S1/2345;b", kNoWidth, 1, 6},
      {"\\S123#4;", kNoWidth, 1, 3},
      {"\\S1^23;", kNoWidth, 1, 2},
      {"\\S1\\/23/4;", kNoWidth, 1, 4},  // an escaped "/" is part of the top
      {"\\U+8BF4\\U+660E", kNoWidth, 1, 2},
      {"\\U+8BF4\\U+660E", 1, 2, 1},
      {"\\M+1B5B5\\M+1C3F7", 1, 2, 1},
      {"ab\\fArial", kNoWidth, 1, 2},  // a code without its ";" runs to the end
      {"a\\z\\", kNoWidth, 1, 4},      // no code: the backslashes are drawn
      {"  ab  ", kNoWidth, 1, 6},      // blanks where no line breaks are drawn
      // Breaks at blanks, which take no room there, however many they are.
      {"abcd efgh", 4, 2, 4},
      {"abcd      efgh", 4, 2, 4},
      {"abcd    ", 4, 1, 4},
      {"ab\\~cd ef", 4, 2, 5},  // a blank that does not break
      {"ab abcdefghij ab", 4, 3, 10},
      // Before and after any East Asian character.
      {Chinese(35), 16, 3, 16},
      {"ab" + Chinese(2) + "cd", 3, 2, 3},
      {"ab，cd", 3, 2, 3},
      {Chinese(5) + "\\P" + Chinese(3), 2, 5, 2},
  };
  for (const Case& c : cases) {
    const db::MtextLines laid = db::LayOutMtext(c.contents, c.columns);
    EXPECT_EQ(laid.lines, c.lines) << c.contents << " in " << c.columns;
    EXPECT_EQ(laid.widest, c.widest) << c.contents << " in " << c.columns;
  }
}

}  // namespace
