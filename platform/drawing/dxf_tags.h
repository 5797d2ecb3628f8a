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

// A tag whose value still lies in the input.
struct TagView {
  int code = 0;
  std::string_view value;
};

// Reads tags one at a time, up to (not including) the tag (0 . "EOF") or the end
// of the input. Lines may end in "\n" or "\r\n"; a group code may carry blanks
// around it. The input must outlive the cursor and the values it gives.
class TagCursor {
 public:
  explicit TagCursor(std::string_view bytes) : rest_(bytes) {}
  // False at the end of the tags; error() then tells whether the input was bad.
  bool Next(TagView& tag);
  const std::string& error() const { return error_; }

 private:
  bool NextLine(std::string_view& line);

  std::string_view rest_;
  int line_ = 0;
  bool done_ = false;
  std::string error_;
};

// Every tag of the input, as the cursor reads them.
TagReadResult ReadTags(std::string_view bytes);

// Writes tags as AutoCAD does: the code right-aligned in three columns, "\r\n"
// line ends, and a closing (0 . "EOF").
std::string WriteTags(const std::vector<Tag>& tags);

}  // namespace dxf
