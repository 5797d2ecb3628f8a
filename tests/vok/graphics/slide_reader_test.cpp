/*
 * Writes slides with SldWriter in either byte order and checks that ReadSlide turns them into
 * sizes and a list of records. Broken headers are refused, while broken records only end the list
 * and keep the records before them. The slide_picture functions are then checked as they map a
 * slide onto a view and turn its records into list items and draw steps. ListText and DrawText
 * render those items and steps as short strings, so each case compares in one line.
 */
#include "vok/graphics/slide_reader.h"

#include <gtest/gtest.h>

#include "common/byte_reader.h"
#include "tests/vok/graphics/sld_writer.h"
#include "vok/graphics/slide_library.h"
#include "vok/graphics/slide_picture.h"

namespace {

// Gives an empty optional when ReadSlide refuses the bytes, so tests assert on it before use.
std::optional<Slide> Read(const SldWriter& w) { return ReadSlide(AsBytes(w.Bytes())); }

// One record of each kind: vector, offset vector, common endpoint, colour and a three-vertex fill,
// ended by End.
SldWriter Sample(bool big) {
  SldWriter w(200, 100, big);
  w.Vector(10, 20, 30, 40).Offset(-3, 5).Common(1, -2, 3, 4).Colour(7);
  w.Fill({{1, -2}, {3, 4}, {5, -6}});
  return std::move(w.End());
}

TEST(SlideReader, BothByteOrdersReadAlike) {
  // Both byte orders must give the same sizes, kinds and signed coordinates.
  for (bool big : {false, true}) {
    SCOPED_TRACE(big);
    const auto slide = Read(Sample(big));
    ASSERT_TRUE(slide);
    EXPECT_EQ(slide->width, 200);
    EXPECT_EQ(slide->height, 100);
    ASSERT_EQ(slide->records.size(), 5u);
    const auto& r = slide->records;
    EXPECT_EQ(r[0].kind, SlideRecord::Kind::Vector);
    EXPECT_EQ(r[0].from, (SlidePixel{10, 20}));
    EXPECT_EQ(r[0].to, (SlidePixel{30, 40}));
    EXPECT_EQ(r[1].kind, SlideRecord::Kind::OffsetVector);
    EXPECT_EQ(r[1].delta, (SlidePixel{-3, 5}));
    EXPECT_EQ(r[2].kind, SlideRecord::Kind::CommonEndpoint);
    EXPECT_EQ(r[2].delta, (SlidePixel{1, -2}));
    EXPECT_EQ(r[2].delta2, (SlidePixel{3, 4}));
    EXPECT_EQ(r[3].colour, 7);
    ASSERT_EQ(r[4].vertices.size(), 3u);
    EXPECT_EQ(r[4].vertices[0], (SlidePixel{1, -2}));
    EXPECT_EQ(r[4].vertices[2], (SlidePixel{5, -6}));
  }
}

TEST(SlideReader, RefusesBadHeaders) {
  // A header is refused for a fourth writer argument of 1, a zero width or height, a cut header,
  // or a changed byte at index 17.
  EXPECT_FALSE(Read(SldWriter(10, 10, false, 1)));
  EXPECT_FALSE(Read(SldWriter(0, 10)));
  EXPECT_FALSE(Read(SldWriter(10, 0, true)));
  const std::string header = SldWriter(10, 10).Bytes();
  EXPECT_FALSE(ReadSlide(AsBytes(header.substr(0, 30))));
  std::string wrongType = header;
  wrongType[17] = 'W';
  EXPECT_FALSE(ReadSlide(AsBytes(wrongType)));
  EXPECT_TRUE(ReadSlide(AsBytes(header)));  // no records, no end: an empty picture
}

TEST(SlideReader, TruncatedSlideKeepsWhatCameBefore) {
  const std::string bytes = Sample(false).Bytes();
  // 31 header bytes, the 8-byte first vector and 2 bytes of the next record: the cut record is
  // dropped and the first is kept.
  const auto slide = ReadSlide(AsBytes(bytes.substr(0, 31 + 8 + 2)));
  ASSERT_TRUE(slide);
  EXPECT_EQ(slide->records.size(), 1u);
}

TEST(SlideReader, LongFillIsReadWhole) {
  SldWriter w(10, 10);
  // All five vertices go into one record, and the colour after them is still reached.
  w.Fill({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}).Colour(3).End();
  const auto slide = Read(w);
  ASSERT_TRUE(slide);
  ASSERT_EQ(slide->records.size(), 2u);
  EXPECT_EQ(slide->records[0].vertices.size(), 5u);
  EXPECT_EQ(slide->records[1].colour, 3);
}

TEST(SlideReader, BadFillMarkerEndsTheSlide) {
  SldWriter w(10, 10);
  // The fill asks for three vertices; after one, 0x1234 stands where the next 0xFD00 should be, so
  // reading stops with that one vertex and the colour and end are never read.
  w.Word(0xFD00).Word(3).Word(0).Word(0xFD00).Word(1).Word(1).Word(0x1234).Colour(1).End();
  const auto slide = Read(w);
  ASSERT_TRUE(slide);
  ASSERT_EQ(slide->records.size(), 1u);
  EXPECT_EQ(slide->records[0].vertices.size(), 1u);
}

TEST(SlidePicture, MapsTheSlideOntoTheView) {
  Slide slide;
  slide.width = 200;
  slide.height = 100;
  // The 200 by 100 slide comes out at scale 1 with its centre (100,50) on (50,50), so x spans -50
  // to 150 and y 0 to 100.
  const SlideMapping m = MapSlideToView(slide, 100, 50, 50);
  EXPECT_DOUBLE_EQ(m.Map({0, 0}).x, -50);
  EXPECT_DOUBLE_EQ(m.Map({0, 0}).y, 0);
  EXPECT_DOUBLE_EQ(m.Map({200, 100}).x, 150);
  EXPECT_DOUBLE_EQ(m.Map({200, 100}).y, 100);
}

// Items as text, pixel scale 1 at the origin.
std::string ListText(const SldWriter& w) {
  const auto slide = Read(w);
  std::string out;
  for (const SlideItem& item : SlideListItems(*slide, SlideMapping{})) {
    out += item.kind == SlideItem::Kind::Colour ? "C" + std::to_string(item.colour)
           : item.kind == SlideItem::Kind::Solid ? "S" : "L";
    for (const SlidePoint& p : item.points) {
      out += " " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    out += ";";
  }
  return out;
}

TEST(SlidePicture, ListItems) {
  // In list items a vector joins the current line when either of its ends is the line's last
  // point, and adds its other end; a colour record or a fill, even one with zero count, ends the
  // line.
  struct Case {
    const char* name;
    SldWriter slide;
    const char* items;
  };
  // Offset vectors add to the last point: 1,1 + (2,-1) = 3,0, then + (1,1) = 4,1. A common
  // endpoint starts a line of its own at the last point plus its second delta, then plus its
  // first: 5,5 + (-1,-1) = 4,4 and 5,5 + (1,1) = 6,6.
  const Case cases[] = {
      {"joined vectors", std::move(SldWriter(9, 9).Vector(1, 1, 2, 2).Vector(3, 3, 1, 1)), "L 2,2 1,1 3,3;"},
      {"colour splits", std::move(SldWriter(9, 9).Vector(1, 1, 2, 2).Colour(5).Vector(3, 3, 1, 1)),
       "L 2,2 1,1;C5;L 1,1 3,3;"},
      {"continues from the from point", std::move(SldWriter(9, 9).Vector(1, 1, 2, 2).Vector(1, 1, 4, 4)),
       "L 2,2 1,1 4,4;"},
      {"offset vectors", std::move(SldWriter(9, 9).Vector(1, 1, 2, 2).Offset(2, -1).Offset(1, 1)),
       "L 2,2 1,1 3,0 4,1;"},
      {"common endpoint", std::move(SldWriter(9, 9).Vector(5, 5, 6, 6).Common(1, 1, -1, -1)),
       "L 6,6 5,5;L 4,4 6,6;"},
      {"fill cut to four", std::move(SldWriter(9, 9).Fill({{1, -1}, {2, 2}, {3, -3}, {4, 4}, {5, 5}})),
       "S 1,1 2,2 3,3 4,4;"},
      {"fill vertex with x 0 passed over",
       std::move(SldWriter(9, 9).Fill({{1, 1}, {2, 2}, {3, 3}, {0, 4}})), "S 1,1 2,2 3,3;"},
      {"every fill vertex with x 0", std::move(SldWriter(9, 9).Fill({{0, -1}, {2, 2}, {3, -3}, {0, 4}})),
       "S 2,2 3,3;"},
      {"zero count passed over", std::move(SldWriter(9, 9).Fill({}, 0).Colour(2)), "C2;"},
      {"zero count still ends the line",
       std::move(SldWriter(9, 9).Vector(1, 1, 2, 2).Fill({}, 0).Vector(3, 3, 1, 1)), "L 2,2 1,1;L 1,1 3,3;"},
  };
  for (const Case& c : cases) EXPECT_EQ(ListText(c.slide), c.items) << c.name;
}

// Commands and points are followed by spaces, each Empty step becomes "|" and a colour becomes C
// with its number; "pline" is passed as the command for lines.
std::string DrawText(const SldWriter& w) {
  const auto slide = Read(w);
  std::string out;
  for (const SlideDrawStep& s : SlideDrawSteps(*slide, SlideMapping{}, "pline")) {
    switch (s.kind) {
      case SlideDrawStep::Kind::Command: out += s.command + " "; break;
      case SlideDrawStep::Kind::Point:
        out += std::to_string(static_cast<int>(s.point.x)) + "," + std::to_string(static_cast<int>(s.point.y)) + " ";
        break;
      case SlideDrawStep::Kind::Empty: out += "| "; break;
      case SlideDrawStep::Kind::Colour: out += "C" + std::to_string(s.colour) + " "; break;
    }
  }
  return out;
}

TEST(SlidePicture, DrawSteps) {
  // Unlike list items, a colour step sits inside the pline without ending it, and each line closes
  // with one empty step.
  EXPECT_EQ(DrawText(SldWriter(9, 9).Vector(1, 1, 2, 2).Colour(4).Vector(3, 3, 1, 1)),
            "pline 2,2 1,1 C4 3,3 | ");
  // With no earlier point the offset starts at 0,0; the common endpoint then builds from 1,1: 1,1
  // + (2,2) = 3,3 and 1,1 + (1,0) = 2,1.
  EXPECT_EQ(DrawText(SldWriter(9, 9).Offset(1, 1).Common(1, 0, 2, 2)), "pline 0,0 1,1 | pline 3,3 2,1 | ");
  // A solid with three points gets two empty steps after them and one with four gets one; a fifth
  // vertex is left out and a vertex with x 0 is passed over.
  EXPECT_EQ(DrawText(SldWriter(9, 9).Fill({{1, 1}, {2, 2}, {3, -3}})), ".solid 1,1 2,2 3,3 | | ");
  EXPECT_EQ(DrawText(SldWriter(9, 9).Fill({{1, -1}, {2, 2}, {3, 3}, {4, -4}, {5, 5}})),
            ".solid 1,-1 2,2 3,3 4,4 | ");
  EXPECT_EQ(DrawText(SldWriter(9, 9).Fill({{1, 1}, {2, 2}, {3, 3}, {0, 4}})), ".solid 1,1 2,2 3,3 | | ");
  EXPECT_EQ(DrawText(SldWriter(9, 9).Vector(1, 1, 2, 2).Fill({}, 0).Vector(3, 3, 1, 1)),
            "pline 2,2 1,1 | pline 1,1 3,3 | ");
}

}  // namespace
