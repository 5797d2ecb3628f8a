#include "platform/drawing/acis_data_section.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/drawing/acis_text.h"
#include "platform/win/hex_digit.h"

namespace db {
namespace {

constexpr std::string_view kSection = "ACDSDATA";
constexpr std::string_view kModelerClass = "AcDbModelerGeometry";
// A group value of the drawing format holds at most this many bytes.
constexpr std::size_t kMostInGroup = 255;

using BinaryData = std::map<std::uint64_t, std::vector<std::uint8_t>>;

bool AppendHex(std::string_view hex, std::vector<std::uint8_t>& out) {
  if (hex.size() % 2) return false;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = win::HexDigit(hex[i]), low = win::HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    out.push_back(static_cast<std::uint8_t>(high << 4 | low));
  }
  return true;
}

// A record's fields, after its schema's number (90): each a name (2) and a type
// (280), then its value. Taken are the entity's identity (AcDbDs::ID, a handle
// in 320) and its data (ASM_Data: the size in 94, then the bytes in hexadecimal
// in groups 310); a record of anything else is none of these.
bool TakeRecord(const Object& record, BinaryData& data) {
  const GroupList& g = record.groups;
  std::size_t i = 1;
  if (i < g.size() && g[i].code == 90) ++i;
  std::optional<std::uint64_t> entity;
  std::optional<std::vector<std::uint8_t>> bytes;
  while (i < g.size()) {
    if (g[i].code != 2 || i + 1 >= g.size() || g[i + 1].code != 280) return false;
    const std::string_view name = g[i].AsText().value_or("");
    i += 2;
    if (name == "AcDbDs::ID" && !entity && i < g.size() && g[i].code == 320) {
      std::uint64_t handle = 0;
      if (!ParseHandle(g[i].AsText().value_or(""), handle)) return false;
      entity = handle;
      ++i;
    } else if (name == "ASM_Data" && !bytes && i < g.size() && g[i].code == 94) {
      const std::int32_t size = g[i].AsInteger().value_or(-1);
      bytes.emplace();
      for (++i; i < g.size() && g[i].code == 310; ++i)
        if (!AppendHex(g[i].AsText().value_or(""), *bytes)) return false;
      if (size < 0 || bytes->size() != static_cast<std::size_t>(size)) return false;
    } else {
      return false;
    }
  }
  return entity && bytes && record.xdata.empty() && data.emplace(*entity, std::move(*bytes)).second;
}

std::optional<BinaryData> TakeSection(const Section& section) {
  BinaryData data;
  for (const Object* object : section.objects) {
    const std::string type = object->Type();
    if (object->erased || type == "ACDSSCHEMA") continue;
    if (type != "ACDSRECORD" || !TakeRecord(*object, data)) return std::nullopt;
  }
  return data;
}

// A text line as the older layouts keep it: every character but the space as
// 159 less its code, which keeps printable ASCII printable; in pieces whose
// spelling in the file (a caret as "^ ") fits a group.
void AppendTextGroups(const std::string& line, GroupList& out) {
  std::string piece;
  std::size_t spelled = 0;
  int code = 1;
  for (const char c : line) {
    const char written = c == ' ' ? ' ' : static_cast<char>(159 - c);
    const std::size_t width = written == '^' ? 2 : 1;
    if (spelled + width > kMostInGroup) {
      out.emplace_back(code, piece);
      piece.clear();
      spelled = 0;
      code = 3;
    }
    piece += written;
    spelled += width;
  }
  out.emplace_back(code, piece);
}

// The entity's groups with the text lines in place of its reference to binary
// data, after what else its AcDbModelerGeometry holds; nothing for an entity
// without that class, or one holding text data already.
std::optional<GroupList> WithText(const GroupList& groups, const std::vector<std::string>& lines) {
  const auto begin = std::find_if(groups.begin(), groups.end(),
                                  [](const Group& g) { return g.code == 100 && g.AsText() == kModelerClass; });
  if (begin == groups.end()) return std::nullopt;
  const auto end = std::find_if(begin + 1, groups.end(), [](const Group& g) { return g.code == 100; });
  GroupList out(groups.begin(), begin + 1);
  for (auto g = begin + 1; g != end; ++g) {
    if (g->code == 1 || g->code == 3) return std::nullopt;
    if (g->code != 290 && g->code != 2) out.push_back(*g);
  }
  for (const std::string& line : lines) AppendTextGroups(line, out);
  out.insert(out.end(), end, groups.end());
  return out;
}

}  // namespace

std::optional<std::vector<Section>> SectionsWithAcisText(const Database& db, std::deque<Object>& made) {
  std::vector<Section> sections;
  const Section* dataSection = nullptr;
  for (const Section& s : db.sections) {
    if (s.name == kSection) dataSection = &s;
    else sections.push_back(s);
  }
  if (!dataSection) return sections;
  const std::optional<BinaryData> data = TakeSection(*dataSection);
  if (!data) return std::nullopt;
  std::unordered_map<const Object*, Object*> copies;
  for (const auto& [handle, bytes] : *data) {
    const Object* entity = FindObject(db, handle);
    if (!entity || entity->erased) return std::nullopt;
    const auto lines = AcisTextOfBinary(bytes);
    auto groups = lines ? WithText(entity->groups, *lines) : std::nullopt;
    if (!groups) return std::nullopt;
    Object& copy = made.emplace_back(*entity);
    copy.groups = std::move(*groups);
    copies[entity] = &copy;
  }
  std::size_t placed = 0;
  for (Section& s : sections)
    if (s.name == "ENTITIES" || s.name == "BLOCKS")
      for (Object*& object : s.objects)
        if (const auto copy = copies.find(object); copy != copies.end()) {
          object = copy->second;
          ++placed;
        }
  // An entity stands once in the drawing; a record naming an object elsewhere
  // names no entity.
  if (placed != copies.size()) return std::nullopt;
  return sections;
}

}  // namespace db
