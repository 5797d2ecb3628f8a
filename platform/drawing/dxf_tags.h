#pragma once

#include <functional>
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

// Where a cursor takes more of its input from: appends the next piece to the
// buffer; false at the end of the input.
using MoreInput = std::function<bool(std::string& buffer)>;

// Reads tags one at a time, up to (not including) the tag (0 . "EOF") or the end
// of the input. Lines may end in "\n" or "\r\n"; a group code may carry blanks
// around it.
class TagCursor {
 public:
  // Over input in memory, which must outlive the cursor and the values it gives.
  explicit TagCursor(std::string_view bytes) : rest_(bytes) {}
  // Over input taken a piece at a time, so that a big file is never held whole;
  // a value then lasts only until the next tag is read.
  explicit TagCursor(MoreInput more) : more_(std::move(more)) {}
  // False at the end of the tags; error() then tells whether the input was bad.
  // Comments (999), which may stand anywhere, even before the first section, are
  // passed over: they are no part of the drawing.
  bool Next(TagView& tag);
  const std::string& error() const { return error_; }
  // Whether the tags ended at (0 . "EOF"), as a whole file's do.
  bool ended() const { return ended_; }

 private:
  static constexpr int kComment = 999;

  bool NextTag(TagView& tag);
  bool NextLine(std::string_view& line);
  void TakeMore();

  std::string_view rest_;  // over input in pieces, always the end of buffer_
  MoreInput more_;         // empty over input in memory, and once the input has ended
  std::string buffer_;
  int line_ = 0;
  bool done_ = false;
  bool ended_ = false;
  std::string error_;
};

// Every tag of the input, as the cursor reads them.
TagReadResult ReadTags(std::string_view bytes);

// Writes tags as AutoCAD does: the code right-aligned in three columns, "\r\n"
// line ends, and a closing (0 . "EOF").
std::string WriteTags(const std::vector<Tag>& tags);

}  // namespace dxf
