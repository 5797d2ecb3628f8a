/*
 * Rebuilds a big font glyph by glyph. GenerateBigFont checks the header and copies the header, the
 * first index entry and the font information. For each later index position it decodes the glyph's
 * shape bytes into absolute points with Decoder, and shifts and scales them with TransformGlyph.
 * EncodeGlyph then writes them again between the prologue and epilogue sub-shapes. Positions 256
 * and 512 are taken by those sub-shapes; glyphs found there are set aside and placed at a later
 * position whose entry code is below 256. Each index entry is written in place as its glyph is
 * appended.
 */
#include "vok/graphics/big_font_generation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "common/byte_reader.h"
#include "common/shx/shx_font.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kPrologueCode = 1;
constexpr int kEpilogueCode = 2;
constexpr int kProloguePosition = 256;
constexpr int kEpiloguePosition = 512;
// The longest move a signed byte can hold.
constexpr int kByteMove = 127;
constexpr char kSignature[] = "AutoCAD-86 bigfont 1.0\r\n\x1a";
// The signature is compared without the literal's terminating zero.
constexpr std::size_t kSignatureSize = sizeof kSignature - 1;

std::uint8_t B(int v) { return static_cast<std::uint8_t>(v); }
// The two roundings differ at negative halves: -2.5 gives -2 here and -3 in RoundHalfAway.
int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }
int RoundHalfAway(double v) { return static_cast<int>(std::lround(v)); }

// The point of octant j on a circle of radius r about the origin; odd octants
// lie on the diagonals, at the truncated projection of the radius.
void OctantPoint(int j, int r, int& x, int& y) {
  // For r = 10, d = 7, so octant 1 is (7, 7) and octant 4 is (-10, 0).
  const int d = static_cast<int>(r * 0.70710677);
  static constexpr int kSigns[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  const int* s = kSigns[j % 8];
  const int len = j % 2 ? d : r;
  x = s[0] * len;
  y = s[1] * len;
}

// Walks shape commands while keeping the pen state and the absolute position, and records one
// point for each kept move.
class Decoder {
 public:
  explicit Decoder(std::span<const std::uint8_t> shape) : in_(shape) {}

  std::vector<GlyphPoint> Run() {
    std::uint8_t code;
    while (in_.U8(code)) Command(code, true);
    return std::move(points_);
  }

 private:
  int U() {
    // v starts at 0, so that is the value returned if the reader leaves it unset.
    std::uint8_t v = 0;
    in_.U8(v);
    return v;
  }
  int S() {
    std::int8_t v = 0;
    in_.I8(v);
    return v;
  }
  // A dropped command (one that acts only in vertical text) leaves no trace: the
  // fixed glyphs carry the vertical moves of the new font.
  void Add(int state, int dx, int dy, bool keep) {
    // A dropped move changes neither the position nor the points.
    if (!keep) return;
    x_ += dx;
    y_ += dy;
    points_.push_back({state, x_, y_});
  }
  void Bulge(int dx, int dy, int bulge, bool keep) {
    // Bulges of 0 and 1 would read as move states, so such an arc is recorded as a straight
    // pen-down move, state 1.
    Add(bulge == 0 || bulge == 1 ? 1 : bulge, dx, dy, keep);
  }
  void Arc(int r, int octants, bool keep) {
    // In the octant byte, bits 4 to 6 give the start octant, bits 0 to 2 the count and bit 7
    // clockwise. Only the chord from the start point to the end point is kept. For example, r = 10
    // with 0x12 gives start (7, 7) and end (-7, 7), a move of (-14, 0).
    const int k = (octants >> 4) & 7;
    const int c = octants & 7;
    // A count of 0 adds no point.
    if (c == 0) return;
    int e = octants & 0x80 ? k - c : k + c;
    // Going clockwise past octant 0 wraps by 8; counterclockwise sums above 7 are reduced by
    // OctantPoint's j % 8.
    if (e < 0) e += 8;
    int ex, ey, kx, ky;
    OctantPoint(e, r, ex, ey);
    OctantPoint(k, r, kx, ky);
    Add(pen_, ex - kx, ey - ky, keep);
  }

  // A command with its operands; keep false reads it without effect.
  void Command(int code, bool keep) {
    switch (code) {
      case 0:
      case 5:
      case 6:
      case 15:
        return;
      case 1:
      case 2:
        // Pen changes under code 14 are read and ignored.
        if (keep) pen_ = code == 1 ? 1 : 0;
        return;
      case 3:
      case 4:
      case 7:
        // The one operand is consumed and has no effect on the points.
        U();
        return;
      case 8: {
        // dx is read in its own statement because function arguments are evaluated in unspecified
        // order, and dy must be the second byte.
        const int dx = S();
        Add(pen_, dx, S(), keep);
        return;
      }
      case 9:
        while (!in_.AtEnd()) {
          const int dx = S(), dy = S();
          // A (0, 0) pair ends the run and adds no point.
          if (dx == 0 && dy == 0) break;
          Add(pen_, dx, dy, keep);
        }
        return;
      case 10: {
        const int r = U();
        // The radius is read before the octant byte, in a separate statement for the same ordering
        // reason.
        Arc(r, U(), keep);
        return;
      }
      case 11: {
        // Two bytes are skipped, then comes a two-byte radius with the high byte first, then the
        // octant byte.
        U();
        U();
        const int high = U();
        const int r = high * 256 + U();
        Arc(r, U(), keep);
        return;
      }
      case 12: {
        const int dx = S(), dy = S();
        Bulge(dx, dy, S(), keep);
        return;
      }
      case 13:
        while (!in_.AtEnd()) {
          const int dx = S(), dy = S();
          if (dx == 0 && dy == 0) break;
          // Unlike the pairs before it, the terminating (0, 0) pair carries no bulge byte.
          Bulge(dx, dy, S(), keep);
        }
        return;
      case 14: {
        std::uint8_t next;
        // The next command's operands are consumed with keep false, so it leaves no point and no
        // pen change.
        if (in_.U8(next)) Command(next, false);
        return;
      }
      default: {
        // The high nibble is the length and the low nibble one of 16 directions: 0x31 gives (3, 1)
        // and 0x4A gives (-4, -4).
        const int length = code >> 4;
        static constexpr int kUnits[16][2] = {{2, 0},  {2, 1},   {2, 2},   {1, 2},  {0, 2}, {-1, 2},
                                              {-2, 2}, {-2, 1},  {-2, 0},  {-2, -1}, {-2, -2}, {-1, -2},
                                              {0, -2}, {1, -2},  {2, -2},  {2, -1}};
        // Full components move by the length, half ones by its truncated half.
        const auto part = [length](int unit) {
          return unit == 0 ? 0 : (unit > 0 ? 1 : -1) * (std::abs(unit) == 2 ? length : length / 2);
        };
        const int* u = kUnits[code & 0x0F];
        Add(pen_, part(u[0]), part(u[1]), keep);
        return;
      }
    }
  }

  ByteReader in_;
  std::vector<GlyphPoint> points_;
  // The pen stays up until a code 1 is met.
  int pen_ = 0;
  int x_ = 0;
  int y_ = 0;
};

// A move whose components exceed a signed byte is written as several moves: two
// halves, truncated toward zero, or more equal parts where halves are still too long.
template <typename Write>
void SplitMove(int dx, int dy, Write write) {
  // parts is the longest component divided by 127, rounded up and at least 1. Each part is the
  // difference of truncated cumulative shares, so the parts add up exactly: dx = 300 and dy = -10
  // give (100, -3), (100, -3), (100, -4).
  const int longest = std::max(std::abs(dx), std::abs(dy));
  const int parts = std::max(1, (longest + kByteMove - 1) / kByteMove);
  for (int i = 1; i <= parts; ++i) {
    write(dx * i / parts - dx * (i - 1) / parts, dy * i / parts - dy * (i - 1) / parts);
  }
}

void PutMove(Bytes& out, int dx, int dy) {
  // Each part becomes a code 8 move; a (0, 0) move still writes one.
  SplitMove(dx, dy, [&](int x, int y) { out.insert(out.end(), {8, B(x), B(y)}); });
}

// The shape bytes of a fixed glyph, without its name and end code.
void PutFixed(Bytes& out, const Bytes& glyph, int code, bool present) {
  if (present) {
    // When the font holds the sub-shape, it is called by its number.
    out.insert(out.end(), {7, B(code)});
  } else {
    // Otherwise the glyph's bytes are inlined, without its two name bytes and its final 0.
    out.insert(out.end(), glyph.begin() + 2, glyph.end() - 1);
  }
}

void Put16(Bytes& out, std::size_t at, unsigned v) {
  // The value is written little-endian, low byte first.
  out[at] = B(v & 0xFF);
  out[at + 1] = B((v >> 8) & 0xFF);
}

// Each entry is eight bytes: code, length, then the 32-bit offset as its low and high 16-bit
// halves.
void PutEntry(Bytes& out, std::size_t at, const BigFontIndexEntry& entry) {
  Put16(out, at, entry.code);
  Put16(out, at + 2, entry.length);
  Put16(out, at + 4, entry.offset & 0xFFFF);
  Put16(out, at + 6, entry.offset >> 16);
}

}  // namespace

std::vector<GlyphPoint> DecodeGlyph(std::span<const std::uint8_t> definition) {
  // The definition begins with a zero-terminated name; without that zero there is nothing to
  // decode.
  const auto name = std::find(definition.begin(), definition.end(), 0);
  if (name == definition.end()) return {};
  return Decoder(definition.subspan(static_cast<std::size_t>(name - definition.begin()) + 1)).Run();
}

// A height of 10 gives 10 × 12 = 120 and 50 gives 100; heights of 64 and above, and of 0 or below,
// stay as they are.
int RaisedHeight(int height) { return height > 0 && height < 64 ? height * (127 / height) : height; }

void TransformGlyph(std::vector<GlyphPoint>& points, const BigFontTransform& t, int height) {
  for (GlyphPoint& p : points) {
    // With height 100, xShift 0.1 and xScale 2, x = 30 becomes (30 - 10) × 2 = 40.
    p.x = RoundHalfAway((p.x - height * t.xShift) * t.xScale);
    p.y = RoundHalfAway((p.y - height * t.yShift) * t.yScale);
  }
}

Bytes PrologueGlyph(int h) {
  // The move after code 14 acts only in vertical text; for h = 100 it is (-40, -100). Taller fonts
  // take the vertical step as 127 plus a second move of at most 127.
  const int down = -RoundHalfUp(0.4 * h);
  if (h <= 127) return {'0', 0, 5, 2, 14, 8, B(down), B(-h), 0};
  const int q = std::min(h - 127, 127);
  return {'0', 0, 5, 2, 14, 8, B(down), B(-127), 14, 8, 0, B(-q), 0};
}

Bytes EpilogueGlyph(int h) {
  // For h = 100 this is a move of (100, 0), then the vertical-only moves (-100, -100) and (0,
  // -20); above 127, each long move is split into 127 and q.
  const int next = -RoundHalfUp(h / 5.0);
  if (h <= 127) return {'0', 0, 6, 2, 8, B(h), 0, 14, 8, B(-h), B(-h), 14, 8, 0, B(next), 0};
  const int q = std::min(h - 127, 127);
  return {'0', 0, 6, 2, 8, 127, 0, 8, B(q), 0, 14, 8, B(-127), B(-127), 14, 8, B(-q), B(-q), 14, 8, 0, B(next), 0};
}

Bytes EncodeGlyph(const std::vector<GlyphPoint>& points, const FixedGlyphs& fixed) {
  // The name bytes '0' and 0 are the same as the fixed glyphs use.
  Bytes out{'0', 0};
  PutFixed(out, PrologueGlyph(fixed.height), kPrologueCode, fixed.prologue);
  // The first point is reached from the glyph origin by plain moves, with no pen command of its
  // own.
  if (!points.empty()) PutMove(out, points[0].x, points[0].y);
  bool down = false;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const GlyphPoint& p = points[i];
    const int dx = p.x - points[i - 1].x;
    const int dy = p.y - points[i - 1].y;
    // Arc points force the pen down and are written with code 12, the bulge as the third byte.
    if (p.state != 0 && p.state != 1) {
      if (!down) out.push_back(1);
      down = true;
      if (std::abs(dx) <= kByteMove && std::abs(dy) <= kByteMove) {
        out.insert(out.end(), {12, B(dx), B(dy), B(p.state)});
      } else {
        // An arc too long for a byte cannot be split: it is drawn as its chord.
        PutMove(out, dx, dy);
      }
      continue;
    }
    if (p.state == 0 && down) {
      // A pen-up move as the last point is dropped together with its pen-up command.
      if (i + 1 == points.size()) continue;
      out.push_back(2);
      down = false;
    } else if (p.state == 1 && !down) {
      out.push_back(1);
      down = true;
    }
    // A zero move writes nothing once the pen state is set.
    if (dx == 0 && dy == 0) continue;
    std::size_t run = i;
    while (p.state == 1 && run < points.size() && points[run].state == 1) ++run;
    // Three or more pen-down moves share one code 9 run, ended by (0, 0). Zero parts are left out
    // so they cannot end the run early.
    if (run - i >= 3) {
      out.push_back(9);
      for (std::size_t j = i; j < run; ++j) {
        SplitMove(points[j].x - points[j - 1].x, points[j].y - points[j - 1].y, [&](int x, int y) {
          if (x != 0 || y != 0) out.insert(out.end(), {B(x), B(y)});
        });
      }
      out.insert(out.end(), {0, 0});
      // The loop's ++i then lands on run.
      i = run - 1;
    } else {
      PutMove(out, dx, dy);
    }
  }
  PutFixed(out, EpilogueGlyph(fixed.height), kEpilogueCode, fixed.epilogue);
  out.push_back(0);
  return out;
}

BigFontGeneration GenerateBigFont(std::span<const std::uint8_t> input, const BigFontTransform& transform,
                                  BigFontProgress& progress) {
  ByteReader in(input);
  std::uint16_t version = 0;
  // The input is refused unless the signature is followed by a 16-bit value of 8.
  if (!in.Expect({reinterpret_cast<const std::uint8_t*>(kSignature), kSignatureSize}) ||
      !in.U16LE(version) || version != 8) {
    return {BigFontGenerationEnd::NotBigFont, {}};
  }
  BigFontIndexHead head;
  if (!ReadBigFontIndexHead(in, head)) return {BigFontGenerationEnd::ReadError, {}};
  const std::int16_t count = head.count;
  const BigFontIndexEntry& info = head.info;
  const std::size_t index = head.entriesAt;
  // The information must follow the index: the index is rewritten in place.
  if (info.offset < index + 8 * static_cast<std::size_t>(count)) return {BigFontGenerationEnd::ReadError, {}};
  const std::span<const std::uint8_t> infoBytes = input.subspan(info.offset, info.length);
  // The height is the fourth byte from the end of the font information.
  const int fileHeight = infoBytes[info.length - 4];
  if (fileHeight == 0) return {BigFontGenerationEnd::ZeroHeight, {}};
  const int height = RaisedHeight(fileHeight);

  // The copy keeps the header and the index through its first entry. The rest of the index starts
  // as zeros and is filled as glyphs are placed.
  Bytes out(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(index + 8));
  out.resize(info.offset, 0);
  // The information is copied to the same offset it had in the input, and glyphs are appended
  // after it.
  out.insert(out.end(), infoBytes.begin(), infoBytes.end());
  // The raised height replaces the file's, and the byte two before the end is set to 2.
  out[info.offset + info.length - 4] = B(height);
  out[info.offset + info.length - 2] = 2;

  // With count positions, position 256 exists only when count exceeds 256, and 512 only when it
  // exceeds 512.
  const FixedGlyphs fixed{height, count > kProloguePosition, count > kEpiloguePosition};
  std::optional<BigFontIndexEntry> aside256, aside512;
  // The entry's offset is out.size() taken before the glyph is appended, so it points at the
  // glyph's first byte.
  const auto place = [&](int position, std::uint16_t code, const Bytes& glyph) {
    PutEntry(out, index + 8 * static_cast<std::size_t>(position),
             {code, static_cast<std::uint16_t>(glyph.size()), static_cast<std::uint32_t>(out.size())});
    out.insert(out.end(), glyph.begin(), glyph.end());
  };

  progress.Started(count);
  for (int p = 1; p < count; ++p) {
    BigFontIndexEntry entry;
    if (!ReadBigFontIndexEntry(in, entry)) return {BigFontGenerationEnd::ReadError, {}};
    if (p == kProloguePosition || p == kEpiloguePosition) {
      // A real glyph in a fixed position is set aside; an entry of code 0 is simply overwritten.
      if (entry.code != 0) (p == kProloguePosition ? aside256 : aside512) = entry;
      place(p, p == kProloguePosition ? kPrologueCode : kEpilogueCode,
            p == kProloguePosition ? PrologueGlyph(height) : EpilogueGlyph(height));
      continue;
    }
    if (entry.code < 256) {
      // An entry below 256 frees its position for a waiting glyph, the one from 256 first; with
      // none waiting, the position stays zeros. For example, a glyph of code 0xB0A1 found at 256
      // goes to the next position whose entry code is below 256.
      std::optional<BigFontIndexEntry>& aside = aside256 ? aside256 : aside512;
      if (!aside) continue;
      entry = *aside;
      aside.reset();
    }
    // Each definition is read from the input at its own offset, apart from the sequential index
    // reader.
    ByteReader definitionIn(input);
    std::span<const std::uint8_t> definition;
    if (!definitionIn.Seek(entry.offset) || !definitionIn.Span(entry.length, definition)) {
      return {BigFontGenerationEnd::ReadError, {}};
    }
    std::vector<GlyphPoint> points = DecodeGlyph(definition);
    TransformGlyph(points, transform, height);
    const Bytes glyph = EncodeGlyph(points, fixed);
    // The length must fit the entry's 16 bits, and the glyph's end must fit the 32-bit offset.
    if (glyph.size() > 0xFFFF || out.size() + glyph.size() > 0xFFFFFFFFu) {
      return {BigFontGenerationEnd::ReadError, {}};
    }
    place(p, entry.code, glyph);
    // Progress is reported every 50 positions, and the full count at the end.
    if (p % 50 == 0) progress.Processed(p);
    // The index beyond this position is still zeros: what is written so far is a
    // whole, smaller font.
    if (progress.BreakRequested()) return {BigFontGenerationEnd::UserBreak, std::move(out)};
  }
  progress.Processed(count);
  return {BigFontGenerationEnd::Written, std::move(out)};
}
