#include "platform/drawing/acis_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "common/byte_reader.h"

namespace db {
namespace {

// The binary form's value tags.
enum Tag : std::uint8_t {
  kInt = 0x04,
  kDouble = 0x06,
  kString = 0x07,  // a byte of length, then the text
  kSet = 0x0A,
  kUnset = 0x0B,
  kPointer = 0x0C,
  kType = 0x0D,      // a record type's last part
  kTypePart = 0x0E,  // a part before it ("plane" of "plane-surface")
  kRecordEnd = 0x11,
  kLiteral = 0x12,  // four bytes of length, then text the text form writes as it stands
  kLocation = 0x13,
  kDirection = 0x14,
};

constexpr std::string_view kSignatures[] = {"ACIS BinaryFile", "ASM BinaryFile4"};
constexpr std::string_view kEndMarkers[] = {"End-of-ASM-data", "End-of-ACIS-data"};
constexpr std::string_view kTextEndMarker = "End-of-ACIS-data";
// The text form of this layout: texts as "@length text", and every record with
// its history number after its attribute pointer.
constexpr std::int32_t kOldestVersion = 700;

// A flag's two words in the text form.
struct Words {
  std::string_view set, unset;
};
constexpr Words kSense{"reversed", "forward"};
constexpr Words kSides{"double", "single"};
constexpr Words kContainment{"in", "out"};
constexpr Words kReverseV{"reverse_v", "forward_v"};
constexpr Words kBound{"F", "I"};  // a finite bound, its value next; an infinite one

// The record types whose flags are known here, with their flags' words in order:
// the topology and the flat geometry that bodies of plane faces are built of. A
// face's containment follows only when it is double-sided.
struct RecordType {
  std::string_view name;
  std::array<Words, 5> flags;
  std::size_t flagCount;
};
constexpr RecordType kRecordTypes[] = {
    {"asmheader", {}, 0},
    {"body", {}, 0},
    {"lump", {}, 0},
    {"shell", {}, 0},
    {"face", {kSense, kSides, kContainment}, 3},
    {"loop", {}, 0},
    {"coedge", {kSense}, 1},
    {"edge", {kSense}, 1},
    {"vertex", {}, 0},
    {"point", {}, 0},
    {"transform", {}, 0},
    {"plane-surface", {kReverseV, kBound, kBound, kBound, kBound}, 5},
    {"straight-curve", {kBound, kBound}, 2},
};

bool Int(ByteReader& in, std::int32_t& out) {
  std::uint32_t bits = 0;
  if (!in.U32LE(bits)) return false;
  out = static_cast<std::int32_t>(bits);
  return true;
}

bool Double(ByteReader& in, double& out) {
  std::uint32_t low = 0, high = 0;
  if (!in.U32LE(low) || !in.U32LE(high)) return false;
  out = std::bit_cast<double>(static_cast<std::uint64_t>(high) << 32 | low);
  return std::isfinite(out);
}

bool Printable(std::span<const std::uint8_t> text) {
  return std::all_of(text.begin(), text.end(), [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; });
}

bool Text(ByteReader& in, std::size_t length, std::string& out) {
  std::span<const std::uint8_t> bytes;
  if (!in.Span(length, bytes) || !Printable(bytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

// A text after its tag and a byte of length, as "@length text".
bool AppendString(ByteReader& in, std::string& line) {
  std::uint8_t length = 0;
  std::string text;
  if (!in.U8(length) || !Text(in, length, text)) return false;
  line += '@' + std::to_string(length) + ' ' + text;
  return true;
}

void AppendNumber(double value, std::string& line) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  line.append(buffer, end);
}

bool TaggedString(ByteReader& in, std::string& line) {
  std::uint8_t tag = 0;
  return in.U8(tag) && tag == kString && AppendString(in, line);
}

bool TaggedDouble(ByteReader& in, std::string& line) {
  std::uint8_t tag = 0;
  double value = 0;
  if (!in.U8(tag) || tag != kDouble || !Double(in, value)) return false;
  AppendNumber(value, line);
  return true;
}

// The header's three lines: version, record count, body count and flags; the
// product, the ACIS version and the date; units and tolerances.
bool Header(ByteReader& in, std::vector<std::string>& lines) {
  const auto signature = std::find_if(std::begin(kSignatures), std::end(kSignatures),
                                      [&](std::string_view s) { return in.Expect(AsBytes(s)); });
  if (signature == std::end(kSignatures)) return false;
  std::int32_t numbers[4] = {};
  for (std::int32_t& n : numbers)
    if (!Int(in, n)) return false;
  if (numbers[0] < kOldestVersion) return false;
  std::string counts = std::to_string(numbers[0]), names, units;
  for (int i = 1; i < 4; ++i) counts += ' ' + std::to_string(numbers[i]);
  for (int i = 0; i < 3; ++i) {
    if (i) names += ' ';
    if (!TaggedString(in, names)) return false;
  }
  for (int i = 0; i < 3; ++i) {
    if (i) units += ' ';
    if (!TaggedDouble(in, units)) return false;
  }
  lines.insert(lines.end(), {counts, names, units});
  return true;
}

// A record's type: its parts joined by "-", each a word of letters, digits and "_".
bool TypeName(ByteReader& in, std::string& name) {
  for (;;) {
    std::uint8_t tag = 0, length = 0;
    std::span<const std::uint8_t> part;
    if (!in.U8(tag) || (tag != kType && tag != kTypePart) || !in.U8(length) || length == 0 ||
        !in.Span(length, part))
      return false;
    if (!std::all_of(part.begin(), part.end(), [](std::uint8_t c) { return std::isalnum(c) || c == '_'; }))
      return false;
    if (!name.empty()) name += '-';
    name.append(part.begin(), part.end());
    if (tag == kType) return true;
  }
}

// A record's values up to its end, spelled in the text form. Pointers are
// checked against the record count once every record is read.
bool Values(ByteReader& in, const RecordType& type, std::string& line, std::vector<std::int32_t>& pointers) {
  std::size_t flag = 0;
  for (;;) {
    std::uint8_t tag = 0;
    if (!in.U8(tag)) return false;
    if (tag == kRecordEnd) {
      line += " #";
      return true;
    }
    line += ' ';
    std::int32_t integer = 0;
    double real = 0;
    switch (tag) {
      case kInt:
        if (!Int(in, integer)) return false;
        line += std::to_string(integer);
        break;
      case kPointer:
        if (!Int(in, integer) || integer < -1) return false;
        pointers.push_back(integer);
        line += '$' + std::to_string(integer);
        break;
      case kDouble:
        if (!Double(in, real)) return false;
        AppendNumber(real, line);
        break;
      case kLocation:
      case kDirection:
        for (int i = 0; i < 3; ++i) {
          if (!Double(in, real)) return false;
          if (i) line += ' ';
          AppendNumber(real, line);
        }
        break;
      case kString:
        if (!AppendString(in, line)) return false;
        break;
      case kLiteral: {
        std::uint32_t length = 0;
        std::string text;
        if (!in.U32LE(length) || !Text(in, length, text) || text.find('#') != std::string::npos) return false;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        line += text;
        break;
      }
      case kSet:
      case kUnset:
        if (flag == type.flagCount) return false;
        line += tag == kSet ? type.flags[flag].set : type.flags[flag].unset;
        ++flag;
        break;
      default:
        return false;
    }
  }
}

}  // namespace

std::optional<std::vector<std::string>> AcisTextOfBinary(std::span<const std::uint8_t> sab) {
  ByteReader in(sab);
  std::vector<std::string> lines;
  if (!Header(in, lines)) return std::nullopt;
  const std::size_t first = lines.size();
  std::vector<std::int32_t> pointers;
  for (;;) {
    std::string name;
    if (!TypeName(in, name)) return std::nullopt;
    if (std::find(std::begin(kEndMarkers), std::end(kEndMarkers), name) != std::end(kEndMarkers)) break;
    const auto type = std::find_if(std::begin(kRecordTypes), std::end(kRecordTypes),
                                   [&](const RecordType& t) { return t.name == name; });
    if (type == std::end(kRecordTypes) || !Values(in, *type, name, pointers)) return std::nullopt;
    lines.push_back(std::move(name));
  }
  // Data after the end marker (history) has no place here.
  const std::size_t records = lines.size() - first;
  if (!in.AtEnd() || std::any_of(pointers.begin(), pointers.end(), [&](std::int32_t p) {
        return p >= 0 && static_cast<std::size_t>(p) >= records;
      }))
    return std::nullopt;
  lines.emplace_back(kTextEndMarker);
  return lines;
}

}  // namespace db
