#include "platform/drawing/acis_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>
#include <variant>
#include <vector>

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
// The layout of the binary data read here, and of the text written.
constexpr std::int32_t kBinaryVersion = 21800;
constexpr std::int32_t kTextVersion = 700;
constexpr std::string_view kTextVersionName = "ACIS 32.0 NT";
constexpr std::string_view kTextEndMarker = "End-of-ACIS-data";
// A record of the binary layout that names its modeler's version; the text
// layout has none.
constexpr std::string_view kVersionRecord = "asmheader";

// A flag's two words in the text form.
struct Words {
  std::string_view set, unset;
};
constexpr Words kSense{"reversed", "forward"};
constexpr Words kSides{"double", "single"};
constexpr Words kContainment{"in", "out"};
constexpr Words kReverseV{"reverse_v", "forward_v"};
constexpr Words kBound{"F", "I"};  // a finite bound, its value next; an infinite one

// A record's fields after its attribute pointer and history number, in order.
enum class Field : std::uint8_t {
  Pointer,
  Count,  // an integer the binary layout holds and the text layout has no place for
  Double,
  String,
  Literal,
  Vector,
  Flag,
  Bound,        // a flag, and its value when set
  Containment,  // a flag that follows only when the flag before it is set
};
struct FieldWords {
  Field field;
  Words words = {};
};
constexpr FieldWords P{Field::Pointer};

// The record types read here, with their fields: the topology and the flat
// geometry bodies of plane faces are built of, whose two layouts are known.
struct RecordType {
  std::string_view name;
  std::array<FieldWords, 10> fields;
  std::size_t count;
};
constexpr RecordType kRecordTypes[] = {
    {kVersionRecord, {{{Field::String}}}, 1},
    {"body", {P, P, P, P}, 4},  // pattern, lump, wire, transform
    {"lump", {P, P, P, P}, 4},  // pattern, next, shell, body
    {"shell", {P, P, P, P, P, P}, 6},
    {"face", {P, P, P, P, P, P, {Field::Flag, kSense}, {Field::Flag, kSides}, {Field::Containment, kContainment}}, 9},
    {"loop", {P, P, P, P}, 4},
    {"coedge", {P, P, P, P, P, {Field::Flag, kSense}, P, {Field::Count}, P}, 9},
    {"edge", {P, P, {Field::Double}, P, {Field::Double}, P, P, {Field::Flag, kSense}, {Field::String}}, 9},
    {"vertex", {P, P, {Field::Count}, P}, 4},
    {"point", {P, {Field::Vector}}, 2},
    {"transform", {{{Field::Literal}}}, 1},
    {"plane-surface",
     {P,
      {Field::Vector},
      {Field::Vector},
      {Field::Vector},
      {Field::Flag, kReverseV},
      {Field::Bound, kBound},
      {Field::Bound, kBound},
      {Field::Bound, kBound},
      {Field::Bound, kBound}},
     9},
    {"straight-curve", {P, {Field::Vector}, {Field::Vector}, {Field::Bound, kBound}, {Field::Bound, kBound}}, 5},
};

struct Vector {
  double x, y, z;
};
using Value = std::variant<std::int32_t, double, std::string, Vector, bool>;
struct TaggedValue {
  std::uint8_t tag;
  Value value;
};
struct Record {
  std::string type;
  std::vector<TaggedValue> values;  // its attribute pointer and history number first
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

// Printable ASCII, which stays printable in the drawing's form of ACIS text.
bool Text(ByteReader& in, std::size_t length, std::string& out) {
  std::span<const std::uint8_t> bytes;
  if (!in.Span(length, bytes) ||
      !std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; }))
    return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

bool ReadValue(ByteReader& in, std::uint8_t tag, TaggedValue& out) {
  out.tag = tag;
  std::int32_t integer = 0;
  std::uint8_t shortLength = 0;
  std::uint32_t length = 0;
  std::string text;
  Vector v{};
  switch (tag) {
    case kInt:
    case kPointer:
      if (!Int(in, integer)) return false;
      out.value = integer;
      return true;
    case kDouble:
      if (!Double(in, v.x)) return false;
      out.value = v.x;
      return true;
    case kLocation:
    case kDirection:
      if (!Double(in, v.x) || !Double(in, v.y) || !Double(in, v.z)) return false;
      out.value = v;
      return true;
    case kString:
      if (!in.U8(shortLength) || !Text(in, shortLength, text)) return false;
      out.value = std::move(text);
      return true;
    case kLiteral:
      if (!in.U32LE(length) || !Text(in, length, text) || text.find('#') != std::string::npos) return false;
      out.value = std::move(text);
      return true;
    case kSet:
    case kUnset:
      out.value = tag == kSet;
      return true;
    default:
      return false;
  }
}

// A record's type: its parts joined by "-", each a word of letters, digits and "_".
bool TypeName(ByteReader& in, std::string& name) {
  for (;;) {
    std::uint8_t tag = 0, length = 0;
    std::span<const std::uint8_t> part;
    if (!in.U8(tag) || (tag != kType && tag != kTypePart) || !in.U8(length) || length == 0 || !in.Span(length, part) ||
        !std::all_of(part.begin(), part.end(), [](std::uint8_t c) { return std::isalnum(c) || c == '_'; }))
      return false;
    if (!name.empty()) name += '-';
    name.append(part.begin(), part.end());
    if (tag == kType) return true;
  }
}

bool Values(ByteReader& in, Record& record) {
  for (;;) {
    std::uint8_t tag = 0;
    if (!in.U8(tag)) return false;
    if (tag == kRecordEnd) return true;
    if (!ReadValue(in, tag, record.values.emplace_back())) return false;
  }
}

const RecordType* TypeOf(const Record& record) {
  const auto type = std::find_if(std::begin(kRecordTypes), std::end(kRecordTypes),
                                 [&](const RecordType& t) { return t.name == record.type; });
  return type == std::end(kRecordTypes) ? nullptr : &*type;
}

void AppendNumber(double value, std::string& line) {
  char buffer[32];
  line.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void AppendString(std::string_view text, std::string& line) {
  line += '@' + std::to_string(text.size()) + ' ';
  line += text;
}

// A pointer, to the place its record has in the text layout.
bool AppendPointer(const TaggedValue& value, const std::vector<std::int32_t>& places, std::string& line) {
  if (value.tag != kPointer) return false;
  const std::int32_t p = std::get<std::int32_t>(value.value);
  if (p < -1 || (p >= 0 && (static_cast<std::size_t>(p) >= places.size() || places[p] < 0))) return false;
  line += " $" + std::to_string(p < 0 ? -1 : places[p]);
  return true;
}

// The record in the text layout, when it holds exactly its type's fields after
// its attribute pointer and history number: the binary layout's counts left
// out, each flag as its word.
bool Spell(const Record& record, const RecordType& type, const std::vector<std::int32_t>& places, std::string& line) {
  const std::vector<TaggedValue>& v = record.values;
  line = record.type;
  if (v.size() < 2 || !AppendPointer(v[0], places, line) || v[1].tag != kInt) return false;
  line += ' ' + std::to_string(std::get<std::int32_t>(v[1].value));
  std::size_t i = 2;
  bool lastFlag = false;
  for (std::size_t f = 0; f < type.count; ++f) {
    const FieldWords& field = type.fields[f];
    if (field.field == Field::Containment && !lastFlag) continue;
    if (i == v.size()) return false;
    const TaggedValue& value = v[i++];
    switch (field.field) {
      case Field::Pointer:
        if (!AppendPointer(value, places, line)) return false;
        break;
      case Field::Count:
        if (value.tag != kInt) return false;
        break;
      case Field::Double:
        if (value.tag != kDouble) return false;
        line += ' ';
        AppendNumber(std::get<double>(value.value), line);
        break;
      case Field::String:
        if (value.tag != kString) return false;
        line += ' ';
        AppendString(std::get<std::string>(value.value), line);
        break;
      case Field::Literal: {
        if (value.tag != kLiteral) return false;
        std::string_view text = std::get<std::string>(value.value);
        while (text.ends_with(' ')) text.remove_suffix(1);
        line += ' ';
        line += text;
        break;
      }
      case Field::Vector: {
        if (value.tag != kLocation && value.tag != kDirection) return false;
        const Vector& p = std::get<Vector>(value.value);
        for (double d : {p.x, p.y, p.z}) {
          line += ' ';
          AppendNumber(d, line);
        }
        break;
      }
      case Field::Flag:
      case Field::Containment:
      case Field::Bound:
        if (value.tag != kSet && value.tag != kUnset) return false;
        lastFlag = std::get<bool>(value.value);
        line += ' ';
        line += lastFlag ? field.words.set : field.words.unset;
        if (field.field == Field::Bound && lastFlag) {
          if (i == v.size() || v[i].tag != kDouble) return false;
          line += ' ';
          AppendNumber(std::get<double>(v[i++].value), line);
        }
        break;
    }
  }
  line += " #";
  return i == v.size();
}

// The header's three lines: version, record count, body count and flags; the
// product, the ACIS version's name and the date; units and tolerances. Record
// count and flags are those of data without history.
bool Header(ByteReader& in, std::vector<std::string>& lines) {
  const auto signature = std::find_if(std::begin(kSignatures), std::end(kSignatures),
                                      [&](std::string_view s) { return in.Expect(AsBytes(s)); });
  std::int32_t numbers[4] = {};
  if (signature == std::end(kSignatures) ||
      !std::all_of(std::begin(numbers), std::end(numbers), [&](std::int32_t& n) { return Int(in, n); }))
    return false;
  if (numbers[0] < kBinaryVersion) return false;
  std::string names, units;
  for (int i = 0; i < 3; ++i) {
    std::uint8_t tag = 0, length = 0;
    std::string text;
    if (!in.U8(tag) || tag != kString || !in.U8(length) || !Text(in, length, text)) return false;
    if (i) names += ' ';
    AppendString(i == 1 ? kTextVersionName : std::string_view(text), names);
  }
  for (int i = 0; i < 3; ++i) {
    std::uint8_t tag = 0;
    double value = 0;
    if (!in.U8(tag) || tag != kDouble || !Double(in, value)) return false;
    if (i) units += ' ';
    AppendNumber(value, units);
  }
  // The first line, which counts the bodies, is made once they are counted.
  lines.insert(lines.end(), {"", names, units});
  return true;
}

}  // namespace

std::optional<std::vector<std::string>> AcisTextOfBinary(std::span<const std::uint8_t> sab) {
  ByteReader in(sab);
  std::vector<std::string> lines;
  if (!Header(in, lines)) return std::nullopt;
  std::vector<Record> records;
  for (;;) {
    Record record;
    if (!TypeName(in, record.type)) return std::nullopt;
    if (std::find(std::begin(kEndMarkers), std::end(kEndMarkers), record.type) != std::end(kEndMarkers)) break;
    if (!Values(in, record)) return std::nullopt;
    records.push_back(std::move(record));
  }
  // Data after the end marker (history) has no place here.
  if (!in.AtEnd()) return std::nullopt;
  // Each record's place in the text layout, which leaves out the version record.
  std::vector<std::int32_t> places;
  std::int32_t next = 0;
  for (const Record& record : records) places.push_back(record.type == kVersionRecord ? -1 : next++);
  std::size_t bodies = 0;
  for (const Record& record : records) {
    const RecordType* type = TypeOf(record);
    std::string line;
    if (!type || !Spell(record, *type, places, line)) return std::nullopt;
    if (record.type == kVersionRecord) continue;
    bodies += record.type == "body";
    lines.push_back(std::move(line));
  }
  lines[0] = std::to_string(kTextVersion) + " 0 " + std::to_string(bodies) + " 0";
  lines.emplace_back(kTextEndMarker);
  return lines;
}

}  // namespace db
