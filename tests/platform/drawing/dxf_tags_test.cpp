/*
 * Tests the DXF tag reader and writer. ReadTags parses whole text into code/value tags with an ok
 * flag and an error. TagCursor yields the same tags from input it pulls piece by piece through a
 * refill callback. WriteTags output reads back unchanged, and a seed file opening with a comment
 * still loads through db::ReadDrawing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/drawing/drawing_file.h"
#include "platform/drawing/dxf_tags.h"

namespace {

TEST(DxfTags, ReadsCodesWithBlanksAndCrLf) {
  // Blank-padded codes and CRLF line ends are accepted; reading stops at the EOF tag, which is not
  // itself kept, so the junk after it is never parsed.
  auto read = dxf::ReadTags("  0\r\nSECTION\r\n  2\r\nHEADER\r\n0\nEOF\ntrailing junk\n");
  ASSERT_TRUE(read.ok());
  ASSERT_EQ(read.tags.size(), 2u);
  EXPECT_EQ(read.tags[0], (dxf::Tag{0, "SECTION"}));
  EXPECT_EQ(read.tags[1], (dxf::Tag{2, "HEADER"}));
}

TEST(DxfTags, RefusesBadInput) {
  // A code that is no number, a code without a value line, a five-digit code and a fractional code
  // are each refused.
  for (const char* bad : {"x\nSECTION\n", "0\n", "99999\nA\n", "0\nA\n1.5\nB\n"})
    EXPECT_FALSE(dxf::ReadTags(bad).ok()) << bad;
}

// Input taken in pieces reads as the same input held whole, wherever the pieces
// cut a line, a line end or the blank lines at the end.
TEST(DxfTags, InputInPiecesReadsAsInputInMemory) {
  const std::string value(100, 'v');
  for (const std::string& input :
       {"  0\r\nSECTION\r\n  2\r\nHEADER\r\n1\r\n" + value + "\r\n0\nEOF\ntrailing junk\n",
        std::string("0\nLINE\n8\n0\n\n\n \n"), std::string("0\nLINE\n8\n0\n\n\nx\n"),
        std::string("0\nLINE\n8"), std::string("0\nLINE\n8\n0")}) {
    const dxf::TagReadResult whole = dxf::ReadTags(input);
    for (std::size_t piece : {1, 2, 3, 7, 64}) {
      std::size_t at = 0;
      // Each call appends at most piece bytes and returns false once nothing is left; e.g. piece 7
      // on a 9-byte input gives 7, then 2, then false.
      dxf::TagCursor cursor([&](std::string& buffer) {
        const std::string next = input.substr(at, piece);
        at += next.size();
        buffer += next;
        return !next.empty();
      });
      std::vector<dxf::Tag> tags;
      dxf::TagView tag;
      while (cursor.Next(tag)) tags.push_back({tag.code, std::string(tag.value)});
      EXPECT_EQ(tags, whole.tags) << input << " in pieces of " << piece;
      // The error must match too, so inputs cut off mid-tag fail the same way in pieces.
      EXPECT_EQ(cursor.error(), whole.error) << input << " in pieces of " << piece;
    }
  }
}

// A comment (999) may stand anywhere, even before the first section or between
// a point's coordinates, and is no part of the drawing.
TEST(DxfTags, CommentsArePassedOver) {
  // The empty comment and the one whose value " 999" looks like a code are dropped as well.
  auto read = dxf::ReadTags("999\nmade by a library\n0\nSECTION\n999\n\n2\nENTITIES\n0\nPOINT\n10\n1\n999\nx\n"
                            "20\n2\n999\n 999\n0\nENDSEC\n999\nlast\n0\nEOF\n");
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.tags, (std::vector<dxf::Tag>{
                           {0, "SECTION"}, {2, "ENTITIES"}, {0, "POINT"}, {10, "1"}, {20, "2"}, {0, "ENDSEC"}}));
  std::ifstream in(std::string(VOK_SOURCE_DIR) + "/fuzz/drawing/seeds/comment-before-the-first-section.dxf",
                   std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(file.starts_with("999\n"));
  std::string error;
  auto d = db::ReadDrawing(file, error);
  ASSERT_TRUE(d) << error;
  // Groups 10, 20 and 30 join into one point, the comment between them notwithstanding.
  EXPECT_EQ(db::GroupPoint(db::Entities(*d)[0]->groups, 10), (db::Point3{1, 2, 3}));
}

TEST(DxfTags, WriteThenReadIsIdentity) {
  // A leading blank in a value and a four-digit code must survive the round trip.
  std::vector<dxf::Tag> tags = {{0, "LINE"}, {8, " lead blank"}, {10, "1.5"}, {1071, "-7"}};
  auto back = dxf::ReadTags(dxf::WriteTags(tags));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.tags, tags);
}

}  // namespace
