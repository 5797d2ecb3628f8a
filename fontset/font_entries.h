#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The font entries of the configuration store: a LISP list whose first item is a
// quoted name, followed by blank-separated words, such as ("GBCBIG" 1.000).
struct FontEntry {
  std::string name;
  std::vector<std::string> words;  // after the name's closing quote; the list's ")" stays on the last
};

// The name between the first pair of quotes (a "\" takes the next character as it
// stands) and the words after it; nothing without a quoted name.
std::optional<FontEntry> ReadFontEntry(std::string_view text);
// ("name" rest): the name written as a LISP string, with " and \ escaped.
std::string WriteFontEntry(std::string_view name, std::string_view rest);
// A word's leading number, 0 when it has none; a missing word counts as empty.
double EntryNumber(const std::vector<std::string>& words, std::size_t at);
std::string EntryWord(const std::vector<std::string>& words, std::size_t at);
// A ratio as the entries hold it: "%.3f".
std::string EntryRatio(double value);
