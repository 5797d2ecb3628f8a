#include "platform/drawing/groups.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/win/codepage.h"

namespace db {
namespace {

bool In(int code, int lo, int hi) { return code >= lo && code <= hi; }

bool IsAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

// A text value stands on one line of the file, in the file format's caret form:
// "^" and a character from "@" to "_" stand for the control character 64 below
// it ("^J" a line feed), "^ " for a caret. A caret before anything else, or at
// the value's end, stands for itself: files hold such carets, and reading them
// so loses no character.
bool IsCaretLetter(char c) { return c >= '@' && c <= '_'; }
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

std::string FromCaretForm(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (text[i] == '^' && (next == ' ' || IsCaretLetter(next))) {
      out += next == ' ' ? '^' : static_cast<char>(next - '@');
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Every caret as "^ " and every control character by its letter, so that any
// reader of the format reads the text as given and no raw line break, carriage
// return or NUL stands in a value.
std::string ToCaretForm(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (char c : text) {
    if (c == '^') {
      out += "^ ";
    } else if (IsControl(c)) {
      out += '^';
      out += static_cast<char>(c + '@');
    } else {
      out += c;
    }
  }
  return out;
}

bool NeedsCaretForm(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c == '^' || IsControl(c); });
}

std::string EncodeText(const Group& group, const FileText& text) {
  std::string line;
  std::string_view utf8 = *group.AsText();
  if (const auto spelling = group.Spelling()) utf8 = *spelling;
  else if (NeedsCaretForm(utf8)) utf8 = line = ToCaretForm(utf8);
  if (IsAscii(utf8)) return std::string(utf8);
  if (text.codePage.empty()) return win::Utf8ToUtf8File(utf8);
  return win::Utf8ToCodePage(utf8, text.codePage);
}

// Whether a text read from a file may stand for another: it holds carets,
// control characters or escapes.
bool MayStandForAnother(std::string_view spelling) {
  return NeedsCaretForm(spelling) || spelling.find("\\U+") != std::string_view::npos;
}

// A text is read with its spelling only where the writer would spell it
// otherwise (carets, escapes in lower case or of characters the code page
// has), which few texts are.
Group TextGroup(int code, std::string_view bytes, const FileText& text) {
  std::string spelling =
      text.codePage.empty() ? win::Utf8FileToUtf8(bytes) : win::CodePageCharactersToUtf8(bytes, text.codePage);
  if (!MayStandForAnother(spelling)) return Group(code, spelling);
  Group plain(code, FromCaretForm(text.codePage.empty() ? spelling : win::FileEscapesToUtf8(spelling)));
  if (EncodeText(plain, text) == bytes) return plain;
  return Group(code, *plain.AsText(), spelling);
}

// Whether a text's bytes read otherwise in some file's text: any byte from 0x80
// on, and escapes, read in 8-bit files only.
bool ReadsByFileText(std::string_view bytes) { return !IsAscii(bytes) || bytes.find("\\U+") != std::string_view::npos; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool ParseReal(std::string_view text, double& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

bool ParseInt(std::string_view text, std::int64_t& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (!text.empty() && ec == std::errc{} && end == text.data() + text.size()) return true;
  // Some writers put a decimal point on integer groups ("1.0").
  // 2^63: a real outside the 64-bit range names no integer and must not be converted.
  constexpr double kLimit = 9223372036854775808.0;
  double real = 0;
  if (!ParseReal(text, real) || !(real >= -kLimit && real < kLimit) ||
      real != static_cast<double>(static_cast<std::int64_t>(real)))
    return false;
  out = static_cast<std::int64_t>(real);
  return true;
}

std::string RealText(double value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, ec == std::errc{} ? end : buffer);
  // Other readers expect a decimal point or exponent on real groups.
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

Kind KindOf(int code) {
  if (In(code, 10, 18) || In(code, 110, 112) || In(code, 210, 219) || In(code, 1010, 1013))
    return Kind::Point;
  if (In(code, 38, 59) || In(code, 113, 149) || In(code, 460, 469) || In(code, 1014, 1059) ||
      In(code, 19, 37) || In(code, 220, 239))
    return Kind::Real;
  if (In(code, 60, 79) || In(code, 170, 179) || In(code, 270, 299) || In(code, 370, 389) ||
      In(code, 400, 409) || In(code, 1060, 1070))
    return Kind::Int16;
  if (In(code, 90, 99) || In(code, 420, 429) || In(code, 440, 459) || code == 1071)
    return Kind::Int32;
  if (In(code, 330, 369) || In(code, 390, 399) || In(code, 480, 481)) return Kind::Handle;
  return Kind::Text;
}

std::string HandleText(std::uint64_t handle) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(handle));
  return buffer;
}

bool ParseHandle(std::string_view text, std::uint64_t& handle) {
  text = Trim(text);
  if (text.empty() || text.size() > 16) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), handle, 16);
  return ec == std::errc{} && end == text.data() + text.size();
}

bool GroupReader::Take(dxf::TagView& tag) {
  if (hasAhead_) {
    hasAhead_ = false;
    tag = ahead_;
  } else if (!tags_.Next(tag)) {
    return false;
  }
  ++taken_;
  return true;
}

bool GroupReader::TakeIf(int code, dxf::TagView& tag) {
  if (!hasAhead_) hasAhead_ = tags_.Next(ahead_);
  return hasAhead_ && ahead_.code == code && Take(tag);
}

bool GroupReader::Fail(const char* what) {
  error_ = std::string(what) + " in tag " + std::to_string(taken_);
  return false;
}

bool GroupReader::Next(Group& group) {
  dxf::TagView tag;
  if (!error_.empty() || !Take(tag)) return false;
  switch (KindOf(tag.code)) {
    case Kind::Text:
      if (!textKnown_ && ReadsByFileText(tag.value)) {
        group = Group::Undecoded(tag.code, tag.value);
        undecoded_ = true;
      } else {
        group = TextGroup(tag.code, tag.value, text_);
      }
      break;
    case Kind::Real: {
      double v = 0;
      if (!ParseReal(tag.value, v)) return Fail("bad real");
      group = Group(tag.code, v);
      break;
    }
    case Kind::Int16:
    case Kind::Int32: {
      std::int64_t v = 0;
      if (!ParseInt(tag.value, v)) return Fail("bad integer");
      bool wide = KindOf(tag.code) == Kind::Int32;
      if (wide ? (v < INT32_MIN || v > INT32_MAX) : (v < -32768 || v > 65535)) return Fail("integer out of range");
      // Unsigned 16-bit values (some writers) keep their bits as the host's short.
      group = Group(tag.code, static_cast<std::int32_t>(wide ? v : static_cast<std::int16_t>(v)));
      break;
    }
    case Kind::Handle: {
      std::uint64_t h = 0;
      if (!ParseHandle(tag.value, h)) return Fail("bad handle");
      group = Group(tag.code, Handle{h});
      break;
    }
    case Kind::Point: {
      Point3 p;
      int dimension = 2;
      if (!ParseReal(tag.value, p.x)) return Fail("bad coordinate");
      dxf::TagView coordinate;
      if (TakeIf(tag.code + 10, coordinate)) {
        if (!ParseReal(coordinate.value, p.y)) return Fail("bad coordinate");
        if (TakeIf(tag.code + 20, coordinate)) {
          if (!ParseReal(coordinate.value, p.z)) return Fail("bad coordinate");
          dimension = 3;
        }
      }
      group = Group(tag.code, p, dimension);
      break;
    }
  }
  return true;
}

GroupReadResult GroupsFromTags(const std::vector<dxf::Tag>& tags, const FileText& text) {
  class FromList : public TagSource {
   public:
    explicit FromList(const std::vector<dxf::Tag>& tags) : tags_(tags) {}
    bool Next(dxf::TagView& tag) override {
      if (next_ == tags_.size()) return false;
      tag = {tags_[next_].code, tags_[next_].value};
      ++next_;
      return true;
    }

   private:
    const std::vector<dxf::Tag>& tags_;
    std::size_t next_ = 0;
  } source(tags);
  GroupReadResult result;
  GroupReader reader(source, text);
  Group group;
  while (reader.Next(group)) result.groups.push_back(std::move(group));
  result.error = reader.error();
  return result;
}

void DecodeTexts(GroupList& groups, const FileText& text) {
  for (Group& g : groups)
    if (g.IsUndecoded()) g = TextGroup(g.code, *g.AsText(), text);
}

void EscapeUtf8FilesOwnKeptBlock(GroupList& groups) {
  for (Group& g : groups) {
    const auto text = g.AsText();
    if (!text) continue;
    std::string escaped = win::EscapeUtf8FilesOwnKeptBlock(*text);
    const auto spelling = g.Spelling();
    if (spelling) g = Group(g.code, escaped, win::EscapeUtf8FilesOwnKeptBlock(*spelling));
    else if (escaped != *text) g = Group(g.code, escaped);
  }
}

void TagsFromGroups(const GroupList& groups, const FileText& text, std::vector<dxf::Tag>& out) {
  for (const Group& g : groups) {
    switch (g.holds()) {
      case Holds::Text:
        out.push_back({g.code, EncodeText(g, text)});
        break;
      case Holds::Real:
        out.push_back({g.code, RealText(*g.AsReal())});
        break;
      case Holds::Integer:
        out.push_back({g.code, std::to_string(*g.AsInteger())});
        break;
      case Holds::Handle:
        out.push_back({g.code, HandleText(g.AsHandle()->value)});
        break;
      case Holds::Point: {
        const Point3 p = *g.AsPoint();
        out.push_back({g.code, RealText(p.x)});
        out.push_back({g.code + 10, RealText(p.y)});
        if (g.PointDimension() == 3) out.push_back({g.code + 20, RealText(p.z)});
        break;
      }
    }
  }
}

const Group* FindGroup(const GroupList& groups, int code) {
  for (const Group& g : groups)
    if (g.code == code) return &g;
  return nullptr;
}

Group* FindGroup(GroupList& groups, int code) {
  for (Group& g : groups)
    if (g.code == code) return &g;
  return nullptr;
}

std::string GroupText(const GroupList& groups, int code) {
  const Group* g = FindGroup(groups, code);
  return std::string(g ? g->AsText().value_or("") : "");
}

int GroupInt(const GroupList& groups, int code, int fallback) {
  const Group* g = FindGroup(groups, code);
  return g ? g->AsInteger().value_or(fallback) : fallback;
}

double GroupReal(const GroupList& groups, int code, double fallback) {
  const Group* g = FindGroup(groups, code);
  return g ? g->AsReal().value_or(fallback) : fallback;
}

Point3 GroupPoint(const GroupList& groups, int code) {
  const Group* g = FindGroup(groups, code);
  return g ? g->AsPoint().value_or(Point3{}) : Point3{};
}

void SetGroup(GroupList& groups, Group group) {
  if (Group* g = FindGroup(groups, group.code))
    *g = std::move(group);
  else
    groups.push_back(std::move(group));
}

}  // namespace db
