/*
 * Reads and writes the configuration store's font entries. ReadFontEntry takes the first quoted
 * text, undoing "\" escapes, then splits the rest at spaces; WriteFontEntry escapes the other way.
 * The word readers return a default for a missing position.
 */
#include "fontset/font_entries.h"

#include <cstdio>
#include <cstdlib>

std::optional<FontEntry> ReadFontEntry(std::string_view text) {
  std::size_t at = text.find('"');
  if (at == std::string_view::npos) return std::nullopt;
  FontEntry entry;
  for (++at;; ++at) {
    if (at >= text.size()) return std::nullopt;
    if (text[at] == '"') break;
    // A "\" as the last character is kept as it stands; with no closing quote after it, the entry
    // is rejected.
    if (text[at] == '\\' && at + 1 < text.size()) ++at;
    entry.name += text[at];
  }
  for (++at; at < text.size();) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    // find gives npos for the last word, and min turns that into the text's end.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    entry.words.emplace_back(text.substr(start, end - start));
    at = end;
  }
  return entry;
}

std::string WriteFontEntry(std::string_view name, std::string_view rest) {
  // A name a"b is written as ("a\"b" rest).
  std::string text = "(\"";
  for (char c : name) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  return text + "\" " + std::string(rest) + ")";
}

std::string EntryWord(const std::vector<std::string>& words, std::size_t at) {
  return at < words.size() ? words[at] : std::string();
}

double EntryNumber(const std::vector<std::string>& words, std::size_t at) {
  const std::string word = EntryWord(words, at);
  // strtod stops at the first character that is not part of the number, so the last word "1.000)"
  // gives 1.0, and an empty word gives 0.
  return std::strtod(word.c_str(), nullptr);
}

std::string EntryRatio(double value) {
  char text[64];
  // For example, 0.8 becomes "0.800".
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}
