/*
 * Checks the conversion between DXF tags and typed groups. GroupsFromTags parses each tag's text
 * into the value type its code calls for, under a code page, and TagsFromGroups writes groups back
 * as tags. A Group compares, copies and moves by its value.
 */
#include <gtest/gtest.h>

#include "platform/drawing/groups.h"

namespace {

using db::Group;
using db::GroupList;

TEST(Groups, GathersPointsAndTypes) {
  // The 10/20 pair has no 30 tag, and its expected group is point (1,2,0) with a trailing 2.
  // 11/21/31 fold into one point with z 5. The 90 value 70000 stays a 32-bit integer, and the 330
  // text 1F is read as hexadecimal handle 0x1F.
  std::vector<dxf::Tag> tags = {{0, "LINE"}, {10, "1"},  {20, "2"},  {11, "3"},   {21, "4"},
                                {31, "5"},   {62, "7"}, {90, "70000"}, {330, "1F"}, {40, "2.5"}};
  auto read = db::GroupsFromTags(tags, db::FileText::Cp936);
  ASSERT_TRUE(read.ok());
  GroupList want = {{0, std::string("LINE")},
                    {10, db::Point3{1, 2, 0}, 2},
                    {11, db::Point3{3, 4, 5}},
                    {62, std::int32_t{7}},
                    {90, std::int32_t{70000}},
                    {330, db::Handle{0x1F}},
                    {40, 2.5}};
  EXPECT_EQ(read.groups, want);
}

// Texts of 12 bytes lie inside a group and longer ones apart, as do spelled
// ones with their spelling and undecoded ones; copies, moves and assignments must leave every group
// owning its own value.
TEST(Groups, KeepTheirValuesThroughCopiesAndMoves) {
  // Three hundred characters, far past the 12-byte length the comment above gives for texts kept
  // inside a group.
  const std::string longText(300, 'x');
  // The codes choose the value types: 40 real, 90 integer, 10 point, 330 handle. -0.0 and the
  // all-ones handle are edge values, and the entry given a second text carries it as its spelling.
  const GroupList values = {{1, ""},
                            {1, "123456789012"},
                            {1, "1234567890123"},
                            {1, longText},
                            {1, "\xE6\xA5\xBC\xE6\xA2\xAF"},
                            {40, -0.0},
                            {90, std::int32_t{-70000}},
                            {10, db::Point3{1, -2, 3.5}},
                            {330, db::Handle{0xFFFFFFFFFFFFFFFF}},
                            {1, "x^y", "x^y"},
                            Group::Undecoded(1, "\xC4\\U+00c4")};
  for (const Group& g : values) {
    const auto same = [&g](const Group& other) {
      EXPECT_EQ(other, g);
      EXPECT_EQ(other.Spelling(), g.Spelling());
      EXPECT_EQ(other.IsUndecoded(), g.IsUndecoded());
    };
    Group copy = g;
    same(copy);
    // Assigning over a group that already holds a long text checks that the old value is released
    // and the copy's value replaces it.
    Group assigned(7, longText);
    assigned = copy;
    same(assigned);
    Group moved = std::move(copy);
    same(moved);
    // A moved-from group must equal a default-constructed one.
    EXPECT_EQ(copy, Group());
    assigned = std::move(moved);
    same(assigned);
  }
  EXPECT_EQ(values[9].Spelling(), "x^y");
  // The spelling takes no part in equality: the spelled text equals the same text built without
  // one.
  EXPECT_EQ(values[9], Group(1, "x^y"));
  EXPECT_FALSE(values[1].Spelling());
  EXPECT_TRUE(values[10].IsUndecoded());
  EXPECT_EQ(values[10].AsText(), "\xC4\\U+00c4");
  EXPECT_FALSE(values[9].IsUndecoded());
  EXPECT_EQ(values[2].AsText(), "1234567890123");
  EXPECT_EQ(values[3].AsText(), longText);
  EXPECT_EQ(values[7].AsPoint(), (db::Point3{1, -2, 3.5}));
  EXPECT_FALSE(values[7].AsText());
  EXPECT_FALSE(values[5].AsInteger());
  // Equality needs the same code and the same value type. Real 1.0 differs from integer 1 under
  // code 40, and the same real differs between codes 40 and 41.
  EXPECT_NE(Group(40, 1.0), Group(40, std::int32_t{1}));
  EXPECT_NE(Group(40, 1.0), Group(41, 1.0));
}

TEST(Groups, RefusesBadNumbers) {
  // Each text fails to parse as the type its code calls for, down to an empty point coordinate;
  // the failing code is printed beside the check.
  for (auto tag : {dxf::Tag{40, "abc"}, dxf::Tag{62, "1e9"}, dxf::Tag{330, "xyz"}, dxf::Tag{10, ""}})
    EXPECT_FALSE(db::GroupsFromTags({tag}, db::FileText::Cp936).ok()) << tag.code;
}

TEST(Groups, Cp936TextRoundTrips) {
  GroupList groups = {{8, std::string("墙线")}, {40, 0.1}};
  std::vector<dxf::Tag> tags;
  db::TagsFromGroups(groups, db::FileText::Cp936, tags);
  // The two characters must be written as their four Cp936 bytes, and reading them back under the
  // same code page restores the original groups.
  EXPECT_EQ(tags[0].value, "\xc7\xbd\xcf\xdf");
  auto back = db::GroupsFromTags(tags, db::FileText::Cp936);
  EXPECT_EQ(back.groups, groups);
}

}  // namespace
