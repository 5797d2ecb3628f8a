#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vok/spine/text_lines.h"

// The partial menu files that the header of a customization (CUI) file names.
// Lines are trimmed; the header runs from a "<Header>" line to a "</Header>" line
// (either in any case), and reading stops at the latter even before a header.
template <typename Char>
std::vector<std::basic_string<Char>> PartialMenuFiles(std::basic_string_view<Char> fileText) {
  using View = std::basic_string_view<Char>;
  auto equalNoCase = [](View a, std::string_view ascii) {
    if (a.size() != ascii.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      Char c = a[i];
      if (c >= Char('A') && c <= Char('Z')) c = Char(c - 'A' + 'a');
      char d = ascii[i];
      if (d >= 'A' && d <= 'Z') d = static_cast<char>(d - 'A' + 'a');
      if (c != Char(d)) return false;
    }
    return true;
  };
  constexpr std::string_view openTag = "<PartialMenuFile>";
  constexpr std::string_view closeTag = "</PartialMenuFile>";
  const std::basic_string<Char> close(closeTag.begin(), closeTag.end());
  const std::basic_string<Char> text = TextModeNewlines(fileText);

  std::vector<std::basic_string<Char>> files;
  bool inHeader = false;
  for (View rest = text; !rest.empty();) {
    const std::size_t end = rest.find(Char('\n'));
    View line = rest.substr(0, end);
    rest.remove_prefix(end == View::npos ? rest.size() : end + 1);
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    if (equalNoCase(line, "</Header>")) break;
    if (equalNoCase(line, "<Header>")) inHeader = true;
    if (!inHeader || line.size() < openTag.size() || !equalNoCase(line.substr(0, openTag.size()), openTag)) continue;
    const View name = line.substr(openTag.size());
    const std::size_t closeAt = name.find(close);
    files.emplace_back(closeAt == View::npos ? View() : name.substr(0, closeAt));
  }
  return files;
}
