#pragma once

#include <string>
#include <string_view>
#include <vector>

// Reading a text file line by line as a C text stream does: "\r\n" becomes "\n",
// and a line longer than the reader's buffer arrives as several pieces, of which
// only the last carries the line end.
template <typename Char>
struct LinePiece {
  std::basic_string_view<Char> text;  // with its "\n" when the line ends here
  bool startsLine = true;             // false for the rest of a line that was cut
};

template <typename Char>
std::basic_string<Char> TextModeNewlines(std::basic_string_view<Char> text) {
  std::basic_string<Char> out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == Char('\r') && i + 1 < text.size() && text[i + 1] == Char('\n'))) out.push_back(text[i]);
  return out;
}

// Pieces of at most maxChars characters each. The views point into text.
template <typename Char>
std::vector<LinePiece<Char>> LinePieces(std::basic_string_view<Char> text, std::size_t maxChars) {
  std::vector<LinePiece<Char>> pieces;
  bool startsLine = true;
  while (!text.empty()) {
    std::size_t end = text.find(Char('\n'));
    const bool ends = end != std::basic_string_view<Char>::npos && end < maxChars;
    const std::size_t length = ends ? end + 1 : std::min(maxChars, text.size());
    pieces.push_back({text.substr(0, length), startsLine});
    startsLine = ends;
    text.remove_prefix(length);
  }
  return pieces;
}

template <typename Char>
bool IsBlank(Char c) {
  return c == Char(' ') || c == Char('\t') || c == Char('\n') || c == Char('\r') || c == Char('\v') ||
         c == Char('\f');
}

// The first maxWords blank-separated words of a line.
template <typename Char>
std::vector<std::basic_string_view<Char>> BlankWords(std::basic_string_view<Char> line, std::size_t maxWords) {
  std::vector<std::basic_string_view<Char>> words;
  std::size_t i = 0;
  while (words.size() < maxWords) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) break;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

template <typename Char>
std::basic_string_view<Char> WithoutLineEnd(std::basic_string_view<Char> line) {
  if (!line.empty() && line.back() == Char('\n')) line.remove_suffix(1);
  return line;
}
