#include "platform/drawing/dxf_tags.h"

#include <charconv>

namespace dxf {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

// What was read goes; the unread rest stays at the front of the buffer.
void TagCursor::TakeMore() {
  buffer_.erase(0, buffer_.size() - rest_.size());
  if (!more_(buffer_)) more_ = nullptr;
  rest_ = buffer_;
}

// Never reads past the end of the input.
bool TagCursor::NextLine(std::string_view& line) {
  std::size_t end = rest_.find('\n');
  while (end == std::string_view::npos && more_) {
    const std::size_t searched = rest_.size();
    TakeMore();
    end = rest_.find('\n', searched);
  }
  if (rest_.empty()) return false;
  line = rest_.substr(0, end);
  rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  ++line_;
  return true;
}

bool TagCursor::Next(TagView& tag) {
  do {
    if (!NextTag(tag)) return false;
  } while (tag.code == kComment);
  return true;
}

bool TagCursor::NextTag(TagView& tag) {
  std::string_view codeLine, valueLine;
  if (done_ || !NextLine(codeLine)) return false;
  // The code is read before any further line, which may take the code line's bytes away.
  const std::string_view text = Trim(codeLine);
  int code = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
  const bool codeRead = !text.empty() && ec == std::errc{} && end == text.data() + text.size();
  if (text.empty() && line_ > 1) {
    // Trailing blank lines after the last tag are common; anything after them is not.
    std::string_view more;
    bool onlyBlank = true;
    while (NextLine(more)) onlyBlank = onlyBlank && Trim(more).empty();
    if (onlyBlank) {
      done_ = true;
      return false;
    }
  }
  if (!codeRead || code < -9999 || code > 9999) {
    error_ = "bad group code on line " + std::to_string(line_);
    done_ = true;
    return false;
  }
  if (!NextLine(valueLine)) {
    error_ = "group code without a value on line " + std::to_string(line_);
    done_ = true;
    return false;
  }
  if (code == 0 && Trim(valueLine) == "EOF") {
    done_ = ended_ = true;
    return false;
  }
  tag = {code, valueLine};
  return true;
}

TagReadResult ReadTags(std::string_view bytes) {
  TagReadResult result;
  TagCursor cursor(bytes);
  TagView tag;
  while (cursor.Next(tag)) result.tags.push_back({tag.code, std::string(tag.value)});
  result.error = cursor.error();
  return result;
}

std::string WriteTags(const std::vector<Tag>& tags) {
  std::string out;
  auto put = [&out](int code, std::string_view value) {
    std::string c = std::to_string(code);
    if (c.size() < 3) out.append(3 - c.size(), ' ');
    out += c;
    out += "\r\n";
    out += value;
    out += "\r\n";
  };
  for (const Tag& tag : tags) put(tag.code, tag.value);
  put(0, "EOF");
  return out;
}

}  // namespace dxf
