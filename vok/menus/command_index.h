#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/text.h"
#include "vok/spine/text_lines.h"

// The command index "vokindx.dat": one record per line, in pieces of 49
// characters, of four blank-separated words (command, a field the module never
// reads, label, flag). A line without a word ends the index, as the empty command
// of the record after the last one does.
template <typename Char>
struct CommandRecord {
  std::basic_string<Char> command;
  std::basic_string<Char> second;
  std::basic_string<Char> label;
  std::basic_string<Char> flag;
};

template <typename Char>
std::vector<CommandRecord<Char>> ParseCommandIndex(std::basic_string_view<Char> fileText) {
  const std::basic_string<Char> text = TextModeNewlines(fileText);
  std::vector<CommandRecord<Char>> records;
  for (const auto& piece : LinePieces<Char>(text, 49)) {
    const auto words = BlankWords(piece.text, 4);
    if (words.empty()) {
      if (piece.startsLine) break;
      continue;  // the line end of a line that filled a whole piece
    }
    CommandRecord<Char> record;
    std::basic_string<Char>* fields[] = {&record.command, &record.second, &record.label, &record.flag};
    for (std::size_t i = 0; i < words.size(); ++i) *fields[i] = words[i];
    records.push_back(std::move(record));
  }
  return records;
}

// The ten favourite commands; an entry that begins with "!" names a command of
// the index.
using FavouriteList = std::array<HostString, 10>;

// The favourites of the product's architecture (1) and electrical (5) editions;
// false for any other edition, which has none.
bool DefaultFavourites(int productKind, FavouriteList& out);

// Stores the comma-separated parts of the configured list from the first entry
// on; an empty part (two commas in a row, a comma at either end) names no command
// and is passed over. A list of other than ten parts gives the edition's defaults
// instead.
void LoadFavourites(HostStringView configured, bool entryRead, int productKind, FavouriteList& favourites);

// The (command label) pairs for the product's command lists: each favourite that
// names an unflagged command of the index, then every flagged command in file order.
std::vector<std::pair<HostString, HostString>> CommandListPairs(const FavouriteList& favourites,
                                                                const std::vector<CommandRecord<ACHAR>>& records);
