/*
 * Checks RenderShxText, which draws a byte string with a normal font and an optional big font,
 * each opened through an ShxFontSlot factory only when needed. The fixture glyphs each carry the
 * pen a distinct distance, so the final pen x shows which glyphs were drawn. Draw wraps one call:
 * it counts how often the big font's factory runs and keeps the strokes in a RecordingSink. The
 * tests cover single-byte and double-byte codes, the "?" fallback, when the big font is opened,
 * unreadable and damaged fonts, sub-shapes, and scaling.
 */
#include "common/shx/shx_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/common/shx/recording_sink.h"
#include "tests/common/shx/shx_fixtures.h"

namespace {

using shx_fixture::Bytes;

// Goes through int8_t so negative values keep their two's complement byte: S(-5) is 251.
constexpr std::uint8_t S(int v) { return static_cast<std::uint8_t>(static_cast<std::int8_t>(v)); }

// Glyphs tell themselves apart by how far they carry the pen: "A" 1, "?" 10,
// 0x80 2, big-font glyphs 100, sub-shape 1 a stroke up, sub-shape 2 a stroke down.
const Bytes kA{8, 1, 0, 0};
const Bytes kQuestion{8, 10, 0, 0};

// The code-10 record takes the first place, which Find never searches, and divisor 1 makes the
// advances equal pen units at height 1.
Bytes NormalFont(bool withQuestionMark = true) {
  std::vector<shx_fixture::Glyph> glyphs{{10, {0}}};
  if (withQuestionMark) glyphs.push_back({63, kQuestion});
  glyphs.push_back({65, kA});
  glyphs.push_back({0x80, {8, 2, 0, 0}});
  return shx_fixture::Unifont(1, glyphs);
}

// 0xB0A2 draws with sub-shapes 1 and 2 around its own move, and 0xB0A3 is the glyph whose
// sub-shape is missing in the GlyphChoice case.
Bytes BigFontBytes() {
  return shx_fixture::BigFont(1, {{0xB0A1, {8, 100, 0, 0}},
                                  {0xB0A2, {7, 1, 8, 100, 0, 7, 2, 0}},
                                  {0xB0A3, {7, 9, 8, 100, 0, 0}},
                                  {1, {1, 8, 0, 5, 0}},
                                  {2, {8, 0, S(-5), 2, 0}}});
}

struct Drawn {
  ShxTextEnd end;
  ShxPen pen;
  RecordingSink sink;
  // The number of times the big font's factory ran.
  int bigOpens = 0;
};

Drawn Draw(std::string_view text, const Bytes& normal, const Bytes* big, double height = 1,
           double widthFactor = 1) {
  Drawn d{ShxTextEnd::Finished, {}, {}, 0};
  // normal is captured by value, so the slot owns the bytes it loads from.
  ShxFontSlot normalSlot([normal] { return ShxFont::LoadNormal(normal); });
  // A default slot stands for "no big font" when big is null.
  ShxFontSlot bigSlot;
  if (big) {
    // d is captured by reference only for counting; the slot lives only inside Draw, so the
    // reference never outlives d.
    bigSlot = ShxFontSlot([big, &d] {
      ++d.bigOpens;
      return ShxFont::LoadBig(*big);
    });
  }
  d.end = RenderShxText(text, d.pen, height, widthFactor, normalSlot, bigSlot, false, d.sink);
  return d;
}

TEST(ShxText, GlyphChoice) {
  const Bytes normal = NormalFont();
  const Bytes big = BigFontBytes();
  struct Case {
    const char* what;
    std::string text;
    bool withBig;
    double x;
    ShxTextEnd end;
  };
  // Worked pens: "AZ" is 1 + 10 = 11 because Z falls back to "?"; B0 A1 then "A" is 100 + 1 = 101;
  // without a big font, "\xB0" "A" draws "?" and then "A", 10 + 1 = 11; the missing sub-shape
  // gives "?" and skips the rest of that glyph, then "A" adds 1.
  const std::vector<Case> cases = {
      {"single bytes", "AA", true, 2, ShxTextEnd::Finished},
      {"missing code draws ?", "AZ", true, 11, ShxTextEnd::Finished},
      {"bytes 128 to 159 are single-byte codes", "\x80\x80", true, 4, ShxTextEnd::Finished},
      {"big-font glyph", "\xB0\xA1" "A", true, 101, ShxTextEnd::Finished},
      {"missing big-font code draws the normal ?", "\xB0\xA9", true, 10, ShxTextEnd::Finished},
      {"no big font: lead and trail byte each ?", "\xB0\xA1", false, 20, ShxTextEnd::Finished},
      {"no big font: trail byte below 160 is its own code", "\xB0" "A", false, 11, ShxTextEnd::Finished},
      {"lead byte at the end ends the text", "A\xB0", true, 1, ShxTextEnd::Finished},
      {"NUL ends the text", std::string("A\0A", 3), true, 1, ShxTextEnd::Finished},
      {"missing sub-shape: ? and the glyph ends", "\xB0\xA3" "A", true, 11, ShxTextEnd::Finished},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Drawn d = Draw(c.text, normal, c.withBig ? &big : nullptr);
    EXPECT_EQ(d.end, c.end);
    EXPECT_NEAR(d.pen.x, c.x, 1e-9);
  }
}

TEST(ShxText, SingleByteTextNeverOpensTheBigFont) {
  const Bytes big = BigFontBytes();
  EXPECT_EQ(Draw("AAA", NormalFont(), &big).bigOpens, 0);
  // Two big-font glyphs open the big font once; the second reuses it.
  EXPECT_EQ(Draw("A\xB0\xA1\xB0\xA1", NormalFont(), &big).bigOpens, 1);
}

TEST(ShxText, WithoutQuestionMarkTheTextStopsAtAMissingCode) {
  const Drawn d = Draw("AZA", NormalFont(false), nullptr);
  EXPECT_EQ(d.end, ShxTextEnd::NoReplacement);
  // Only the first "A" is drawn; the text stops at "Z", and the final "A" is never reached.
  EXPECT_NEAR(d.pen.x, 1, 1e-9);
}

TEST(ShxText, SubShapesShareThePenState) {
  const Bytes big = BigFontBytes();
  const Drawn d = Draw("\xB0\xA2", NormalFont(), &big);
  // Sub-shape 1 puts the pen down, the glyph's move strokes, sub-shape 2 strokes down.
  ASSERT_EQ(d.sink.strokes.size(), 3u);
  // Sub-shape 1 lifted the pen position to y 5 before the glyph's own move to x 100, and sub-shape
  // 2 brought it back to y 0.
  EXPECT_EQ(d.sink.strokes[1].to, (ShxPen{100, 5}));
  EXPECT_EQ(d.pen, (ShxPen{100, 0}));
  // The sub-shapes count as part of one glyph.
  EXPECT_EQ(d.sink.glyphs, 1);
}

TEST(ShxText, FontsThatCannotBeRead) {
  const Bytes big = BigFontBytes();
  EXPECT_EQ(Draw("A", Bytes{1, 2, 3}, nullptr).end, ShxTextEnd::NormalFontUnreadable);
  const Bytes bad{4, 5};
  const Drawn d = Draw("A\xB0\xA1" "A", NormalFont(), &bad);
  EXPECT_EQ(d.end, ShxTextEnd::BigFontUnreadable);
  // The first "A" is drawn, and the text ends at the big-font code, so the trailing "A" is not.
  EXPECT_NEAR(d.pen.x, 1, 1e-9);
}

TEST(ShxText, ScalesComeFromEachFontsDivisor) {
  const Bytes normal = shx_fixture::Unifont(4, {{10, {0}}, {65, {8, 8, 4, 0}}});
  const Bytes big = shx_fixture::BigFont(0, {{0xB0A1, {8, 96, 0, 0}}});
  const Drawn d = Draw("A\xB0\xA1", normal, &big, 2, 0.5);
  // Normal divisor 4: x 8 * 2 * 0.5 / 4 = 2; big divisor 0 acts as 96: 96 * 2 * 0.5 / 96 = 1;
  // total 3. The y advance uses no width factor: 4 * 2 / 4 = 2.
  EXPECT_NEAR(d.pen.x, 8 * 2 * 0.5 / 4 + 96 * 2 * 0.5 / 96, 1e-9);
  EXPECT_NEAR(d.pen.y, 4 * 2 / 4.0, 1e-9);
}

// A text ends where the sum of its glyphs' own advances takes it.
TEST(ShxText, RealFontPenEndsAtTheSumOfAdvances) {
  std::ifstream in(std::string(VOK_TESTDATA) + "/shx/iso3098.shx", std::ios::binary);
  const Bytes file(std::istreambuf_iterator<char>(in), {});
  const std::string text = "ISO 3098: Lettering 0123456789 (a+b)=c";
  const Drawn whole = Draw(text, file, nullptr, 2.5, 0.8);
  EXPECT_EQ(whole.end, ShxTextEnd::Finished);
  // Every glyph contributes strokes, so there are more strokes than characters.
  EXPECT_GT(whole.sink.strokes.size(), text.size());
  double x = 0, y = 0;
  // Each character is drawn alone from the origin, and its end pen is its own advance.
  for (char c : text) {
    const Drawn one = Draw(std::string(1, c), file, nullptr, 2.5, 0.8);
    x += one.pen.x;
    y += one.pen.y;
  }
  EXPECT_NEAR(whole.pen.x, x, 1e-9);
  EXPECT_NEAR(whole.pen.y, y, 1e-9);
  EXPECT_GT(whole.pen.x, 0);
}

TEST(ShxText, DamagedFontsEndTheTextInsideTheirBytes) {
  const Bytes normal = NormalFont();
  const Bytes big = BigFontBytes();
  // Each prefix is copied into its own vector of exactly that size, so any read beyond the prefix
  // leaves the buffer; the test checks no results, only that every call completes.
  for (std::size_t size = 0; size < big.size(); ++size) {
    const Bytes part(big.begin(), big.begin() + static_cast<std::ptrdiff_t>(size));
    Draw("A\xB0\xA2\xB0\xA1", normal, &part);
  }
  for (std::size_t size = 0; size < normal.size(); ++size) {
    const Bytes part(normal.begin(), normal.begin() + static_cast<std::ptrdiff_t>(size));
    Draw("AZ\x80", part, nullptr);
  }
}

}  // namespace
