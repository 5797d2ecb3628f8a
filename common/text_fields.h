#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/code_page_936.h"
// Splitting texts of either build's text type. In 8-bit text a code-page-936
// lead byte and its trail byte form one character: a trail byte that happens to
// equal "\" or "/" is never taken for a separator.

template <typename Char>
bool IsLeadByte(Char c) {
  if constexpr (sizeof(Char) == 1) {
    return win::IsLeadByte(static_cast<unsigned char>(c));
  } else {
    (void)c;
    return false;
  }
}

// The index of the first occurrence of c at or after start; -1 when there is none.
template <typename Char>
int FindCharFrom(std::basic_string_view<Char> text, Char c, std::size_t start) {
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] == c) return static_cast<int>(i);
    if (IsLeadByte(text[i])) ++i;
  }
  return -1;
}

// The index of the first occurrence of find at or after start that begins and
// ends on whole characters (a trail byte never starts or ends a match); npos when
// there is none.
template <typename Char>
std::size_t FindTextFrom(std::basic_string_view<Char> text, std::basic_string_view<Char> find, std::size_t start) {
  for (std::size_t i = start; i + find.size() <= text.size(); ++i) {
    if (text.compare(i, find.size(), find) == 0) {
      std::size_t end = i;
      while (end < i + find.size()) end += IsLeadByte(text[end]) ? 2 : 1;
      if (end == i + find.size()) return i;
    }
    if (IsLeadByte(text[i])) ++i;
  }
  return std::basic_string_view<Char>::npos;
}

// The length of the longest start of text, at most limit units, that ends on a
// whole character: a lead byte and its trail, or a UTF-16 surrogate pair, stay
// together.
template <typename Char>
std::size_t WholeCharacterLength(std::basic_string_view<Char> text, std::size_t limit) {
  const auto opensPair = [](Char c) {
    if constexpr (sizeof(Char) == 1) {
      return IsLeadByte(c);
    } else {
      return c >= 0xD800 && c <= 0xDBFF;
    }
  };
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t width = opensPair(text[end]) && end + 1 < text.size() ? 2 : 1;
    if (end + width > limit) break;
    end += width;
  }
  return end;
}

// The length of a path's folder part: up to and including its last separator.
template <typename Char>
std::size_t FolderPartLength(std::basic_string_view<Char> path) {
  std::size_t end = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == Char('\\') || path[i] == Char('/')) {
      end = i + 1;
    } else if (IsLeadByte(path[i])) {
      ++i;
    }
  }
  return end;
}

// Comma-separated fields with RFC 4180 quoting: a field that begins with a
// double quote runs to the closing quote ("" stands for one quote) and whatever
// follows up to the next comma is appended; a quote never closed takes the rest.
template <typename Char>
std::vector<std::basic_string<Char>> SplitCsvFields(std::basic_string_view<Char> line) {
  std::vector<std::basic_string<Char>> fields;
  std::size_t i = 0;
  while (true) {
    std::basic_string<Char> field;
    if (i < line.size() && line[i] == Char('"')) {
      ++i;
      while (i < line.size()) {
        if (line[i] == Char('"')) {
          if (i + 1 < line.size() && line[i + 1] == Char('"')) {
            field.push_back(Char('"'));
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field.push_back(line[i++]);
      }
    }
    while (i < line.size() && line[i] != Char(',')) field.push_back(line[i++]);
    fields.push_back(std::move(field));
    if (i >= line.size()) break;
    ++i;  // the comma: a field follows, empty when the line ends here
  }
  return fields;
}

// The words between runs of blanks.
template <typename Char>
std::vector<std::basic_string<Char>> SplitWords(std::basic_string_view<Char> text) {
  std::vector<std::basic_string<Char>> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == Char(' ')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != Char(' ')) ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

// Fields between every occurrence of the separator, empty fields kept.
template <typename Char>
std::vector<std::basic_string<Char>> SplitAt(std::basic_string_view<Char> text, Char separator) {
  std::vector<std::basic_string<Char>> fields;
  std::size_t start = 0;
  while (true) {
    const int at = FindCharFrom(text, separator, start);
    if (at < 0) break;
    fields.emplace_back(text.substr(start, at - start));
    start = static_cast<std::size_t>(at) + 1;
  }
  fields.emplace_back(text.substr(start));
  return fields;
}

// A path as drive ("X:"), folder (up to its last separator), name and extension
// (from the name's last "."), as the system's path splitting gives them.
template <typename Char>
std::vector<std::basic_string<Char>> SplitPathParts(std::basic_string_view<Char> path) {
  std::basic_string_view<Char> drive;
  if (path.size() >= 2 && path[1] == Char(':') && !IsLeadByte(path[0])) {
    drive = path.substr(0, 2);
    path.remove_prefix(2);
  }
  std::size_t folderEnd = 0, dot = std::basic_string_view<Char>::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == Char('\\') || path[i] == Char('/')) {
      folderEnd = i + 1;
      dot = std::basic_string_view<Char>::npos;
    } else if (path[i] == Char('.')) {
      dot = i;
    } else if (IsLeadByte(path[i])) {
      ++i;
    }
  }
  if (dot == std::basic_string_view<Char>::npos) dot = path.size();
  return {std::basic_string<Char>(drive), std::basic_string<Char>(path.substr(0, folderEnd)),
          std::basic_string<Char>(path.substr(folderEnd, dot - folderEnd)),
          std::basic_string<Char>(path.substr(dot))};
}
