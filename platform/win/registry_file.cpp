/*
 * Parses and writes the text format of exported registry files as a RegistryTree: key headers in
 * file order, each holding its values in order. Only quoted strings and dword values are
 * understood. Every other line is kept verbatim as a REG_NONE entry, or in the preamble before the
 * first key, and written back unchanged, so a load and save keeps what it cannot read. Lookups by
 * path and name compare without regard to ASCII case, and a path runs from the hive on, with
 * backslashes between levels.
 */
#include "platform/win/registry_file.h"

#include <algorithm>

#include "platform/win/hex_digit.h"

namespace win {
namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kLineEnd = "\r\n";

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Both "\n" and "\r\n" ends are accepted; a final line end gives no extra empty line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Reads a quoted text with the format's two escapes (\\ and \") from the front of
// line; answers nothing when the closing quote is missing or an escape is unknown.
std::optional<std::string> ReadQuoted(std::string_view& line) {
  if (line.empty() || line.front() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      line.remove_prefix(i + 1);
      return out;
    }
    if (c == '\\') {
      // Any other backslash pair is refused, so a line using other escapes is kept as a raw line
      // rather than parsed.
      if (i + 1 >= line.size() || (line[i + 1] != '\\' && line[i + 1] != '"')) return std::nullopt;
      out += line[++i];
    } else {
      out += c;
    }
  }
  return std::nullopt;
}

std::optional<std::uint32_t> ReadDword(std::string_view digits) {
  // Exactly eight hex digits in either case: "0000001A" gives 26.
  if (digits.size() != 8) return std::nullopt;
  std::uint32_t v = 0;
  for (const char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  return v;
}

// A value line this reader understands: a string or a DWORD; anything else answers nothing.
std::optional<RegistryValue> ParseValueLine(std::string_view line) {
  RegistryValue value;
  // @ stands for the key's default value, which has an empty name.
  if (line.starts_with("@")) {
    line.remove_prefix(1);
  } else {
    auto name = ReadQuoted(line);
    if (!name) return std::nullopt;
    value.name = std::move(*name);
  }
  if (line.empty() || line.front() != '=') return std::nullopt;
  line.remove_prefix(1);
  if (line.starts_with("\"")) {
    auto text = ReadQuoted(line);
    // Text after the closing quote makes the whole line unreadable, so it is kept raw.
    if (!text || !line.empty()) return std::nullopt;
    value.type = REG_SZ;
    value.text = std::move(*text);
    return value;
  }
  if (line.starts_with("dword:")) {
    const auto dword = ReadDword(line.substr(6));
    if (!dword) return std::nullopt;
    value.type = REG_DWORD;
    value.dword = *dword;
    return value;
  }
  return std::nullopt;
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + '"';
}

std::string FormatValue(const RegistryValue& value) {
  // A raw line goes back exactly as read, continuation lines included.
  if (value.type == REG_NONE) return value.raw;
  std::string line = value.name.empty() ? "@" : Quote(value.name);
  line += '=';
  if (value.type == REG_SZ) return line + Quote(value.text);
  static const char kHex[] = "0123456789abcdef";
  line += "dword:";
  // Always eight lower-case digits, high nibble first: 26 gives 0000001a.
  for (int shift = 28; shift >= 0; shift -= 4) line += kHex[(value.dword >> shift) & 0xF];
  return line;
}

// True when path lies at or below ancestor.
bool IsAtOrBelow(std::string_view path, std::string_view ancestor) {
  if (path.size() < ancestor.size() || !RegistryNamesEqual(path.substr(0, ancestor.size()), ancestor))
    return false;
  // The next character must be a separator, so A\BC is not below A\B.
  return path.size() == ancestor.size() || path[ancestor.size()] == '\\';
}

}  // namespace

bool RegistryNamesEqual(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::optional<RegistryTree> ParseRegistryText(std::string_view text) {
  // A leading UTF-8 byte order mark is skipped.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const auto lines = SplitLines(text);
  std::size_t i = 0;
  while (i < lines.size() && lines[i].empty()) ++i;
  // Leading blank lines are allowed, then the header line must match exactly, case included;
  // anything else makes the whole text unreadable.
  if (i == lines.size() || lines[i] != kHeader) return std::nullopt;
  RegistryTree tree;
  RegistryKey* key = nullptr;
  for (++i; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.empty()) continue;
    // A "[-path]" line, a key deletion in this format, is not a header and falls through to be
    // kept raw.
    if (line.front() == '[' && line.back() == ']' && !line.starts_with("[-")) {
      key = &tree.keys.emplace_back();
      key->path = std::string(line.substr(1, line.size() - 2));
      continue;
    }
    // Lines before the first header cannot be values and go to the preamble.
    auto value = key ? ParseValueLine(line) : std::nullopt;
    if (!value) {
      // Kept as read, with its continuation lines, so a rewrite loses nothing. A
      // continuation never takes a blank line.
      RegistryValue raw;
      raw.raw = std::string(line);
      while (raw.raw.ends_with("\\") && i + 1 < lines.size() && !lines[i + 1].empty())
        raw.raw += std::string(kLineEnd) + std::string(lines[++i]);
      if (key) key->values.push_back(std::move(raw));
      else tree.preamble.push_back(std::move(raw.raw));
      continue;
    }
    // A second line for the same value name replaces the first in place, so the last one read
    // wins.
    SetRegistryValue(*key, std::move(*value));
  }
  return tree;
}

std::string FormatRegistryText(const RegistryTree& tree) {
  std::string out(kHeader);
  out += kLineEnd;
  // The header is followed by one blank line and each key by another, so header and key blocks
  // stay separated as in exported files.
  out += kLineEnd;
  // A line that ends in a backslash but took no continuation when read was followed
  // by a blank line; the blank line goes back so that it still takes none.
  const auto put = [&](const std::string& line) {
    out += line + std::string(kLineEnd);
    if (line.ends_with('\\')) out += kLineEnd;
  };
  for (const auto& line : tree.preamble) put(line);
  for (const auto& key : tree.keys) {
    out += "[" + key.path + "]" + std::string(kLineEnd);
    for (const auto& value : key.values) put(FormatValue(value));
    out += kLineEnd;
  }
  return out;
}

RegistryKey* FindRegistryKey(RegistryTree& tree, std::string_view path) {
  for (auto& key : tree.keys)
    if (RegistryNamesEqual(key.path, path)) return &key;
  return nullptr;
}

bool RegistryKeyExists(const RegistryTree& tree, std::string_view path) {
  return std::any_of(tree.keys.begin(), tree.keys.end(),
                     [&](const RegistryKey& key) { return IsAtOrBelow(key.path, path); });
}

std::vector<std::string> RegistrySubkeyNames(const RegistryTree& tree, std::string_view path) {
  std::vector<std::string> names;
  for (const auto& key : tree.keys) {
    // Only strictly deeper headers count; the name is the first level below path, so A\B\C under A
    // gives B, listed once however many headers share it.
    if (key.path.size() <= path.size() || !IsAtOrBelow(key.path, path)) continue;
    std::string_view rest = std::string_view(key.path).substr(path.size() + 1);
    rest = rest.substr(0, rest.find('\\'));
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return RegistryNamesEqual(n, rest); }))
      names.emplace_back(rest);
  }
  return names;
}

RegistryKey& EnsureRegistryKey(RegistryTree& tree, std::string_view path) {
  // Every key from the first level below the hive down to path gets a header.
  for (auto pos = path.find('\\'); pos != std::string_view::npos; pos = path.find('\\', pos + 1)) {
    const auto ancestor = path.substr(0, pos);
    // Ancestors with no backslash are hives and get no header: for HKEY_CURRENT_USER\A\B\C,
    // headers for the A and A\B keys are added when missing, then C's own.
    if (ancestor.find('\\') != std::string_view::npos && !FindRegistryKey(tree, ancestor))
      tree.keys.push_back({std::string(ancestor), {}});
  }
  if (auto* key = FindRegistryKey(tree, path)) return *key;
  return tree.keys.emplace_back(RegistryKey{std::string(path), {}});
}

const RegistryValue* FindRegistryValue(const RegistryKey& key, std::string_view name) {
  for (const auto& value : key.values)
    if (value.type != REG_NONE && RegistryNamesEqual(value.name, name)) return &value;
  return nullptr;
}

void SetRegistryValue(RegistryKey& key, RegistryValue value) {
  for (auto& old : key.values) {
    if (old.type != REG_NONE && RegistryNamesEqual(old.name, value.name)) {
      old = std::move(value);
      return;
    }
  }
  // A new value goes after all existing ones, raw lines included.
  key.values.push_back(std::move(value));
}

}  // namespace win
