/*
 * Checks that ConvertTextCodes rewrites \U+ escapes written with upper-case hex digits, and
 * certain double-byte characters, into single bytes, and that it returns no value when nothing in
 * the text changes. The text is walked as double-byte pairs, so a trail byte is never taken as the
 * start of an escape.
 */
#include "vok/graphics/text_codes.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodes, Conversions) {
  struct Case {
    const char* what;
    std::string in;
    std::optional<std::string> out;
  };
  // A cut escape, one with lower-case digits or one outside the table stays as written, as does a
  // lead byte whose trail has no mapping; only changed texts give a value.
  const std::vector<Case> cases = {
      {"escape", "a\\U+00F1b", "a\xA4" "b"},
      {"last escape row", "\\U+25A0", "\xFE"},
      {"prime to acute accent", "\\U+2032", "\xEF"},
      {"lower-case digits stay", "\\U+00f1", std::nullopt},
      {"escape outside the table stays", "\\U+0041", std::nullopt},
      {"short escape at the end", "x\\U+00", std::nullopt},
      {"degree sign", "90\xA1\xE3", "90\xF8"},
      {"fullwidth yuan", "\xA3\xA4" "5", "\xBE" "5"},
      {"pinyin vowel", "\xA8\xA2", "\xB5"},
      {"lead byte with another trail keeps both", "\xA1\xA1\xE3", std::nullopt},
      {"empty", "", std::nullopt},
      // 癨 is D8 5C: its trail byte is a backslash that must not start an escape.
      {"trail byte backslash", "\xD8\\U+00F1", std::nullopt},
      {"Chinese text unchanged", "\xD6\xD0\xCE\xC4\xD7\xD6\xCC\xE5", std::nullopt},
      {"mixed", "\xD6\xD0\\U+00B2\xA1\xC0", "\xD6\xD0\xFD\xF1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ConvertTextCodes(c.in), c.out);
  }
}

// Each repeat is 10 bytes in and 9 out, so 2000 bytes must come back as 1800 with nothing cut; the
// escape in each repeat stays unchanged.
TEST(TextCodes, LongTextsAreNotCut) {
  std::string in, out;
  for (int i = 0; i < 200; ++i) {
    in += "\\U+00B0x\xA1\xE3";
    out += "\\U+00B0x\xF8";
  }
  EXPECT_EQ(ConvertTextCodes(in), out);
}

}  // namespace
