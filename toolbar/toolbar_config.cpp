/*
 * Reads Toolbar.config and supplies the text helpers that the builder and the position writer use.
 * ReadConfigLines splits the raw bytes into lines, decodes them from code page 936 and drops
 * comments. CheckConfigMarkers then checks the marker counts, and repeated calls to
 * FindNextToolbarBlock walk the block pairs between the list markers. SplitFields cuts a line by
 * turning it back into 8-bit text and running NextToken, which keeps its position in a file-level
 * pointer between calls.
 */
#include "toolbar/toolbar_config.h"

#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <limits>

#include "platform/host/desktop/message_box.h"
#include "platform/host/paths.h"
#include "platform/host/text.h"
#include "platform/win/whole_file.h"

static_assert(HOST_UNICODE, "the toolbar builder is built for a UTF-16 host only");

namespace {

// Where NextToken resumes when it is passed no text; null until the first call.
char* savedPosition = nullptr;

void ShowMessage(const char* utf8) { win::MessageBox(HostFromUtf8(utf8), HostFromUtf8("AutoCAD"), win::MB_OK); }

}  // namespace

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

std::u16string TrimLeft(std::u16string_view text) {
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  return std::u16string(text.substr(start));
}

std::u16string Trim(std::u16string_view text) {
  std::u16string trimmed = TrimLeft(text);
  while (!trimmed.empty() && IsBlank(trimmed.back())) trimmed.pop_back();
  return trimmed;
}

bool ContainsNoCase(std::u16string_view text, std::u16string_view lowerNeedle) {
  return HostLower(text).find(lowerNeedle) != std::u16string::npos;
}

int ParseInteger(std::u16string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) negative = text[at++] == u'-';
  std::int64_t value = 0;
  // One past INT_MAX: the running value stops growing there, so long digit runs cannot overflow,
  // and its negation is exactly INT_MIN. For example, -9999999999 gives INT_MIN, 12ab gives 12 and
  // a lone + gives 0.
  constexpr std::int64_t limit = std::int64_t{std::numeric_limits<int>::max()} + 1;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
    value = std::min(limit, value * 10 + (text[at] - u'0'));
  if (negative) return static_cast<int>(-value);
  return static_cast<int>(std::min(value, limit - 1));
}

std::u16string GetModuleFolder() {
  // The file this code was loaded from: the plug-in when it runs inside the host.
  Dl_info info{};
  // Empty when dladdr cannot name the file.
  if (!::dladdr(reinterpret_cast<void*>(&GetModuleFolder), &info) || !info.dli_fname) return {};
  std::string path = info.dli_fname;
  // Keeps everything through the last slash. A path without one becomes empty, since npos + 1
  // wraps to 0.
  path.erase(path.find_last_of('/') + 1);
  return HostLispPath(path);
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::size_t length = end - start;
    // A CR is stripped only when an LF follows it, so a final line ending in CR without LF keeps
    // the CR. A trailing LF adds no empty last line, because the loop stops once start reaches the
    // end.
    if (length > 0 && bytes[end - 1] == '\r' && end < bytes.size()) --length;
    lines.emplace_back(bytes.substr(start, length));
    start = end + 1;
  }
  return lines;
}

bool ReadTextLines(std::u16string_view path, std::vector<std::string>& lines) {
  std::string bytes;
  if (!win::ReadWholeFile(HostNativePath(path), bytes)) return false;
  lines = SplitTextLines(bytes);
  return true;
}

void AppendConfigLines(const std::vector<std::string>& raw, ConfigLines& lines) {
  for (const std::string& bytes : raw) {
    std::u16string line = TrimLeft(HostFromCp936(bytes));
    if (!line.empty() && line[0] == u';') continue;
    lines.push_back(std::move(line));
  }
}

void ReadConfigLines(std::u16string_view folder, ConfigLines& lines) {
  std::vector<std::string> raw;
  // A failed read leaves raw empty and adds nothing; CheckConfigMarkers then reports the missing
  // markers.
  ReadTextLines(std::u16string(folder) + u"Toolbar.config", raw);
  AppendConfigLines(raw, lines);
}

bool CheckConfigMarkers(const ConfigLines& lines, int& listStart, int& listEnd) {
  int brackets = 0;
  int markers = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Only the first two list markers are recorded; any further one makes the count wrong.
    if (ContainsNoCase(lines[i], u"#toolbars")) {
      if (brackets == 0) listStart = static_cast<int>(i);
      if (brackets == 1) listEnd = static_cast<int>(i);
      ++brackets;
    }
    // Block markers are counted over the whole file, inside and outside the list, and only their
    // parity is checked.
    if (ContainsNoCase(lines[i], u"##toolbar")) ++markers;
  }
  if (brackets != 2) {
    ShowMessage("配置文件中的“#TOOLBARS”标记不匹配，请检查后修正重试！");
    return false;
  }
  if (markers % 2 != 0) {
    ShowMessage("配置文件中的“#TOOLBAR”标记不匹配，请检查后修正重试！");
    return false;
  }
  return true;
}

bool FindNextToolbarBlock(int& blockStart, int& blockEnd, int listEnd, const ConfigLines& lines) {
  int opening = -1;
  // The list's closing marker bounds the search; min keeps the bound within the lines.
  const int last = std::min(listEnd, static_cast<int>(lines.size()));
  // Starts after the previous block's closing marker. The first marker found opens a block and the
  // next one closes it. An opening marker with no partner before the bound ends the walk.
  for (int i = blockEnd + 1; i < last; ++i) {
    if (!ContainsNoCase(lines[static_cast<std::size_t>(i)], u"##toolbar")) continue;
    if (opening < 0) {
      opening = i;
      continue;
    }
    blockStart = opening;
    blockEnd = i;
    return true;
  }
  return false;
}

char* NextToken(char* text, const char* separators) {
  std::array<bool, 256> cut{};
  // The zero byte always cuts, so a token never runs past the end of the text.
  cut[0] = true;
  for (const char* s = separators; *s; ++s) cut[static_cast<unsigned char>(*s)] = true;
  char* start = text ? text : savedPosition;
  if (!start) return nullptr;
  // When nothing is left after the previous token, the answer is null. This is why a separator at
  // the very end adds no field, while a$$b gives a, an empty field and b.
  const bool atEnd = *start == '\0';
  char* at = start;
  while (!cut[static_cast<unsigned char>(*at)]) ++at;
  if (*at) {
    *at = '\0';
    // Resumes just past the overwritten separator. At the terminator the position stays put, so
    // the next call sees the end.
    savedPosition = at + 1;
  } else {
    savedPosition = at;
  }
  return atEnd ? nullptr : start;
}

int SplitFields(std::u16string_view line, char16_t separator, std::vector<std::u16string>& fields) {
  // Cutting runs on the code page 936 bytes, and each piece is decoded back to wide text.
  std::string bytes = HostToCp936(line);
  const char separators[] = {static_cast<char>(separator), '\n', '\0'};
  int count = 0;
  for (char* piece = NextToken(bytes.data(), separators); piece; piece = NextToken(nullptr, separators)) {
    fields.push_back(HostFromCp936(piece));
    ++count;
  }
  return count;
}
