/*
 * Checks the conversion of a big font into a new one, in three layers. DecodeGlyph turns shape
 * bytes into GlyphPoint triples, RaisedHeight and TransformGlyph rescale them, and EncodeGlyph
 * writes them back, either calling the fixed prologue and epilogue glyphs or carrying their bytes
 * inline. GenerateBigFont runs this over a whole font and reports through BigFontProgress. The
 * round trip then renders the same codes from the input and from the output with RenderShxText and
 * compares the strokes. The failure tests cover a font of the wrong kind, zero height, a user
 * break and every truncated input.
 */
#include "vok/graphics/big_font_generation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/shx/shx_text.h"
#include "tests/common/shx/recording_sink.h"
#include "tests/common/shx/shx_fixtures.h"

namespace {

using shx_fixture::Bytes;

// Gives the two's-complement byte of a small signed value, so S(-4) is 252; the shape tables below
// write their negative operands this way.
constexpr std::uint8_t S(int v) { return static_cast<std::uint8_t>(static_cast<std::int8_t>(v)); }

// Wraps the raw shape bytes with shx_fixture::Named before decoding, so each case lists only the
// glyph's own bytes.
std::vector<GlyphPoint> Decode(const Bytes& shape) { return DecodeGlyph(shx_fixture::Named(shape)); }

TEST(BigFontDecoding, CodeTable) {
  struct Case {
    const char* what;
    Bytes shape;
    std::vector<GlyphPoint> points;
  };
  // Expected positions are absolute, so in the first case the moves 3,-4 and then 1,1 give (3,-4)
  // and then (4,-3); the first field of each point is the pen state or a bulge value such as 60 or
  // -9.
  const std::vector<Case> cases = {
      {"move with pen up and down", {8, 3, S(-4), 1, 8, 1, 1, 2}, {{0, 3, -4}, {1, 4, -3}}},
      {"ignored operands", {3, 2, 4, 2, 5, 6, 7, 9, 15, 8, 1, 0}, {{0, 1, 0}}},
      {"vector list", {1, 9, 1, 2, 3, 4, 0, 0}, {{1, 1, 2}, {1, 4, 6}}},
      {"vector with half components", {0x51, 0x4C}, {{0, 5, 2}, {0, 5, -2}}},
      {"octant arc: quarter counter-clockwise", {10, 10, 0x02}, {{0, -10, 10}}},
      {"octant arc to a diagonal, clockwise", {10, 10, 0x91}, {{0, 3, -7}}},
      {"full circle adds nothing", {10, 10, 0x00}, {}},
      {"fractional arc radius from two bytes", {11, 9, 9, 1, 0, 0x04}, {{0, -512, 0}}},
      {"bulge as state, 0 and 1 pen down", {12, 5, 0, 60, 12, 5, 0, 1, 13, 1, 0, 0, 1, 0, S(-9), 0, 0},
       {{60, 5, 0}, {1, 10, 0}, {1, 11, 0}, {-9, 12, 0}}},
      {"vertical-only command dropped", {14, 8, 9, 9, 8, 1, 0}, {{0, 1, 0}}},
      {"bytes after the end code count too", {8, 1, 0, 0, 8, 1, 0}, {{0, 1, 0}, {0, 2, 0}}},
  };
  for (const Case& c : cases) {
    // Names the failing case in the gtest output, since every case goes through one EXPECT.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decode(c.shape), c.points);
  }
}

TEST(BigFontDecoding, TransformRaisesHeightAndRoundsAway) {
  // These four pairs are all that is checked of RaisedHeight: 24 becomes 120 and 50 becomes 100,
  // while 64 and 200 stay as given.
  EXPECT_EQ(RaisedHeight(24), 120);
  EXPECT_EQ(RaisedHeight(50), 100);
  EXPECT_EQ(RaisedHeight(64), 64);
  EXPECT_EQ(RaisedHeight(200), 200);
  std::vector<GlyphPoint> points{{1, 10, 5}, {0, -3, 1}};
  // TransformGlyph works in place and leaves the first field of each point as it was; only x and y
  // change.
  TransformGlyph(points, {1.5, 0.5, 0.1, 0}, 10);
  EXPECT_EQ(points, (std::vector<GlyphPoint>{{1, 14, 3}, {0, -6, 1}}));
}

TEST(BigFontEncoding, FixedGlyphs) {
  // At height 120 the prologue's offset of -48,-120 fits in signed bytes. At 200, -200 does not
  // fit, so it is written as -127 and then a second group of 0,-73.
  EXPECT_EQ(PrologueGlyph(120), (Bytes{'0', 0, 5, 2, 14, 8, S(-48), S(-120), 0}));
  EXPECT_EQ(EpilogueGlyph(120), (Bytes{'0', 0, 6, 2, 8, 120, 0, 14, 8, S(-120), S(-120), 14, 8, 0, S(-24), 0}));
  EXPECT_EQ(PrologueGlyph(200), (Bytes{'0', 0, 5, 2, 14, 8, S(-80), S(-127), 14, 8, 0, S(-73), 0}));
  // Height 255 needs more of this splitting, which takes the epilogue from the 16 bytes it has at
  // 120 to 23.
  EXPECT_EQ(EpilogueGlyph(255).size(), 23u);
}

TEST(BigFontEncoding, Glyphs) {
  // Height 120 with both fixed glyphs present, so each case's output starts with head and ends
  // with tail, and only body differs between cases.
  const FixedGlyphs fixed{120, true, true};
  const Bytes head{'0', 0, 7, 1};
  const Bytes tail{7, 2, 0};
  const auto wrap = [&](const Bytes& body) {
    Bytes out = head;
    out.insert(out.end(), body.begin(), body.end());
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
  };
  struct Case {
    const char* what;
    std::vector<GlyphPoint> points;
    Bytes body;
  };
  // In "two strokes" the first, pen-up point (1,2) becomes 8,1,2, then 1, then the relative moves
  // 8,2,0 and 8,0,3 for (3,2) and (3,5). Three pen-down moves in a row become one 9 list ended by
  // 0,0, a pen-up move after the last stroke is dropped, moves past 100 are cut into steps of 100,
  // and a zero pen-down move leaves only the 1.
  const std::vector<Case> cases = {
      {"two strokes", {{0, 1, 2}, {1, 3, 2}, {1, 3, 5}}, {8, 1, 2, 1, 8, 2, 0, 8, 0, 3}},
      {"run of three", {{0, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 2, 1}}, {8, 0, 0, 1, 9, 1, 0, 1, 0, 0, 1, 0, 0}},
      {"last pen-up move left out", {{0, 0, 0}, {1, 1, 0}, {0, 9, 9}}, {8, 0, 0, 1, 8, 1, 0}},
      {"pen up between", {{0, 0, 0}, {1, 1, 0}, {0, 5, 0}, {1, 6, 0}}, {8, 0, 0, 1, 8, 1, 0, 2, 8, 4, 0, 1, 8, 1, 0}},
      {"bulge", {{0, 0, 0}, {60, 10, 0}}, {8, 0, 0, 1, 12, 10, 0, 60}},
      {"a move of 200 becomes two of 100", {{0, 0, 0}, {1, 200, 0}}, {8, 0, 0, 1, 8, 100, 0, 8, 100, 0}},
      {"a move of 300 becomes three", {{0, 300, 0}}, {8, 100, 0, 8, 100, 0, 8, 100, 0}},
      {"zero move writes no move", {{0, 0, 0}, {1, 0, 0}}, {8, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EncodeGlyph(c.points, fixed), wrap(c.body));
  }
}

TEST(BigFontEncoding, MissingFixedGlyphsAreCarriedInline) {
  // Neither fixed glyph exists here, so the glyph must hold their bytes itself.
  const Bytes glyph = EncodeGlyph({{0, 1, 0}}, {120, false, false});
  const Bytes prologue = PrologueGlyph(120), epilogue = EpilogueGlyph(120);
  Bytes expected{'0', 0};
  // Skips the prologue's first two bytes and its final 0, so the body follows straight on; the
  // epilogue keeps its end byte, which closes the glyph.
  expected.insert(expected.end(), prologue.begin() + 2, prologue.end() - 1);
  expected.insert(expected.end(), {8, 1, 0});
  expected.insert(expected.end(), epilogue.begin() + 2, epilogue.end());
  EXPECT_EQ(glyph, expected);
}

// BreakRequested answers true on exactly the breakAt-th poll, so the default of -1 never breaks;
// started and processed record the calls for later checks.
struct ScriptedProgress : BigFontProgress {
  void Started(int n) override { started = n; }
  void Processed(int n) override { processed.push_back(n); }
  bool BreakRequested() override { return ++polls == breakAt; }
  int started = 0, polls = 0, breakAt = -1;
  std::vector<int> processed;
};

// count glyphs of codes 0xB0A1 on, each a move, then a stroke right and one up by its index.
std::vector<shx_fixture::Glyph> Glyphs(int count) {
  std::vector<shx_fixture::Glyph> glyphs;
  for (int i = 0; i < count; ++i) {
    // i % 50 + 1 keeps the upward stroke between 1 and 50, which stays inside a positive signed
    // byte.
    glyphs.push_back({static_cast<std::uint16_t>(0xB0A1 + i), {8, 5, 0, 1, 8, 20, 0, 8, 0, S(i % 50 + 1), 0}});
  }
  return glyphs;
}

RecordingSink DrawBig(const Bytes& font, std::uint16_t code, ShxPen& pen) {
  // The two-byte code goes in high byte first, as a two-character text.
  const std::string text{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  ShxFontSlot normal([] { return ShxFont::LoadNormal(shx_fixture::Unifont(1, {{10, {0}}, {63, {0}}})); });
  // The lambda captures font by value and loads the big font from that copy.
  ShxFontSlot big([font] { return ShxFont::LoadBig(font); });
  RecordingSink sink;
  // The render's end point is left in the pen, which is passed by reference and read by the tests
  // afterwards.
  EXPECT_EQ(RenderShxText(text, pen, 120, 1, normal, big, false, sink), ShxTextEnd::Finished);
  return sink;
}

TEST(BigFontGeneration, RoundTripReadsBackTheSameStrokes) {
  // With 600 glyphs the index runs past positions 256 and 512, whose entries
  // DisplacedEntriesAndFixedGlyphs shows being moved.
  for (const int count : {100, 600}) {
    SCOPED_TRACE(count);
    const Bytes input = shx_fixture::BigFont(24, Glyphs(count));
    ScriptedProgress progress;
    const BigFontGeneration made = GenerateBigFont(input, {}, progress);
    ASSERT_EQ(made.end, BigFontGenerationEnd::Written);
    // started gets one more than the glyph count, and the last processed report reaches that same
    // number.
    EXPECT_EQ(progress.started, count + 1);
    EXPECT_EQ(progress.processed.back(), count + 1);
    const auto font = ShxFont::LoadBig(made.bytes);
    ASSERT_TRUE(font);
    // Height 24 is raised to 120, five times as high, and that factor is what the strokes below
    // are compared by.
    EXPECT_EQ(font->Divisor(), 120);
    for (const std::uint16_t code : {0xB0A1, 0xB0A1 + 70, 0xB0A1 + 99}) {
      ShxPen before{}, after{};
      const RecordingSink original = DrawBig(input, code, before);
      const RecordingSink remade = DrawBig(made.bytes, code, after);
      ASSERT_EQ(remade.strokes.size(), original.strokes.size());
      for (std::size_t i = 0; i < original.strokes.size(); ++i) {
        // The same glyph units, in a font 120 units high instead of 24.
        EXPECT_NEAR(remade.strokes[i].to.x * 5, original.strokes[i].to.x, 1e-9);
        EXPECT_NEAR(remade.strokes[i].to.y * 5, original.strokes[i].to.y, 1e-9);
      }
      // The epilogue advances the pen a full height.
      EXPECT_NEAR(after.x, 120, 1e-9);
      EXPECT_NEAR(after.y, 0, 1e-9);
    }
  }
}

TEST(BigFontGeneration, DisplacedEntriesAndFixedGlyphs) {
  std::vector<shx_fixture::Glyph> glyphs = Glyphs(600);
  glyphs[300].first = 65;  // index position 301: a single-byte code, not carried over
  glyphs[400].first = 66;  // position 401
  const std::uint16_t at256 = glyphs[255].first;
  const std::uint16_t at512 = glyphs[511].first;
  ScriptedProgress progress;
  const BigFontGeneration made = GenerateBigFont(shx_fixture::BigFont(24, glyphs), {}, progress);
  ASSERT_EQ(made.end, BigFontGenerationEnd::Written);
  const auto font = ShxFont::LoadBig(made.bytes);
  // Codes 1 and 2 are present in the output, though no input glyph has them.
  EXPECT_EQ(font->Find(1).status, ShxLookup::Found);
  EXPECT_EQ(font->Find(2).status, ShxLookup::Found);
  EXPECT_EQ(font->Find(65).status, ShxLookup::Missing);
  EXPECT_EQ(font->Find(66).status, ShxLookup::Missing);
  // The entry of position 256 moved to 301, that of 512 had no empty slot after it.
  EXPECT_EQ(font->Find(at256).status, ShxLookup::Found);
  EXPECT_EQ(font->Find(at512).status, ShxLookup::Missing);
  // The first progress report comes after 50 glyphs.
  EXPECT_EQ(progress.processed.front(), 50);
}

TEST(BigFontGeneration, SmallFontNeverCallsAMissingSubShape) {
  const Bytes input = shx_fixture::BigFont(24, Glyphs(10));
  ScriptedProgress progress;
  const BigFontGeneration made = GenerateBigFont(input, {}, progress);
  const auto font = ShxFont::LoadBig(made.bytes);
  // With only 10 glyphs no code 1 is written, yet the glyph still draws its two strokes and
  // advances 120, so the fixed bytes travel inline.
  EXPECT_EQ(font->Find(1).status, ShxLookup::Missing);
  ShxPen pen{};
  const RecordingSink sink = DrawBig(made.bytes, 0xB0A1, pen);
  EXPECT_EQ(sink.strokes.size(), 2u);
  EXPECT_NEAR(pen.x, 120, 1e-9);
}

TEST(BigFontGeneration, Failures) {
  ScriptedProgress progress;
  // One progress object serves all of these calls, since only end is checked.
  EXPECT_EQ(GenerateBigFont(shx_fixture::Unifont(10, {}), {}, progress).end, BigFontGenerationEnd::NotBigFont);
  EXPECT_EQ(GenerateBigFont(shx_fixture::BigFont(0, Glyphs(3)), {}, progress).end,
            BigFontGenerationEnd::ZeroHeight);
  // A break after the second glyph leaves a smaller font of the first two.
  ScriptedProgress breaking;
  // breakAt 2 stops on the second poll. The bytes still form a font holding 0xB0A1 and 0xB0A2, and
  // no progress report was made.
  breaking.breakAt = 2;
  const BigFontGeneration broken = GenerateBigFont(shx_fixture::BigFont(24, Glyphs(9)), {}, breaking);
  EXPECT_EQ(broken.end, BigFontGenerationEnd::UserBreak);
  const auto smaller = ShxFont::LoadBig(broken.bytes);
  ASSERT_TRUE(smaller);
  EXPECT_EQ(smaller->Find(0xB0A2).status, ShxLookup::Found);
  EXPECT_EQ(smaller->Find(0xB0A3).status, ShxLookup::Missing);
  EXPECT_TRUE(breaking.processed.empty());
  const Bytes input = shx_fixture::BigFont(24, Glyphs(5));
  // Every prefix shorter than the whole file, the empty one included, must end in something other
  // than Written.
  for (std::size_t size = 0; size < input.size(); ++size) {
    const Bytes part(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_NE(GenerateBigFont(part, {}, progress).end, BigFontGenerationEnd::Written);
  }
}

}  // namespace
