/*
 * Checks the support path helpers on ';'-separated folder lists, for char and char16_t. The tests
 * cover matching whole entries without regard to case, putting a folder in front, removing the
 * equal entries, and treating double-byte trail bytes as part of their character rather than as
 * letters or separators.
 */
#include <gtest/gtest.h>

#include "common/support_path.h"

namespace {

bool Holds(std::string_view path, std::string_view folder) { return SupportPathHolds(path, folder); }

}  // namespace

// A prefix ("X2") or a match in the middle of an entry ("C:\D:\P\X") does not count, and an empty
// path holds nothing.
TEST(SupportPath, HoldsComparesWholeEntriesWithoutCase) {
  const struct {
    const char* path;
    const char* folder;
    bool holds;
  } cases[] = {
      {"D:\\P\\X;C:\\acad\\support", "D:\\P\\X", true},
      {"C:\\acad\\support;d:\\p\\x", "D:\\P\\X", true},
      {"D:\\P\\X2;C:\\acad", "D:\\P\\X", false},
      {"C:\\D:\\P\\X", "D:\\P\\X", false},
      {"", "D:\\P\\X", false},
      {"D:\\P\\X", "D:\\P\\X", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Holds(c.path, c.folder), c.holds) << c.path;
}

TEST(SupportPath, TrailBytesAreNeitherFoldedNorSeparators) {
  // "\xD5\x5C" is one double-byte character whose trail byte is "\"; "\x81\x41" and
  // "\x81\x61" are two characters that differ only in a trail byte that looks like A/a.
  EXPECT_FALSE(Holds("D:\\\x81\x41", "D:\\\x81\x61"));
  EXPECT_TRUE(Holds("d:\\\x81\x41", "D:\\\x81\x41"));
  // The final 0x5C is a trail byte, so it is not trimmed as a trailing separator, while a real
  // trailing "\" is.
  EXPECT_EQ(WithoutTrailingSeparator<char>("D:\\\xD5\x5C"), "D:\\\xD5\x5C");
  EXPECT_EQ(WithoutTrailingSeparator<char>("D:\\P\\"), "D:\\P");
  // The last separator is the "\" at index 2; the trail byte at index 4 does not count.
  EXPECT_EQ(LastSeparator<char>("D:\\\xD5\x5C"), 2u);
}

TEST(SupportPath, FolderGoesInFrontAndTheEntriesStay) {
  EXPECT_EQ(SupportPathWithFolderFirst<char>("C:\\a;C:\\b", "D:\\P"), "D:\\P;C:\\a;C:\\b");
  EXPECT_EQ(SupportPathWithFolderFirst<char>("", "D:\\P"), "D:\\P");
  const std::string longPath(6000, 'x');
  // No length cap applies: the 6000-character path grows by the four characters of "D:\P" and one
  // ';'.
  EXPECT_EQ(SupportPathWithFolderFirst<char>(longPath, "D:\\P").size(), longPath.size() + 5);
}

// nullopt means no entry matched; removing the only entry gives the empty string.
TEST(SupportPath, RemovalTakesExactlyTheEqualEntries) {
  const struct {
    const char* path;
    std::optional<std::string> result;
  } cases[] = {
      {"D:\\P\\X;C:\\a", "C:\\a"},
      {"C:\\a;D:\\P\\X", "C:\\a"},
      {"D:\\P\\X;C:\\a;d:\\p\\x;C:\\b", "C:\\a;C:\\b"},
      {"D:\\P\\X2;C:\\a", std::nullopt},
      {"D:\\P\\X", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SupportPathWithoutFolder<char>(c.path, "D:\\P\\X"), c.result) << c.path;
}

TEST(SupportPath, WideTexts) {
  // ASCII letters fold in char16_t text too, and the CJK characters compare as they are.
  EXPECT_TRUE(SupportPathHolds<char16_t>(u"c:\\a;D:\\项目", u"C:\\A"));
  EXPECT_EQ(SupportPathWithoutFolder<char16_t>(u"D:\\项目;c:\\a", u"D:\\项目"), std::u16string(u"c:\\a"));
}
