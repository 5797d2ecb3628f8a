/*
 * Reads and edits INI texts line by line. SplitLines keeps each line's own line end, SectionOf and
 * EntryOf classify a line, and ProfileValue and ProfileWithValue walk the lines tracking whether
 * they are inside the wanted section. The file calls read the whole file through ReadFile. They
 * then either look a key up or rebuild the full text with the key set and write it back
 * atomically, so every untouched line, comment and line end survives a write.
 */
#include "platform/win/profile_strings.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/win/atomic_file.h"
#include "platform/win/registry_file.h"

namespace win {
namespace {

struct Line {
  std::string_view body;  // without its line end
  std::string_view end;   // "\r\n", "\n" or empty for a last line without one
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    if (nl == std::string_view::npos) {
      lines.push_back({text, {}});
      break;
    }
    // A "\r\n" end is kept whole so a rewrite reproduces the file's line ends byte for byte;
    // "a\r\nb" gives a with \r\n and b with no end.
    const bool cr = nl > 0 && text[nl - 1] == '\r';
    lines.push_back({text.substr(0, cr ? nl - 1 : nl), text.substr(cr ? nl - 1 : nl, cr ? 2 : 1)});
    text.remove_prefix(nl + 1);
  }
  return lines;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const auto close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// The key and raw value of a "key=value" line; comments have none.
std::optional<std::pair<std::string_view, std::string_view>> EntryOf(std::string_view line) {
  const auto trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
  const auto eq = trimmed.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return std::pair{Trim(trimmed.substr(0, eq)), Trim(trimmed.substr(eq + 1))};
}

// A missing file reads as empty; one that exists but cannot be read answers nothing.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::error_code ec;
    // An existence check that fails with an error also answers nothing, so only a file known to be
    // absent reads as empty.
    if (std::filesystem::exists(path, ec) || ec) return std::nullopt;
    return std::string();
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace

std::optional<std::string> ProfileValue(std::string_view text, std::string_view section, std::string_view key) {
  bool inSection = false;
  for (const auto& line : SplitLines(text)) {
    if (const auto name = SectionOf(line.body)) {
      // Each header switches the state; a section named twice is searched in both places, the
      // first match in text order winning.
      inSection = RegistryNamesEqual(*name, section);
      continue;
    }
    const auto entry = inSection ? EntryOf(line.body) : std::nullopt;
    if (!entry || !RegistryNamesEqual(entry->first, key)) continue;
    auto value = entry->second;
    // Only matching outer quotes are removed: 'x' gives x, but 'x" keeps both characters.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return std::string(value);
  }
  return std::nullopt;
}

std::string ProfileWithValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value) {
  const auto lines = SplitLines(text);
  // New lines take the first line's end, or "\r\n" for an empty text or a one-line text without
  // one.
  const std::string_view lineEnd = (!lines.empty() && !lines.front().end.empty()) ? lines.front().end : "\r\n";
  const std::string entry = std::string(key) + "=" + std::string(value);
  std::string out;
  bool inSection = false, done = false;
  std::size_t sectionEnd = std::string::npos;  // where to add the key: after the section's last entry
  for (const auto& line : lines) {
    // Once the key is written, headers are no longer examined and every remaining line is copied
    // as is.
    if (!done && SectionOf(line.body)) {
      inSection = RegistryNamesEqual(*SectionOf(line.body), section);
      if (inSection) {
        // A header without a line end, the text's last line, gets one, since an entry may follow
        // it.
        out += std::string(line.body) + std::string(line.end.empty() ? lineEnd : line.end);
        sectionEnd = out.size();
        continue;
      }
    }
    if (!done && inSection) {
      const auto found = EntryOf(line.body);
      if (found && RegistryNamesEqual(found->first, key)) {
        out += entry + std::string(line.end);
        done = true;
        continue;
      }
    }
    out += std::string(line.body) + std::string(line.end);
    // sectionEnd moves past each non-blank line of the section, so an added key goes after its
    // last entry or comment, before blank lines that separate it from the next section; a last
    // line without an end gets one first.
    if (!done && inSection && !Trim(line.body).empty()) {
      if (line.end.empty()) out += lineEnd;
      sectionEnd = out.size();
    }
  }
  if (done) return out;
  // Example: "[A]\r\nx=1\r\n\r\n[B]\r\n" with y=2 set in A gives
  // "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\n".
  if (sectionEnd != std::string::npos) return out.insert(sectionEnd, entry + std::string(lineEnd));
  if (!out.empty() && out.back() != '\n') out += lineEnd;
  return out + "[" + std::string(section) + "]" + std::string(lineEnd) + entry + std::string(lineEnd);
}

int ProfileInt(std::string_view value) {
  value = Trim(value);
  bool negative = false;
  if (!value.empty() && (value.front() == '-' || value.front() == '+')) {
    negative = value.front() == '-';
    value.remove_prefix(1);
  }
  long long n = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > INT_MAX) break;  // saturates instead of overflowing
  }
  // "-99999999999" yields -INT_MAX, "12ab" yields 12 and "abc" yields 0.
  if (n > INT_MAX) n = INT_MAX;
  return static_cast<int>(negative ? -n : n);
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, const std::string& path) {
  const auto text = ReadFile(path);
  auto value = text ? ProfileValue(*text, section, key) : std::nullopt;
  return value ? *value : std::string(defaultValue);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::string& path) {
  const auto text = ReadFile(path);
  const auto value = text ? ProfileValue(*text, section, key) : std::nullopt;
  return value ? ProfileInt(*value) : defaultValue;
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::string& path) {
  // A file that cannot be read is left alone rather than replaced by the one key.
  const auto text = ReadFile(path);
  // A missing file reads as empty text, so the write creates it holding just the section and key.
  return text && WriteFileAtomic(path, ProfileWithValue(*text, section, key, value));
}

}  // namespace win
