/*
 * Tests ByteReader on an eight-byte array: both byte orders, failed reads that leave the cursor
 * and output alone, NUL-ended 8- and 16-bit strings inside fixed fields, and Expect taking only a
 * match.
 */
#include "common/byte_reader.h"

#include <gtest/gtest.h>

#include <array>

namespace {

const std::array<std::uint8_t, 8> kBytes = {0x34, 0x12, 0xFE, 0xFF, 'a', 'b', 0, 'z'};

TEST(ByteReader, ReadsBothByteOrders) {
  ByteReader r(kBytes);
  std::uint16_t le = 0, be = 0;
  ASSERT_TRUE(r.U16LE(le));
  EXPECT_EQ(le, 0x1234);
  r.Seek(0);
  ASSERT_TRUE(r.U16BE(be));
  EXPECT_EQ(be, 0x3412);
  std::int16_t s = 0;
  // Reads from position 2 after U16BE: FE FF little-endian is 0xFFFE, which is -2 as a signed
  // 16-bit value.
  ASSERT_TRUE(r.I16LE(s));
  EXPECT_EQ(s, -2);
  std::uint32_t u = 0;
  r.Seek(0);
  ASSERT_TRUE(r.U32LE(u));
  EXPECT_EQ(u, 0xFFFE1234u);
  r.Seek(0);
  ASSERT_TRUE(r.U32BE(u));
  EXPECT_EQ(u, 0x3412FEFFu);
}

TEST(ByteReader, FailedReadsLeaveCursorAndOutput) {
  ByteReader r(kBytes);
  // Position 7 leaves one byte, too few for a 16- or 32-bit read.
  ASSERT_TRUE(r.Seek(7));
  std::uint16_t w = 99;
  EXPECT_FALSE(r.U16LE(w));
  EXPECT_EQ(w, 99);
  EXPECT_EQ(r.Position(), 7u);
  std::uint32_t d = 7;
  EXPECT_FALSE(r.U32BE(d));
  EXPECT_EQ(d, 7u);
  // Seeking to the size itself is allowed and is the end; one past it fails.
  EXPECT_TRUE(r.Seek(8));
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.Seek(9));
  EXPECT_FALSE(r.Skip(1));
  std::span<const std::uint8_t> span;
  EXPECT_FALSE(r.Span(1, span));
  std::string text = "keep";
  EXPECT_FALSE(r.CString(1, text));
  EXPECT_EQ(text, "keep");
}

TEST(ByteReader, CStringStopsAtNulOrFieldEnd) {
  ByteReader r(kBytes);
  r.Seek(4);
  std::string text;
  // The field 'a','b',0,'z' ends at the NUL, yet the cursor moves over all four bytes to 8.
  ASSERT_TRUE(r.CString(4, text));
  EXPECT_EQ(text, "ab");
  EXPECT_EQ(r.Position(), 8u);
  r.Seek(4);
  // A two-byte field with no NUL gives the whole field.
  ASSERT_TRUE(r.CString(2, text));
  EXPECT_EQ(text, "ab");
}

TEST(ByteReader, CString16StopsAtNul) {
  const std::array<std::uint8_t, 8> units = {'h', 0, 0x2D, 0x4E, 0, 0, 'x', 0};
  ByteReader r(units);
  std::u16string text;
  // Four units of 16 bits are 8 bytes: 'h', U+4E2D, then a NUL that stops the text while the field
  // is still consumed.
  ASSERT_TRUE(r.CString16LE(4, text));
  EXPECT_EQ(text, u"h\u4E2D");
  EXPECT_TRUE(r.AtEnd());
  r.Seek(2);
  // From 2 only 6 bytes remain for 8, so the read fails and the cursor stays.
  EXPECT_FALSE(r.CString16LE(4, text));
  EXPECT_EQ(r.Position(), 2u);
}

TEST(ByteReader, ExpectTakesOnlyAMatch) {
  ByteReader r(kBytes);
  const std::array<std::uint8_t, 2> wrong = {0x34, 0x13};
  const std::array<std::uint8_t, 2> right = {0x34, 0x12};
  EXPECT_FALSE(r.Expect(wrong));
  EXPECT_EQ(r.Position(), 0u);
  EXPECT_TRUE(r.Expect(right));
  EXPECT_EQ(r.Position(), 2u);
}

}  // namespace
