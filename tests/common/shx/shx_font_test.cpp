/*
 * Checks the SHX loaders and Find against real font files in the test-data folder and against
 * fixture fonts built in memory. ReadShapeSource turns the text shape source into one code plus
 * "name, NUL, values" record per glyph, and ShapeBytes strips the name, so each glyph of the
 * compiled unifont can be compared with its source. The layout tests check which loader accepts
 * which kind and which divisor it reports. They also check the order in which Find scans records
 * and how truncated or damaged files behave: a code is found with the whole file's bytes, or it is
 * reported Missing or Broken.
 */
#include "common/shx/shx_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/common/shx/shx_fixtures.h"

namespace {

using shx_fixture::Bytes;

// A file that cannot be opened yields an empty buffer rather than an error, so the test then fails
// on the loader's result.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string TestData(const char* name) { return std::string(VOK_TESTDATA) + "/shx/" + name; }

// A value of the shape source: decimal, or hexadecimal when written with a leading 0.
int SourceValue(std::string token) {
  // A sign is split off first so the leading-0 rule applies to the digits: "-010" becomes "010",
  // read as hexadecimal 16, and gives -16, while "12" gives 12 and a lone "0" is decimal 0.
  const bool negative = !token.empty() && token[0] == '-';
  if (negative) token.erase(0, 1);
  // std::stoi throws on a token that is not a number, so a malformed source value ends the test
  // with an exception.
  const int v = token.size() > 1 && token[0] == '0' ? std::stoi(token, nullptr, 16) : std::stoi(token);
  return negative ? -v : v;
}

struct SourceGlyph {
  int code;
  Bytes definition;  // name, NUL, shape bytes
};

// The definitions of a shape source: every value up to the next definition.
std::vector<SourceGlyph> ReadShapeSource(const std::string& path) {
  // Header lines start with '*' and hold code, count and name separated by commas; the count is
  // read but unused, and each value line after a header is appended to that header's glyph.
  std::ifstream in(path);
  std::vector<SourceGlyph> glyphs;
  bool inGlyph = false;
  std::string line;
  while (std::getline(in, line)) {
    // Dropping a trailing CR lets a source saved with CRLF line ends parse like one with LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '*') {
      std::stringstream header(line.substr(1));
      std::string code, count, name;
      std::getline(header, code, ',');
      std::getline(header, count, ',');
      std::getline(header, name);
      // The UNIFONT header opens no glyph, so its value lines are skipped by the check below until
      // the next header.
      inGlyph = code != "UNIFONT";
      if (!inGlyph) continue;
      // The name keeps any spaces that follow its comma; this does not matter because ShapeBytes
      // drops everything up to the first NUL.
      glyphs.push_back({SourceValue(code), Bytes(name.begin(), name.end())});
      glyphs.back().definition.push_back(0);
      continue;
    }
    // Because inGlyph only turns true after a push, glyphs.back() below always has a glyph to
    // append to.
    if (!inGlyph) continue;
    // Parentheses become spaces so that a pair such as "(2,-3)" splits into the plain tokens 2 and
    // -3.
    for (char& c : line) {
      if (c == '(' || c == ')') c = ' ';
    }
    std::stringstream values(line);
    std::string token;
    while (std::getline(values, token, ',')) {
      // A token of only spaces trims to empty (find_first_not_of gives npos), and empty tokens,
      // such as those after a trailing comma, are skipped.
      token.erase(0, token.find_first_not_of(' '));
      token.erase(token.find_last_not_of(' ') + 1);
      // The cast keeps the low byte of negative values, so -2 is stored as 254.
      if (!token.empty()) glyphs.back().definition.push_back(static_cast<std::uint8_t>(SourceValue(token)));
    }
  }
  return glyphs;
}

// The shape bytes of a definition, after its name (the compiler drops the names).
Bytes ShapeBytes(std::span<const std::uint8_t> definition) {
  // With no NUL the result is the empty range at the end; for "AB", NUL, 1, 2 the result is {1,
  // 2}.
  auto name = std::find(definition.begin(), definition.end(), 0);
  return Bytes(name == definition.end() ? name : name + 1, definition.end());
}

TEST(ShxFontFiles, UnifontHoldsEveryGlyphOfItsSource) {
  const auto font = ShxFont::LoadNormal(ReadFile(TestData("iso3098.shx")));
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Kind(), ShxKind::Unifont);
  // The iso3098 file's divisor is 32.
  EXPECT_EQ(font->Divisor(), 32);
  const auto glyphs = ReadShapeSource(TestData("iso3098.shp"));
  // Requiring more than 300 parsed glyphs keeps the loop below from passing on a source that
  // failed to parse.
  ASSERT_GT(glyphs.size(), 300u);
  // The first record after the font information is never searched.
  EXPECT_EQ(font->Find(static_cast<std::uint16_t>(glyphs[0].code)).status, ShxLookup::Missing);
  // The loop starts at 1 because record 0 is the unsearched first record checked just above.
  for (std::size_t i = 1; i < glyphs.size(); ++i) {
    SCOPED_TRACE(glyphs[i].code);
    const ShxLookup found = font->Find(static_cast<std::uint16_t>(glyphs[i].code));
    ASSERT_EQ(found.status, ShxLookup::Found);
    // Only the shape bytes are compared, since the compiled records carry no names.
    EXPECT_EQ(ShapeBytes(found.definition), ShapeBytes(glyphs[i].definition));
  }
}

TEST(ShxFontFiles, ShapesFileLoads) {
  const auto font = ShxFont::LoadNormal(ReadFile(TestData("ltypeshp.shx")));
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Kind(), ShxKind::Shapes);
  const ShxLookup box = font->Find(0x84);
  ASSERT_EQ(box.status, ShxLookup::Found);
  // For a Shapes font the found definition still starts with the glyph's name, here "BOX".
  EXPECT_EQ(std::string(box.definition.begin(), box.definition.begin() + 3), "BOX");
  EXPECT_EQ(font->Find(0x86).status, ShxLookup::Found);
  // 0x87 is not in the file, unlike 0x84 and 0x86.
  EXPECT_EQ(font->Find(0x87).status, ShxLookup::Missing);
}

TEST(ShxFontLayouts, KindsAndDivisors) {
  EXPECT_EQ(ShxFont::LoadNormal(shx_fixture::Shapes(12, {{65, {0x14, 0}}}))->Divisor(), 12);
  EXPECT_EQ(ShxFont::LoadNormal(shx_fixture::Unifont(9, {{10, {0}}, {65, {0x14, 0}}}))->Divisor(), 9);
  EXPECT_EQ(ShxFont::LoadBig(shx_fixture::BigFont(24, {}))->Divisor(), 24);
  // Unlike Shapes and Unifont just below, a big font with divisor 0 is accepted and reports 96.
  EXPECT_EQ(ShxFont::LoadBig(shx_fixture::BigFont(0, {}))->Divisor(), 96);
  // A divisor of 0 would divide the height by zero.
  EXPECT_FALSE(ShxFont::LoadNormal(shx_fixture::Shapes(0, {})));
  EXPECT_FALSE(ShxFont::LoadNormal(shx_fixture::Unifont(0, {})));
  // Each loader refuses the other family: LoadNormal rejects a big font and LoadBig rejects a
  // shapes font.
  EXPECT_FALSE(ShxFont::LoadNormal(shx_fixture::BigFont(24, {})));
  EXPECT_FALSE(ShxFont::LoadBig(shx_fixture::Shapes(12, {})));
  EXPECT_FALSE(ShxFont::LoadNormal(Bytes{'A', 'u'}));
}

TEST(ShxFontLayouts, LookupFollowsTheScanOrder) {
  const Bytes a{0x14, 0}, b{0x24, 0}, c{0x34, 0};
  const auto shapes = ShxFont::LoadNormal(shx_fixture::Shapes(10, {{65, a}, {67, b}, {66, c}}));
  // The scan stops at the first code not below the wanted one: 66 comes too late.
  EXPECT_EQ(shapes->Find(65).definition[1], 0x14);
  EXPECT_EQ(shapes->Find(67).definition[1], 0x24);
  EXPECT_EQ(shapes->Find(66).status, ShxLookup::Missing);
  // 900 lies above every code in the font, so it is also Missing.
  EXPECT_EQ(shapes->Find(900).status, ShxLookup::Missing);

  // The big font holds 0xB0A1 twice and puts code 2 after a larger code.
  const auto big = ShxFont::LoadBig(shx_fixture::BigFont(10, {{0xB0A1, a}, {0xB0A1, b}, {2, c}}));
  // The first of the two 0xB0A1 records wins, and code 2 is still found, so this lookup does not
  // stop at a larger code the way the shapes scan does.
  EXPECT_EQ(big->Find(0xB0A1).definition[1], 0x14);
  EXPECT_EQ(big->Find(2).definition[1], 0x34);
  EXPECT_EQ(big->Find(0xB0A2).status, ShxLookup::Missing);
}

// Every prefix of a font is a damaged font: a code it still finds has the bytes
// that the whole file gives it, all of them inside the prefix.
TEST(ShxFontLayouts, TruncatedFilesStayInBounds) {
  const std::vector<Bytes> files = {
      shx_fixture::Shapes(10, {{65, {0x14, 0}}, {66, {0x24, 0}}}),
      shx_fixture::Unifont(10, {{10, {0}}, {65, {0x14, 0}}, {66, {0x24, 0}}}),
      shx_fixture::BigFont(10, {{0xB0A1, {0x14, 0}}, {1, {0x24, 0}}}),
      ReadFile(TestData("ltypeshp.shx")),
  };
  for (const Bytes& file : files) {
    // The loader is chosen by whether the byte at offset 11 is 'b'.
    const auto whole = file[11] == 'b' ? ShxFont::LoadBig(file) : ShxFont::LoadNormal(file);
    ASSERT_TRUE(whole);
    // Every length from 0 up to one byte short of the whole file is tried.
    for (std::size_t size = 0; size < file.size(); ++size) {
      const Bytes part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
      // Both loaders are tried on each prefix, since a short prefix may load as either kind or as
      // neither.
      for (const auto& font : {ShxFont::LoadNormal(part), ShxFont::LoadBig(part)}) {
        if (!font) continue;
        // These codes cover the fixtures' glyphs and 0x84 of the real file.
        for (const std::uint16_t code : {1, 65, 66, 0x84, 0xB0A1}) {
          const ShxLookup found = font->Find(code);
          if (found.status != ShxLookup::Found) continue;
          const ShxLookup full = whole->Find(code);
          ASSERT_EQ(full.status, ShxLookup::Found);
          // The four-iterator std::equal also requires equal lengths, so a found definition may be
          // neither shorter nor longer than the whole file's.
          EXPECT_TRUE(std::equal(found.definition.begin(), found.definition.end(),
                                 full.definition.begin(), full.definition.end()));
        }
      }
    }
  }
}

TEST(ShxFontLayouts, DamageBeforeACodeBreaksItsLookup) {
  Bytes file = shx_fixture::Unifont(10, {{10, {0}}, {65, {0x14, 0}}, {66, {0x24, 0}}});
  // Cutting the last byte damages only the final record, 66.
  file.resize(file.size() - 1);
  const auto font = ShxFont::LoadNormal(file);
  EXPECT_EQ(font->Find(65).status, ShxLookup::Found);
  EXPECT_EQ(font->Find(66).status, ShxLookup::Broken);
  // 70 is in no record, yet it is Broken rather than Missing, because the scan must pass the
  // damaged record before it can rule 70 out.
  EXPECT_EQ(font->Find(70).status, ShxLookup::Broken);

  Bytes big = shx_fixture::BigFont(10, {{0xB0A1, {0x14, 0}}});
  big[27] = 200;  // more index entries than the file holds
  // 0xB0A2 is absent, so its search runs into the overstated index and reports Broken.
  EXPECT_EQ(ShxFont::LoadBig(big)->Find(0xB0A2).status, ShxLookup::Broken);
}

}  // namespace
