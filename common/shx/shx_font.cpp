#include "common/shx/shx_font.h"

#include <cstring>
#include <string_view>

#include "common/byte_reader.h"

namespace {

constexpr std::size_t kCodes = 65536;
// A big font whose information gives no height is drawn as if it were 96 units high.
constexpr int kBigFontDefaultDivisor = 96;

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::size_t min, std::string_view signature) {
  return bytes.size() >= min && std::memcmp(bytes.data(), signature.data(), signature.size()) == 0;
}

}  // namespace

ShxFont::ShxFont(ShxKind kind, std::vector<std::uint8_t> bytes)
    : kind_(kind), bytes_(std::move(bytes)), slots_(kCodes) {}

std::optional<ShxFont> ShxFont::LoadNormal(std::vector<std::uint8_t> bytes) {
  // The header block is read as 30 bytes whatever the kind.
  std::optional<ShxFont> font;
  if (StartsWith(bytes, 30, "AutoCAD-86 unifont 1")) {
    font.emplace(ShxFont(ShxKind::Unifont, std::move(bytes)));
    font->LoadUnifont();
  } else if (StartsWith(bytes, 30, "AutoCAD-86 shapes 1")) {
    font.emplace(ShxFont(ShxKind::Shapes, std::move(bytes)));
    font->LoadShapes();
  } else {
    return std::nullopt;
  }
  // Scales are the height divided by the divisor: a font that gives 0 cannot be drawn.
  if (font->divisor_ == 0) return std::nullopt;
  return font;
}

std::optional<ShxFont> ShxFont::LoadBig(std::vector<std::uint8_t> bytes) {
  if (!StartsWith(bytes, 31, "AutoCAD-86 bigfont 1")) return std::nullopt;
  ShxFont font(ShxKind::BigFont, std::move(bytes));
  font.LoadBigIndex();
  return font;
}

ShxLookup ShxFont::Find(std::uint16_t code) const {
  const Slot& slot = slots_[code];
  ShxLookup answer;
  answer.status = slot.status;
  if (slot.status == ShxLookup::Found) {
    answer.definition = std::span<const std::uint8_t>(bytes_).subspan(slot.offset, slot.length);
  }
  return answer;
}

void ShxFont::BreakUnplaced(int above) {
  for (std::size_t code = static_cast<std::size_t>(above + 1); code < kCodes; ++code) {
    if (slots_[code].status == ShxLookup::Missing) slots_[code].status = ShxLookup::Broken;
  }
}

void ShxFont::Place(std::uint16_t code, std::size_t offset, std::size_t length) {
  Slot& slot = slots_[code];
  if (offset > bytes_.size() || length > bytes_.size() - offset) {
    slot.status = ShxLookup::Broken;
    return;
  }
  slot.offset = static_cast<std::uint32_t>(offset);
  slot.length = static_cast<std::uint16_t>(length);
  slot.status = ShxLookup::Found;
}

// Index of {code, length} pairs after the header, definitions after the index in
// index order. The divisor is the first definition's byte at length - 4 (the
// "above" value when the first entry is the font information).
void ShxFont::LoadShapes() {
  ByteReader in(bytes_);
  std::int16_t count = 0;
  if (!in.Seek(28) || !in.I16LE(count) || count <= 0 ||
      static_cast<std::size_t>(count) > in.Remaining() / 4) {
    BreakAll();
    return;
  }
  const std::size_t definitions = 30 + 4 * static_cast<std::size_t>(count);
  std::size_t offset = definitions;
  // A lookup scans the index while codes are below the wanted one, so an entry is
  // reachable only when its code exceeds every code before it.
  int highest = -1;
  for (int i = 0; i < count; ++i) {
    std::uint16_t code = 0, length = 0;
    in.U16LE(code);
    in.U16LE(length);
    if (code > highest) {
      Place(code, offset, length);
      highest = code;
    }
    if (i == 0) {
      if (length < 4 || offset + length > bytes_.size()) {
        BreakAll();
        return;
      }
      divisor_ = bytes_[offset + length - 4];
    }
    offset += length;
  }
}

// Font information after the header, then records {code, length, definition} in
// ascending code order. The first record after the information is never searched.
void ShxFont::LoadUnifont() {
  ByteReader in(bytes_);
  std::uint16_t infoLength = 0;
  std::span<const std::uint8_t> info;
  std::uint16_t code = 0, length = 0;
  if (!in.Seek(29) || !in.U16LE(infoLength) || infoLength < 6 || !in.Span(infoLength, info) ||
      !in.U16LE(code) || !in.U16LE(length) || !in.Skip(length)) {
    BreakAll();
    return;
  }
  divisor_ = info[infoLength - 6];
  int highest = -1;
  while (!in.AtEnd()) {
    std::span<const std::uint8_t> definition;
    if (!in.U16LE(code) || !in.U16LE(length) || !in.Span(length, definition)) {
      BreakUnplaced(highest);
      return;
    }
    if (code > highest) {
      Place(code, in.Position() - length, length);
      highest = code;
    }
  }
}

// Range table, then index entries {code, length, offset}; the first is the font
// information, the others are searched in file order.
bool ReadBigFontIndexEntry(ByteReader& in, BigFontIndexEntry& entry) {
  return in.U16LE(entry.code) && in.U16LE(entry.length) && in.U32LE(entry.offset);
}

bool ReadBigFontIndexHead(ByteReader& in, BigFontIndexHead& head) {
  std::int16_t ranges = 0;
  if (!in.I16LE(head.count) || !in.I16LE(ranges) || ranges < 0 ||
      !in.Skip(4 * static_cast<std::size_t>(ranges)) || head.count < 1) {
    return false;
  }
  head.entriesAt = in.Position();
  const BigFontIndexEntry& info = head.info;
  return ReadBigFontIndexEntry(in, head.info) && info.length >= 4 && info.offset <= in.Size() &&
         info.length <= in.Size() - info.offset;
}

void ShxFont::LoadBigIndex() {
  ByteReader in(bytes_);
  BigFontIndexHead head;
  if (!in.Seek(27) || !ReadBigFontIndexHead(in, head)) {
    BreakAll();
    divisor_ = kBigFontDefaultDivisor;
    return;
  }
  const int height = bytes_[head.info.offset + head.info.length - 4];
  divisor_ = height == 0 ? kBigFontDefaultDivisor : height;
  for (int i = 1; i < head.count; ++i) {
    BigFontIndexEntry entry;
    if (!ReadBigFontIndexEntry(in, entry)) {
      BreakAll();
      return;
    }
    if (slots_[entry.code].status == ShxLookup::Missing) Place(entry.code, entry.offset, entry.length);
  }
}
