#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/drawing/dxf_tags.h"

// Typed groups: what the drawing database keeps of each tag. Texts are UTF-8
// inside the database whatever the host generation; they are converted where
// they meet the host's text type or a file.
namespace db {

struct Point3 {
  double x = 0, y = 0, z = 0;
  bool operator==(const Point3&) const = default;
};

// A reference to another object of the same drawing by its handle.
struct Handle {
  std::uint64_t value = 0;
  bool operator==(const Handle&) const = default;
};

using Value = std::variant<std::string, double, std::int32_t, Point3, Handle>;

struct Group {
  int code = 0;
  Value value;
  bool operator==(const Group&) const = default;
};
using GroupList = std::vector<Group>;

// How a group code's value is stored, by the ranges of the drawing format.
// Point groups are the x code; their y and z follow with codes +10 and +20.
enum class Kind { Text, Real, Int16, Int32, Point, Handle };
Kind KindOf(int code);

// Text encoding of a file's values: code page 936 before AC1021, UTF-8 from then on.
enum class FileText { Cp936, Utf8 };

struct GroupReadResult {
  GroupList groups;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Tags to groups: numbers parsed, points gathered from their coordinate tags,
// texts decoded. A number that does not parse is an error, never a guess.
GroupReadResult GroupsFromTags(const std::vector<dxf::Tag>& tags, FileText text);
// Groups to tags; reals are written in their shortest exact form, so that a
// written and re-read real is the same number.
void TagsFromGroups(const GroupList& groups, FileText text, std::vector<dxf::Tag>& out);

std::string HandleText(std::uint64_t handle);
bool ParseHandle(std::string_view text, std::uint64_t& handle);

// Finders over a group list.
const Group* FindGroup(const GroupList& groups, int code);
Group* FindGroup(GroupList& groups, int code);
std::string GroupText(const GroupList& groups, int code);  // empty when absent or not text
int GroupInt(const GroupList& groups, int code, int fallback = 0);

}  // namespace db
