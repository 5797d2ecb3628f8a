/*
 * Runs the same phrase-library checks on both file layouts, 8-bit and UTF-16. Files are built with
 * PhraseFileWriter and read back through a Reader that gives both layouts' results as UTF-16
 * texts. The cases fix which entries count as categories, which block of phrases a name finds, and
 * where an empty phrase or a full field ends the text. They also check how far-off offsets and
 * files cut short are handled. A last test checks that narrow text comes back as raw bytes.
 */
#include "vok/graphics/phrase_library.h"

#include <gtest/gtest.h>

#include "common/byte_reader.h"
#include "tests/vok/graphics/phrase_file_writer.h"

namespace {

using Texts = std::vector<std::u16string>;

// Both layouts answer through one interface here.
struct Reader {
  bool wide;
  Texts Categories(const std::string& file) const {
    if (wide) return WidePhraseCategories(AsBytes(file));
    Texts out;
    // Each narrow byte is widened on its own, so text outside ASCII comes back as one unit per
    // byte.
    for (const auto& s : NarrowPhraseCategories(AsBytes(file))) out.emplace_back(s.begin(), s.end());
    return out;
  }
  Texts Phrases(const std::string& file, const std::u16string& category) const {
    if (wide) return WidePhrases(AsBytes(file), category);
    Texts out;
    // The category is narrowed unit by unit to char, which keeps the ASCII names the cases use.
    const std::string narrow(category.begin(), category.end());
    for (const auto& s : NarrowPhrases(AsBytes(file), narrow)) out.emplace_back(s.begin(), s.end());
    return out;
  }
};

class PhraseLibraryTest : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter chooses the layout for the reader and the writer together.
  Reader reader{GetParam()};
  PhraseFileWriter writer{GetParam()};
};

TEST_P(PhraseLibraryTest, CategoriesInUseInEntryOrder) {
  writer.Category(0, 2, u"Doors", {u"D1"});
  writer.Category(1, 1, u"Free", {u"F"});
  writer.Category(3, 7, u"Walls", {});
  writer.Category(4, -3, u"Neg", {});
  // Flags 2 and 7 are listed, while 1, -3 and the unset entry 2 are not; the result keeps entry
  // order.
  EXPECT_EQ(reader.Categories(writer.Bytes()), (Texts{u"Doors", u"Walls"}));
}

TEST_P(PhraseLibraryTest, NoCategoryInUse) {
  writer.Category(0, 0, u"A", {u"x"});
  writer.Category(1, 1, u"B", {u"x"});
  EXPECT_TRUE(reader.Categories(writer.Bytes()).empty());
  EXPECT_TRUE(reader.Phrases(writer.Bytes(), u"A").empty());
}

TEST_P(PhraseLibraryTest, PhrasesOfTheFirstMatchingCategory) {
  writer.Category(0, 2, u"Same", {u"first", u"second"});
  writer.Category(1, 2, u"Same", {u"other"});
  writer.Category(2, 2, u"Empty", {});
  writer.Category(3, 2, u"Gap", {u"a", u"", u"c"});
  EXPECT_EQ(reader.Phrases(writer.Bytes(), u"Same"), (Texts{u"first", u"second"}));
  EXPECT_TRUE(reader.Phrases(writer.Bytes(), u"Empty").empty());
  // The empty second phrase ends the list, so c after it is never returned; the name must match
  // exactly, so "same" finds nothing.
  EXPECT_EQ(reader.Phrases(writer.Bytes(), u"Gap"), (Texts{u"a"}));
  EXPECT_TRUE(reader.Phrases(writer.Bytes(), u"same").empty());
  EXPECT_TRUE(reader.Phrases(writer.Bytes(), u"None").empty());
}

TEST_P(PhraseLibraryTest, HundredFullPhrases) {
  Texts all;
  for (int i = 0; i < 100; ++i) all.push_back(u"p" + std::u16string(16, static_cast<char16_t>(u'a' + i % 26)));
  writer.Category(0, 2, u"Full", all);
  // Each phrase fills all 17 units with no terminator and still comes back whole.
  EXPECT_EQ(reader.Phrases(writer.Bytes(), u"Full"), all);
}

TEST_P(PhraseLibraryTest, UnterminatedFieldsAreBounded) {
  const std::u16string longName(GetParam() ? 17 : 18, u'N');
  writer.Category(0, 2, longName + u"tail", {std::u16string(17, u'x') + u"more"});
  // The name fills its field, 18 narrow or 17 wide units, and the tail past it is never read.
  EXPECT_EQ(reader.Categories(writer.Bytes()), Texts{longName});
  EXPECT_EQ(reader.Phrases(writer.Bytes(), longName), Texts{std::u16string(17, u'x')});
}

TEST_P(PhraseLibraryTest, OffsetsAndFilesCutShort) {
  writer.Category(0, 2, u"Far", {u"x"});
  writer.Offset(0, 0xFFFFFFF0u);
  writer.Category(1, 2, u"Cut", {u"one", u"two"});
  std::string file = writer.Bytes();
  EXPECT_TRUE(reader.Phrases(file, u"Far").empty());
  // Cut inside the second phrase: the part present is kept, nothing after it.
  const std::size_t unit = GetParam() ? 2 : 1;
  // Each category's block holds 100 phrases of 17 units, so entry 1's block starts after entry
  // 0's: at 1200 + 1700 narrow and 2000 + 3400 wide.
  const std::size_t block = GetParam() ? 2000 + 3400 : 1200 + 1700;
  EXPECT_EQ(reader.Phrases(file.substr(0, block + 17 * unit + 2 * unit), u"Cut"), (Texts{u"one", u"tw"}));
  // A file cut inside the header keeps the entries it holds whole.
  const std::size_t entry = GetParam() ? 40 : 24;
  // One byte short of two entries keeps only entry 0.
  EXPECT_EQ(reader.Categories(file.substr(0, entry * 2 - 1)), Texts{u"Far"});
  EXPECT_TRUE(reader.Categories("").empty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, PhraseLibraryTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Wide" : "Narrow"; });

TEST(PhraseLibrary, NarrowTextIsCodePage936Bytes) {
  PhraseFileWriter writer(false);
  writer.Category(0, 2, u"AB", {});
  std::string& file = writer.Bytes();
  file[2] = static_cast<char>(0xC3);  // 门 in code page 936
  file[3] = static_cast<char>(0xC5);
  file[4] = 0;
  EXPECT_EQ(NarrowPhraseCategories(AsBytes(file)), std::vector<std::string>{"\xC3\xC5"});
}

}  // namespace
