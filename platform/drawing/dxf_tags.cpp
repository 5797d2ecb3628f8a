#include "platform/drawing/dxf_tags.h"

#include <charconv>

namespace dxf {
namespace {

// A cursor over the input's lines; never reads past the end.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : rest_(bytes) {}

  bool Next(std::string_view& line) {
    if (rest_.empty()) return false;
    std::size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number_;
    return true;
  }
  int Number() const { return number_; }

 private:
  std::string_view rest_;
  int number_ = 0;
};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

TagReadResult ReadTags(std::string_view bytes) {
  TagReadResult result;
  LineReader lines(bytes);
  std::string_view codeLine, valueLine;
  while (lines.Next(codeLine)) {
    std::string_view text = Trim(codeLine);
    if (text.empty() && lines.Number() > 1) {
      // Trailing blank lines after the last tag are common; anything after them is not.
      std::string_view more;
      bool onlyBlank = true;
      while (lines.Next(more)) onlyBlank = onlyBlank && Trim(more).empty();
      if (onlyBlank) return result;
    }
    int code = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || code < -9999 ||
        code > 9999) {
      result.error = "bad group code on line " + std::to_string(lines.Number());
      return result;
    }
    if (!lines.Next(valueLine)) {
      result.error = "group code without a value on line " + std::to_string(lines.Number());
      return result;
    }
    if (code == 0 && Trim(valueLine) == "EOF") return result;
    result.tags.push_back({code, std::string(valueLine)});
  }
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
