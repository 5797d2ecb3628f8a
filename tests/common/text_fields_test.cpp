/*
 * Checks the text splitting helpers: CSV fields with quoting, words split at runs of spaces,
 * fields split at one character, a character search from an index, and the split of a path into
 * drive, folder, name and extension.
 */
#include "common/text_fields.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;

// A doubled quote inside quotes gives one quote; text after a closing quote is joined ("ab"cd
// gives abcd); an unclosed quote runs to the line's end, commas included; a quote that does not
// start a field stays literal.
TEST(TextFields, CsvFields) {
  const struct {
    const char* line;
    Fields fields;
  } cases[] = {
      {"a,b", {"a", "b"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {"abc", {"abc"}},
      {"", {""}},
      {"\"q,x\",x", {"q,x", "x"}},
      {"\"say \"\"hi\"\"\",z", {"say \"hi\"", "z"}},
      {"\"ab\"cd,e", {"abcd", "e"}},
      {"\"open,rest", {"open,rest"}},
      {"a\"b\",c", {"a\"b\"", "c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCsvFields<char>(c.line), c.fields) << c.line;
  EXPECT_EQ(SplitCsvFields<char16_t>(u"x,\"y\""), (std::vector<std::u16string>{u"x", u"y"}));
}

TEST(TextFields, WordsFieldsAndFind) {
  EXPECT_EQ(SplitWords<char>("a  b c"), (Fields{"a", "b", "c"}));
  EXPECT_EQ(SplitWords<char>("  "), Fields{});
  EXPECT_EQ(SplitAt<char>("a,,b", ','), (Fields{"a", "", "b"}));
  // The search starts at index 2, so it finds the second "b" at 4; an absent character gives -1.
  EXPECT_EQ(FindCharFrom<char>("abcabc", 'b', 2), 4);
  EXPECT_EQ(FindCharFrom<char>("abc", 'x', 0), -1);
  // 0x5C is a trail byte of the double-byte character, not a separator.
  EXPECT_EQ(SplitAt<char>("\xD5\x5C\\x", '\\'), (Fields{"\xD5\x5C", "x"}));
}

TEST(TextFields, PathParts) {
  // The folder keeps its separators, a dot inside a folder starts no extension, and only the last
  // dot of the name does ("a.b.c" gives "a.b" and ".c").
  EXPECT_EQ(SplitPathParts<char>("D:\\x\\y.dwg"), (Fields{"D:", "\\x\\", "y", ".dwg"}));
  EXPECT_EQ(SplitPathParts<char>("/a/b.c/name"), (Fields{"", "/a/b.c/", "name", ""}));
  EXPECT_EQ(SplitPathParts<char>("a.b.c"), (Fields{"", "", "a.b", ".c"}));
  EXPECT_EQ(SplitPathParts<char>("D:\\\xD5\x5C.sld"), (Fields{"D:", "\\", "\xD5\x5C", ".sld"}));
}

}  // namespace
