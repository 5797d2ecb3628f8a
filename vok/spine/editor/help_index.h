#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text_fields.h"
#include "vok/spine/text_lines.h"

// The help index "chmIndex.dat": command names and their topics in the help file.
template <typename Char>
struct HelpTopic {
  std::basic_string<Char> command;
  std::basic_string<Char> topic;
};

// Lines are read in pieces of 127 characters. A "//" line is a comment; a piece
// of three characters or fewer, its line end counted, is passed over. A line of
// one word is its own topic.
template <typename Char>
std::vector<HelpTopic<Char>> ParseHelpIndex(std::basic_string_view<Char> fileText) {
  const std::basic_string<Char> text = TextModeNewlines(fileText);
  std::vector<HelpTopic<Char>> topics;
  for (const auto& piece : LinePieces<Char>(text, 127)) {
    const auto line = piece.text;
    if (line.size() >= 2 && line[0] == Char('/') && line[1] == Char('/')) continue;
    if (line.size() <= 3) continue;
    const auto body = WithoutLineEnd(line);
    const auto words = BlankWords(body, 2);
    HelpTopic<Char> entry;
    if (!words.empty()) entry.command = words[0];
    entry.topic = words.size() == 2 ? words[1] : body;
    topics.push_back(std::move(entry));
  }
  return topics;
}

// The viewer's address of a topic: the help file, the topic page (with the
// command's own page below a topic without a folder) and the help window "vok".
template <typename Char>
std::basic_string<Char> HelpAddress(std::basic_string_view<Char> helpFile, const HelpTopic<Char>& entry) {
  auto text = [](const char* ascii) { return std::basic_string<Char>(ascii, ascii + std::char_traits<char>::length(ascii)); };
  std::basic_string<Char> address(helpFile);
  address += text("::/htm\\c");
  address += entry.topic;
  if (FindCharFrom<Char>(entry.topic, Char('\\'), 0) < 0) {
    address += Char('\\');
    address += entry.command;
  }
  address += text(".htm>vok");
  return address;
}
