/*
 * Checks the font entry text ("name" words...): ReadFontEntry unescapes the quoted name and splits
 * the rest into words, leaving the list's closing parenthesis on the last word. WriteFontEntry
 * escapes names so they read back, EntryNumber reads a word as a number, and EntryRatio formats a
 * ratio.
 */
#include <gtest/gtest.h>

#include "fontset/font_entries.h"

namespace {

struct ReadCase {
  const char* text;
  bool read;
  const char* name;
  std::vector<std::string> words;
};

TEST(FontEntries, Read) {
  // Reading fails for an unquoted name, an unclosed string, a string ending in a backslash escape,
  // or empty text; a name longer than twenty characters is kept whole.
  const ReadCase cases[] = {
      {R"(("GBCBIG" 1.000))", true, "GBCBIG", {"1.000)"}},
      {R"(("宋体" 0.800 nil T))", true, "宋体", {"0.800", "nil", "T)"}},
      {R"(("a \"quoted\" \\name" 0.5 0.6))", true, R"(a "quoted" \name)", {"0.5", "0.6)"}},
      {R"(("a very long font name well beyond twenty characters" 1.0))", true,
       "a very long font name well beyond twenty characters", {"1.0)"}},
      {R"(("x"))", true, "x", {")"}},
      {R"((GBCBIG 1.000))", false, "", {}},
      {R"(("unterminated 1.0))", false, "", {}},
      {R"(("ends in escape\)", false, "", {}},
      {"", false, "", {}},
  };
  for (const ReadCase& c : cases) {
    const auto entry = ReadFontEntry(c.text);
    ASSERT_EQ(entry.has_value(), c.read) << c.text;
    if (!entry) continue;
    EXPECT_EQ(entry->name, c.name) << c.text;
    EXPECT_EQ(entry->words, c.words) << c.text;
  }
}

TEST(FontEntries, WrittenNamesReadBack) {
  // Quotes, backslashes, an empty name and a lone backslash all survive a write and a read.
  for (const char* name : {"GBCBIG", "宋体", R"(a"b\c)", "", "\\"}) {
    const std::string text = WriteFontEntry(name, EntryRatio(0.8) + " nil T");
    const auto entry = ReadFontEntry(text);
    ASSERT_TRUE(entry) << text;
    EXPECT_EQ(entry->name, name);
    EXPECT_EQ(entry->words, (std::vector<std::string>{"0.800", "nil", "T)"}));
  }
  EXPECT_EQ(WriteFontEntry("GBENOR", "0.800 0.600"), R"(("GBENOR" 0.800 0.600))");
}

TEST(FontEntries, Numbers) {
  const std::vector<std::string> words{"0.805", "1.000)", "abc"};
  EXPECT_DOUBLE_EQ(EntryNumber(words, 0), 0.805);
  EXPECT_DOUBLE_EQ(EntryNumber(words, 1), 1.0);  // the list's ")" aside
  // A word that is not a number and an index past the last word both give 0.
  EXPECT_DOUBLE_EQ(EntryNumber(words, 2), 0.0);
  EXPECT_DOUBLE_EQ(EntryNumber(words, 3), 0.0);  // missing
  // Ratios are written with three decimals.
  EXPECT_EQ(EntryRatio(1), "1.000");
}

}  // namespace
