#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/drawing/dxf_tags.h"
#include "platform/drawing/group.h"

// Typed groups: what the drawing database keeps of each tag. Texts are UTF-8
// inside the database whatever the host generation; they are converted where
// they meet the host's text type or a file.
namespace db {

using GroupList = std::vector<Group>;

// How a group code's value is stored, by the ranges of the drawing format.
// Point groups are the x code; their y and z follow with codes +10 and +20.
enum class Kind { Text, Real, Int16, Int32, Point, Handle };
Kind KindOf(int code);

// Text encoding of a file's values: UTF-8, or an 8-bit code page by its iconv name.
struct FileText {
  std::string codePage;  // empty for UTF-8
  static const FileText Cp936;
  static const FileText Utf8;
};
inline const FileText FileText::Cp936{"CP936"};
inline const FileText FileText::Utf8{};

struct GroupReadResult {
  GroupList groups;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Where a group reader takes its tags from.
class TagSource {
 public:
  virtual ~TagSource() = default;
  // False when there are no more tags. A tag's value need last only until the
  // next call: the reader is done with it by then.
  virtual bool Next(dxf::TagView& tag) = 0;
};

// Tags to groups, one group at a time: numbers parsed, points gathered from their
// coordinate tags, texts decoded. A number that does not parse is an error, never
// a guess.
class GroupReader {
 public:
  GroupReader(TagSource& tags, FileText text) : tags_(tags), text_(std::move(text)) {}
  // False at the end of the tags or at a bad one; error() tells which.
  bool Next(Group& group);
  const std::string& error() const { return error_; }
  // How the texts read from here on. While it is not known (the file has not yet
  // said), a text that would read otherwise in another file's text is left
  // undecoded (Group::Undecoded), for DecodeTexts once it is known.
  void ReadTextsAs(FileText text, bool known) {
    text_ = std::move(text);
    textKnown_ = known;
  }
  // Whether a text was left undecoded.
  bool leftUndecoded() const { return undecoded_; }

 private:
  bool Take(dxf::TagView& tag);
  // Takes the next tag only when it has the given code.
  bool TakeIf(int code, dxf::TagView& tag);
  bool Fail(const char* what);

  TagSource& tags_;
  FileText text_;
  bool textKnown_ = true;
  bool undecoded_ = false;
  dxf::TagView ahead_;
  bool hasAhead_ = false;
  std::size_t taken_ = 0;  // tags taken so far; the last one is tag number taken_
  std::string error_;
};

// Decodes the texts a reader left undecoded.
void DecodeTexts(GroupList& groups, const FileText& text);
// A UTF-8 file's texts made ready for an 8-bit file (win::EscapeUtf8FilesOwnKeptBlock).
void EscapeUtf8FilesOwnKeptBlock(GroupList& groups);

// Every group of the tags.
GroupReadResult GroupsFromTags(const std::vector<dxf::Tag>& tags, const FileText& text);
// Groups to tags; reals are written in their shortest exact form, so that a
// written and re-read real is the same number.
void TagsFromGroups(const GroupList& groups, const FileText& text, std::vector<dxf::Tag>& out);

std::string HandleText(std::uint64_t handle);
bool ParseHandle(std::string_view text, std::uint64_t& handle);

// Finders over a group list.
const Group* FindGroup(const GroupList& groups, int code);
Group* FindGroup(GroupList& groups, int code);
std::string GroupText(const GroupList& groups, int code);  // empty when absent or not text
int GroupInt(const GroupList& groups, int code, int fallback = 0);
double GroupReal(const GroupList& groups, int code, double fallback = 0);
Point3 GroupPoint(const GroupList& groups, int code);  // the origin when absent or not a point
// Puts the group in place of the first of its code, or at the end.
void SetGroup(GroupList& groups, Group group);

}  // namespace db
