/*
 * Checks the slide library layout by building libraries with PutSlide and RemoveSlide, then
 * reading them back through ReadSlideDirectory, FindSlideEntry and SlideData. Every expected
 * number follows one layout: a 32-byte header, then one 36-byte directory entry per slide (a
 * 32-byte name field, then the offset in its last four bytes), then a 36-byte zero entry that ends
 * the directory, then the slide bytes in directory order. Adding or removing a slide therefore
 * shifts every offset by 36, and resizing one slide shifts only the slides after it. Damaged
 * headers, names or offsets make the calls return an empty result.
 */
#include "vok/graphics/slide_library.h"

#include <gtest/gtest.h>

namespace {

std::string Slide(char fill, std::size_t size) { return std::string(size, fill); }

// Offsets and Extract dereference every result unchecked, so callers pass only a library that
// reads and a name that is in it.
std::vector<std::uint32_t> Offsets(const std::string& library) {
  std::vector<std::uint32_t> out;
  const auto dir = ReadSlideDirectory(library);
  for (const auto& e : dir->entries) out.push_back(e.offset);
  return out;
}

std::string Extract(const std::string& library, std::string_view name) {
  const auto dir = ReadSlideDirectory(library);
  return std::string(*SlideData(library, *dir, *FindSlideEntry(*dir, name)));
}

// A library of three slides A (100 bytes), B (50) and C (70).
std::string ThreeSlides() {
  std::string lib = *PutSlide("", "A", Slide('a', 100));
  lib = *PutSlide(lib, "B", Slide('b', 50));
  return *PutSlide(lib, "C", Slide('c', 70));
}

// One slide: 32 header + 36 entry + 36 end entry = 104, so the 11 slide bytes start at 104 and
// bytes 68 to 103 are the zero end entry.
TEST(SlideLibrary, NewLibraryHoldsOneEntryAt104) {
  const auto lib = PutSlide("", "S1", "slide-bytes");
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->size(), 104u + 11);
  EXPECT_EQ(lib->substr(0, 32), SlideLibraryHeader());
  EXPECT_EQ(lib->substr(32, 3), std::string("S1\0", 3));
  EXPECT_EQ(Offsets(*lib), std::vector<std::uint32_t>{104});
  EXPECT_EQ(lib->substr(68, 36), std::string(36, '\0'));
  EXPECT_EQ(lib->substr(104), "slide-bytes");
}

// Two entries push the data to 32 + 72 + 36 = 140, and B follows A's 100 bytes at 240.
TEST(SlideLibrary, AddingMovesEveryOffsetBy36) {
  const std::string lib = *PutSlide(*PutSlide("", "A", Slide('a', 100)), "B", Slide('b', 50));
  EXPECT_EQ(Offsets(lib), (std::vector<std::uint32_t>{140, 240}));
  EXPECT_EQ(Extract(lib, "A"), Slide('a', 100));
  EXPECT_EQ(Extract(lib, "B"), Slide('b', 50));
}

TEST(SlideLibrary, ReplacingKeepsItsOffsetAndMovesTheOthers) {
  const std::string before = ThreeSlides();
  // 32 + 3 × 36 + 36 = 176 for A, then 176 + 100 = 276 for B and 276 + 50 = 326 for C.
  EXPECT_EQ(Offsets(before), (std::vector<std::uint32_t>{176, 276, 326}));
  // A keeps 176 and grows by 30, so B moves from 276 to 306 and C from 326 to 356; the directory
  // size does not change.
  const std::string after = *PutSlide(before, "A", Slide('A', 130));
  EXPECT_EQ(Offsets(after), (std::vector<std::uint32_t>{176, 306, 356}));
  EXPECT_EQ(Extract(after, "A"), Slide('A', 130));
  EXPECT_EQ(Extract(after, "C"), Slide('c', 70));
  EXPECT_EQ(after.size(), before.size() + 30);
}

TEST(SlideLibrary, RemovingTheMiddleSlide) {
  // Dropping B's entry moves A back by 36 to 140, and C loses both those 36 bytes and B's 50.
  const std::string after = *RemoveSlide(ThreeSlides(), "B");
  EXPECT_EQ(Offsets(after), (std::vector<std::uint32_t>{140, 326 - 36 - 50}));
  EXPECT_EQ(Extract(after, "A"), Slide('a', 100));
  EXPECT_EQ(Extract(after, "C"), Slide('c', 70));
  // A second removal of the same name finds no entry and gives an empty result.
  EXPECT_FALSE(RemoveSlide(after, "B"));
}

TEST(SlideLibrary, RemovingTheLastSlideLeavesAnEmptyLibrary) {
  // With no slides left, only the header and the zero end entry remain.
  const std::string lib = *RemoveSlide(*PutSlide("", "A", "x"), "A");
  EXPECT_EQ(lib, SlideLibraryHeader() + std::string(36, '\0'));
  EXPECT_TRUE(ReadSlideDirectory(lib)->entries.empty());
}

TEST(SlideLibrary, RefusesBadHeadersNamesAndOffsets) {
  std::string lib = ThreeSlides();
  std::string badHeader = lib;
  badHeader[30] = 1;  // one of the four zero bytes
  EXPECT_FALSE(ReadSlideDirectory(badHeader));
  EXPECT_FALSE(PutSlide(badHeader, "D", "x"));
  EXPECT_FALSE(ReadSlideDirectory(lib.substr(0, 31)));

  // A name needs 1 to 31 bytes so that its 32-byte field keeps a zero byte, as the S1 field shows;
  // 31 bytes are accepted and 32 are refused.
  EXPECT_FALSE(PutSlide("", "", "x"));
  EXPECT_FALSE(PutSlide("", std::string(32, 'N'), "x"));
  EXPECT_TRUE(PutSlide("", std::string(31, 'N'), "x"));

  std::string pastEnd = lib;
  pastEnd[32 + 36 + 32 + 3] = 0x7F;  // B's offset far past the end
  // The directory still reads, but with offsetsValid false no slide's data is given, not even A's
  // intact one, and no change is made.
  const auto dir = ReadSlideDirectory(pastEnd);
  ASSERT_TRUE(dir);
  EXPECT_FALSE(dir->offsetsValid);
  EXPECT_FALSE(SlideData(pastEnd, *dir, 1));
  EXPECT_FALSE(SlideData(pastEnd, *dir, 0));
  EXPECT_FALSE(PutSlide(pastEnd, "D", "x"));
  EXPECT_FALSE(RemoveSlide(pastEnd, "A"));
}

TEST(SlideLibrary, ShortDirectoryEndsTheWalk) {
  const std::string lib = ThreeSlides();
  // 20 bytes are too few for a second 36-byte entry, so the walk stops after A without meeting the
  // end entry.
  const auto dir = ReadSlideDirectory(lib.substr(0, 32 + 36 + 20));
  ASSERT_TRUE(dir);
  ASSERT_EQ(dir->entries.size(), 1u);
  EXPECT_FALSE(dir->hasEndMarker);
}

TEST(SlideLibrary, GroupsCompareTheSecondByte) {
  // These cases match a case-sensitive test on the byte at index 1 alone, with two one-byte names
  // counting as equal.
  EXPECT_TRUE(InSlideGroup("SA12", "SA"));
  EXPECT_TRUE(InSlideGroup("XA", "SA"));
  EXPECT_FALSE(InSlideGroup("SA1", "sa"));
  EXPECT_TRUE(InSlideGroup("S", "T"));
}

TEST(SlideLibrary, RemovingAGroupCutsEveryRun) {
  std::string lib = *PutSlide("", "SA1", Slide('1', 10));
  lib = *PutSlide(lib, "SA2", Slide('2', 20));
  lib = *PutSlide(lib, "SB1", Slide('3', 30));
  lib = *PutSlide(lib, "SA3", Slide('4', 40));
  lib = *PutSlide(lib, "SC1", Slide('5', 50));
  std::vector<std::string> removed;
  // Lower-case sa matches no name, so nothing is removed and the result is empty.
  EXPECT_FALSE(RemoveSlideGroup(lib, "sa", removed));
  const auto after = RemoveSlideGroup(lib, "SA", removed);
  ASSERT_TRUE(after);
  EXPECT_EQ(removed, (std::vector<std::string>{"SA1", "SA2", "SA3"}));
  // The SA runs before and after SB1 are all cut; two entries leave the data at 140, and SB1's 30
  // bytes put SC1 at 170.
  EXPECT_EQ(Offsets(*after), (std::vector<std::uint32_t>{140, 170}));
  EXPECT_EQ(Extract(*after, "SB1"), Slide('3', 30));
  EXPECT_EQ(Extract(*after, "SC1"), Slide('5', 50));
}

TEST(SlideLibrary, GroupByNumber) {
  std::string lib = *PutSlide("", "SA1", "a");
  lib = *PutSlide(lib, "SA3", "b");
  lib = *PutSlide(lib, "SA1000", "c");
  lib = *PutSlide(lib, "SA-4", "d");
  lib = *PutSlide(lib, "SB7", "e");
  const auto dir = ReadSlideDirectory(lib);
  // The slots are indexed by the number after the two-letter prefix, and SA1000 is expected in the
  // last of the 1000 slots; a group with no entries gives no slots at all.
  const auto slots = SlideGroupByNumber(*dir, "SA");
  ASSERT_EQ(slots.size(), 1000u);
  EXPECT_FALSE(slots[0]);
  EXPECT_EQ(slots[1], "SA1");
  EXPECT_FALSE(slots[2]);
  EXPECT_EQ(slots[3], "SA3");
  EXPECT_FALSE(slots[998]);
  EXPECT_EQ(slots[999], "SA1000");
  EXPECT_TRUE(SlideGroupByNumber(*dir, "SC").empty());
  // No number reads 0; a later entry with the same number wins.
  lib = *PutSlide(lib, "SAX", "f");
  lib = *PutSlide(lib, "SA", "g");
  const auto again = SlideGroupByNumber(*ReadSlideDirectory(lib), "SA");
  EXPECT_EQ(again[0], "SA");
}

}  // namespace
