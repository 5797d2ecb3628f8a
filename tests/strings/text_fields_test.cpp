/*
 * Tests the text splitters (CSV, words, one separator, path parts), module folder paths and
 * wildcards, and the name clock that turns a numeric value into fixed-width base-36 names.
 */
#include "common/text_fields.h"

#include <gtest/gtest.h>

#include "vok/host/name_clock.h"
#include "vok/host/paths.h"

namespace {

using Fields = std::vector<std::string>;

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
  // A quote opens a field only at its start: doubled quotes inside give one quote, text after the
  // closing quote joins the field, an unclosed quote runs to the end, and a quote inside an
  // unquoted field stays as it is.
  for (const auto& c : cases) EXPECT_EQ(SplitCsvFields<char>(c.line), c.fields) << c.line;
  EXPECT_EQ(SplitCsvFields<char16_t>(u"x,\"y\""), (std::vector<std::u16string>{u"x", u"y"}));
}

TEST(TextFields, WordsFieldsAndFind) {
  EXPECT_EQ(SplitWords<char>("a  b c"), (Fields{"a", "b", "c"}));
  EXPECT_EQ(SplitWords<char>("  "), Fields{});
  EXPECT_EQ(SplitAt<char>("a,,b", ','), (Fields{"a", "", "b"}));
  // The search starts at index 2, so the "b" at 1 is skipped and the one at 4 is found; a missing
  // character gives -1.
  EXPECT_EQ(FindCharFrom<char>("abcabc", 'b', 2), 4);
  EXPECT_EQ(FindCharFrom<char>("abc", 'x', 0), -1);
  // 0x5C is a trail byte of the double-byte character, not a separator.
  EXPECT_EQ(SplitAt<char>("\xD5\x5C\\x", '\\'), (Fields{"\xD5\x5C", "x"}));
}

TEST(TextFields, PathParts) {
  EXPECT_EQ(SplitPathParts<char>("D:\\x\\y.dwg"), (Fields{"D:", "\\x\\", "y", ".dwg"}));
  EXPECT_EQ(SplitPathParts<char>("/a/b.c/name"), (Fields{"", "/a/b.c/", "name", ""}));
  // Only the last dot starts the extension, and a dot in a folder name such as "b.c" does not.
  EXPECT_EQ(SplitPathParts<char>("a.b.c"), (Fields{"", "", "a.b", ".c"}));
  EXPECT_EQ(SplitPathParts<char>("D:\\\xD5\x5C.sld"), (Fields{"D:", "\\", "\xD5\x5C", ".sld"}));
  EXPECT_EQ(PathBaseName("C:\\slides\\sa12.sld"), "sa12");
  EXPECT_EQ(PathBaseName("SA1"), "SA1");
}

TEST(ModulePaths, FoldersBesideTheModule) {
  const char* module = "D:\\app\\bin\\main.arx";
  EXPECT_EQ(ModuleFolderPathOf(module, 2), "D:\\app\\bin\\");
  EXPECT_EQ(ModuleFolderPathOf(module, 3), "D:\\app\\bin\\");
  // Kinds 2 and 3 both give the module's own folder, 4 and 5 a sibling folder of it, and 0 its
  // parent.
  EXPECT_EQ(ModuleFolderPathOf(module, 4), "D:\\app\\DDBL\\");
  EXPECT_EQ(ModuleFolderPathOf(module, 5), "D:\\app\\DDBLM\\");
  EXPECT_EQ(ModuleFolderPathOf(module, 0), "D:\\app\\");
  EXPECT_EQ(ModuleFolderPathOf("/opt/cv/Program/vok.arx", 4), "/opt/cv/DDBL/");
  EXPECT_EQ(ExpandModulePrefix("sys\\a.dwg", "bin"), "bin\\a.dwg");
  EXPECT_EQ(ExpandModulePrefix("LISP/x.lsp", "bin"), "bin/x.lsp");
  // Only "sys" or "LISP" followed by a separator is replaced, and that separator is kept; "system"
  // stays as it is.
  EXPECT_EQ(ExpandModulePrefix("system\\a", "bin"), "system\\a");
}

TEST(ModulePaths, Wildcards) {
  EXPECT_TRUE(MatchWildcard("*.dwg", "A.DWG"));
  EXPECT_FALSE(MatchWildcard("*.dwg", "a.dwgx"));
  // "*" may match nothing, so "*.*" also matches a name without a dot.
  EXPECT_TRUE(MatchWildcard("*.*", "noext"));
  EXPECT_TRUE(MatchWildcard("a?c*", "abcdef"));
  EXPECT_FALSE(MatchWildcard("a?c", "ac"));
  EXPECT_TRUE(MatchWildcard("*a*b", "xxaxxab"));
}

TEST(NameClock, To36) {
  EXPECT_EQ(Base36Name(72000000000, 5, true), "00200");
  // Width 5 pads the base-36 digits with zeros; width 2 keeps only the last digit and puts "_" in
  // front of it.
  EXPECT_EQ(Base36Name(72000000000, 2, true), "_0");
  EXPECT_EQ(Base36Name(1000000000, 1, true), "_");  // "10": the dropped "1" marks the cut
  EXPECT_EQ(Base36Name(5, 1, true), "5");           // "05": a dropped "0" does not
  EXPECT_EQ(Base36Name(72000000000, 0, true), "");
  EXPECT_EQ(Base36Name(72000000000, 2, false), "00");
  EXPECT_EQ(Base36Name(35, 20, false).size(), 15u);
}

TEST(NameClock, CdateUnitsKeepEveryDigitTheValueHolds) {
  EXPECT_EQ(CdateUnits(20240607.5), 20240607500000000);
  EXPECT_EQ(CdateDigits(20240607123456789), "40607123456789");
  // Two names from the same millisecond differ.
  EXPECT_NE(CdateDigits(20240607123456790), CdateDigits(20240607123456790));
  const std::int64_t first = NextTo36Units(20240607123456000);
  const std::int64_t second = NextTo36Units(20240607123456000);
  // Each call advances shared state, so the same input gives values two units apart and therefore
  // different names.
  EXPECT_EQ(second, first + 2);
  EXPECT_NE(Base36Name(first, 8, false), Base36Name(second, 8, false));
}

}  // namespace
