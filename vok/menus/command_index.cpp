/*
 * Builds the product's favourite commands and the command list pairs. LoadFavourites splits the
 * configured comma list into the ten slots, falling back to the edition's defaults.
 * CommandListPairs matches each "!" favourite against the parsed index records, then appends every
 * flagged record.
 */
#include "vok/menus/command_index.h"

#include "common/text_fields.h"

bool DefaultFavourites(int productKind, FavouriteList& out) {
  static const char* const architecture[] = {"!vokcfg", "!zhxzhw", "!zhwbzh", "!hshxq", "!zhzchr",
                                             "!shxchmch", "!zhxchmch", "!qkchmch", "!tkshch", "!wzbzh"};
  static const char* const electrical[] = {"!pibcfg", "!pltaut", "!prmcopy", "!pwireg", "!pwire",
                                           "!slngrd", "!slitsys", "!sins", "!sgpins", "!wzbzh"};
  // For editions other than 1 and 5, out is left unchanged.
  const char* const* names = productKind == 1 ? architecture : productKind == 5 ? electrical : nullptr;
  if (!names) return false;
  // Each table holds exactly as many names as the list has slots.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = HostFromUtf8(names[i]);
  return true;
}

void LoadFavourites(HostStringView configured, bool entryRead, int productKind, FavouriteList& favourites) {
  std::size_t parts = 0;
  if (entryRead) {
    // start may reach the end so that a trailing part is still read. Example: "a,,b" gives the
    // parts a and b, a count of 2.
    for (std::size_t start = 0; start <= configured.size();) {
      const int comma = FindCharFrom<ACHAR>(configured, ACHAR(','), start);
      const std::size_t end = comma < 0 ? configured.size() : static_cast<std::size_t>(comma);
      if (end > start) {
        // Parts beyond ten are counted but not stored, so eleven parts also fall back to the
        // defaults. For an edition without defaults, the parts already stored stay.
        if (parts < favourites.size()) favourites[parts] = HostString(configured.substr(start, end - start));
        ++parts;
      }
      start = end + 1;
    }
  }
  if (parts != favourites.size()) DefaultFavourites(productKind, favourites);
}

std::vector<std::pair<HostString, HostString>> CommandListPairs(const FavouriteList& favourites,
                                                                const std::vector<CommandRecord<ACHAR>>& records) {
  std::vector<std::pair<HostString, HostString>> pairs;
  for (const HostString& favourite : favourites) {
    if (favourite.empty() || favourite[0] != ACHAR('!')) continue;
    const HostStringView name = HostStringView(favourite).substr(1);
    for (const auto& record : records) {
      // The first matching record decides; a flagged match adds nothing here because the second
      // pass lists it.
      if (!HostEqualNoCase(record.command, name)) continue;
      if (record.flag.empty()) pairs.emplace_back(HostString(name), record.label);
      break;
    }
  }
  for (const auto& record : records)
    if (!record.flag.empty()) pairs.emplace_back(record.command, record.label);
  return pairs;
}
