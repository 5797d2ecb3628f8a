#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lowest layer of the drawing files: an ASCII DXF file is a sequence of tags,
// each a group-code line followed by a value line. Nothing here knows about
// sections, tables or entity types.
namespace dxf {

struct Tag {
  int code = 0;
  std::string value;  // the value line as it stands in the file, without line end
  bool operator==(const Tag&) const = default;
};

struct TagReadResult {
  std::vector<Tag> tags;
  std::string error;  // empty when the whole input was read
  bool ok() const { return error.empty(); }
};

// Reads tags up to (not including) the tag (0 . "EOF") or the end of the input.
// Lines may end in "\n" or "\r\n"; a group code may carry blanks around it.
TagReadResult ReadTags(std::string_view bytes);

// Writes tags as AutoCAD does: the code right-aligned in three columns, "\r\n"
// line ends, and a closing (0 . "EOF").
std::string WriteTags(const std::vector<Tag>& tags);

}  // namespace dxf
