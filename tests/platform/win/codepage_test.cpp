#include "platform/win/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// ASCII texts, NUL and DEL included, take a shorter way than the others; both must
// give what iconv gives, and a text that leaves ASCII anywhere goes through iconv whole.
TEST(CodePage, AsciiAndWiderTextsConvertAlike) {
  struct Case {
    std::string utf8;
    std::string cp936;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"", "", u""},
      {"layer 0\0\x7f"s, "layer 0\0\x7f"s, u"layer 0\0\x7f"s},
      {"a\xe4\xb8\xad\0b"s, "a\xd6\xd0\0b"s, u"a\u4e2d\0b"s},
      {"\xe4\xb8\xad" "abc", "\xd6\xd0" "abc", u"\u4e2dabc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(win::Cp936ToUtf8(c.cp936), c.utf8);
    EXPECT_EQ(win::Utf8ToCp936(c.utf8), c.cp936);
    EXPECT_EQ(win::Utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(win::Utf16ToUtf8(c.utf16), c.utf8);
  }
  EXPECT_EQ(win::Cp850ToUtf8("Ma\x9b\0"s), "Ma\xc3\xb8\0"s);
  EXPECT_EQ(win::Utf8ToCp850("Ma\0"s), "Ma\0"s);
}

TEST(CodePage, BadInputAfterAsciiBecomesAQuestionMark) {
  EXPECT_EQ(win::Utf8ToUtf16("ab\xff" "c"), u"ab?c");
}

TEST(CodePage, ACharacterWithoutAnEightBitFormIsOneQuestionMark) {
  EXPECT_EQ(win::Utf8ToCp936("\u0e01A\U0001F600"), "?A?");
  EXPECT_EQ(win::Utf8ToCp850("\u4e2d\u0e01"), "??");
  // A broken sequence counts byte by byte.
  EXPECT_EQ(win::Utf8ToCp936("\xe4\xb8" "A\xf0"), "??A?");
}

}  // namespace
