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

// 8-bit texts carry what their code page lacks as \U+XXXX, and read it back; what
// is no escape of a character stays as it is.
TEST(CodePage, CharactersTheCodePageLacksTravelAsEscapes) {
  struct Case {
    std::string utf8, cp1252;
  };
  const Case cases[] = {
      {"墙线", "\\U+5899\\U+7EBF"},
      {"Ä α", "\xC4 \\U+03B1"},
      {"\U0001F600", "\\U+D83D\\U+DE00"},  // beyond four digits: its UTF-16 halves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(win::Utf8ToCodePage(c.utf8, "CP1252"), c.cp1252);
    EXPECT_EQ(win::CodePageToUtf8(c.cp1252, "CP1252"), c.utf8);
  }
  for (const char* kept : {"\\U+0041", "\\U+D83D alone", "\\U+12G4", "\\U+12", "\\u+00C4", "\\U+F7C4", "\\U+F741"})
    EXPECT_EQ(win::CodePageToUtf8(kept, "CP1252"), kept);
  EXPECT_EQ(win::CodePageToUtf8("\\U+00c4", "CP1252"), "Ä");
  // In two steps: the characters as they stand, which write back as the bytes.
  EXPECT_EQ(win::CodePageCharactersToUtf8("\xC4\\U+00c4", "CP1252"), "Ä\\U+00c4");
  EXPECT_EQ(win::FileEscapesToUtf8("Ä\\U+00c4\\U+F7C4"), "ÄÄ\\U+F7C4");
}

// A UTF-8 file holds U+F700..U+F7FF as the kept bytes of their UTF-8 bytes; an
// 8-bit file carries them as escapes. Kept bytes that spell no such character
// stay.
TEST(CodePage, AUtf8FilesOwnKeptBlockBecomesEscapes) {
  const std::string own = win::Utf8FileToUtf8(
      "a\xEF\x9C\x80"
      "b\xEF\x9F\xBF\xEF\x9C");
  EXPECT_EQ(win::EscapeUtf8FilesOwnKeptBlock(own), "a\\U+F700b\\U+F7FF" + win::Utf8FileToUtf8("\xEF\x9C"));
  EXPECT_EQ(win::EscapeUtf8FilesOwnKeptBlock("a\xE4\xB8\xAD"), "a\xE4\xB8\xAD");
}

// Bytes that are no UTF-8 (from a UTF-8 file that held them) are the user's and
// are written as they are.
TEST(CodePage, BytesThatAreNoUtf8WriteAsTheyAre) {
  EXPECT_EQ(win::Utf8ToCodePage("a\xFF\xF3\xF3"
                                "b\xED\xA0\x80",
                                "CP936"),
            "a\xFF\xF3\xF3"
            "b\xED\xA0\x80");
}

// The 8-bit host's handover: what code page 936 lacks as an escape, both ways;
// a kept byte too, so that it comes back as that byte.
TEST(CodePage, TheEightBitHostHandsOverEscapes) {
  EXPECT_EQ(win::Utf8ToCp936Escaped("中Ø"), "\xD6\xD0\\U+00D8");
  EXPECT_EQ(win::Cp936EscapedToUtf8("\xD6\xD0\\U+00D8"), "中Ø");
  EXPECT_EQ(win::Utf8ToCp936Escaped("a\xFF"), "a?");
  EXPECT_EQ(win::Utf8ToCp936Escaped("墙线\uF7C7"), "\xC7\xBD\xCF\xDF\\U+F7C7");
  EXPECT_EQ(win::Cp936EscapedToUtf8("\xC7\xBD\xCF\xDF\\U+F7C7"), "墙线\uF7C7");
}

// A file's text, read and written again, is the same bytes, whatever they are:
// a byte with no character of its own, a character the code page writes as
// other bytes (932 reads EE 52 and FB 6E as one character) and, in UTF-8 files,
// bytes that are no UTF-8 or that spell a kept byte's own character are kept.
TEST(CodePage, AFileTextWritesBackAsItsOwnBytes) {
  struct Case {
    std::string bytes;
    const char* codePage;  // nullptr: a UTF-8 file
    std::string utf8;      // empty: not checked
  };
  const Case cases[] = {
      {"\xC7\xBD\xCF\xDF\xC7", "CP936", "墙线\uF7C7"},
      {"\xC7\xBD\xC7 A", "CP936", "墙\uF7C7 A"},
      {"\x81\xC4", "CP1252", "\uF781Ä"},
      {"\xEE\xEE\x52", "CP932", ""},
      {"\xEE\x52\xFB\x6E", "CP932", "\uF7EER\u7501"},
      {"\x82\xA0\xEE\xEE", "CP932", "あ\uF7EE\uF7EE"},
      {"caf\xE9 \xFF\xFE end", nullptr, "caf\uF7E9 \uF7FF\uF7FE end"},
      {"\xE4\xB8\xAD\xEF\x9F\x87", nullptr, "中\uF7EF\uF79F\uF787"},
      {"\xEF\x9C\x80", nullptr, "\uF7EF\uF79C\uF780"},
      {"\xEF\x9C\x8A", nullptr, "\uF7EF\uF79C\uF78A"},
      {"\xED\xA0\x80\xE4\xB8", nullptr, "\uF7ED\uF7A0\uF780\uF7E4\uF7B8"},
      // 1258 holds a text's last character back for a combining mark that may follow.
      {"Vi\xEAt \xEA", "CP1258", "Viêt ê"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const std::string utf8 = c.codePage ? win::CodePageToUtf8(c.bytes, c.codePage) : win::Utf8FileToUtf8(c.bytes);
    if (!c.utf8.empty()) {
      EXPECT_EQ(utf8, c.utf8);
    }
    EXPECT_EQ(c.codePage ? win::Utf8ToCodePage(utf8, c.codePage) : win::Utf8ToUtf8File(utf8), c.bytes);
  }
}

// Only a byte from 0x80 on is ever kept, so only such a one is written back as
// a byte: the characters that would stand for the others are written as any
// character, never as a line break, a carriage return or a NUL inside a text;
// and an 8-bit program's escape of one stays the text it is.
TEST(CodePage, OnlyBytesFrom0x80OnAreKept) {
  EXPECT_EQ(win::Utf8ToCodePage("a\uF70Ab\uF700\uF7C7", "CP1252"), "a\\U+F70Ab\\U+F700\xC7");
  EXPECT_EQ(win::Utf8ToUtf8File("a\uF70D"), "a\xEF\x9C\x8D");
  EXPECT_EQ(win::Cp936EscapedToUtf8("\\U+F70A \\U+F77F \\U+F780"), "\\U+F70A \\U+F77F \uF780");
}

// A drawing's structure is ASCII, so its code page must read ASCII as ASCII.
TEST(CodePage, ADrawingNamesOnlyACodePageThatReadsAsciiAsAscii) {
  const std::pair<const char*, bool> cases[] = {{"CP1252", true}, {"CP932", true},  {"CP936", true},   {"CP1258", true},
                                                {"CP933", false}, {"CP037", false}, {"CP99999", false}};
  for (const auto& [codePage, known] : cases) EXPECT_EQ(win::KnownCodePage(codePage), known) << codePage;
}

}  // namespace
