/*
 * Holds the fixed list of the host's SHX font names and a case-blind lookup over it.
 */
#include "common/host_shx_font_names.h"

#include <algorithm>

const std::array<std::string_view, 39> HostShxFontNames = {
    "complex", "gdt",     "gothice", "gothicg", "gothici", "greekc",  "greeks",  "isocp",
    "isocp2",  "isocp3",  "isoct",   "isoct2",  "isoct3",  "italic",  "italicc", "italict",
    "monotxt", "proxy 1", "proxy 2", "proxy 3", "proxy 4", "proxy 5", "proxy 6", "proxy 7",
    "proxy 8", "proxy 9", "romanc",  "romand",  "romans",  "romant",  "scriptc", "scripts",
    "simplex", "syastro", "symap",   "symath",  "symeteo", "symusic", "txt",
};

bool IsHostShxFontName(std::string_view name) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::any_of(HostShxFontNames.begin(), HostShxFontNames.end(), [&](std::string_view entry) {
    // Only name is lowered, so entries must stay lowercase. "ROMANS" matches, but "Simplex.shx"
    // differs in size and never matches.
    return entry.size() == name.size() &&
           std::equal(entry.begin(), entry.end(), name.begin(),
                      [&](char a, char b) { return a == lower(b); });
  });
}
