#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Phrase libraries: a header of 50 category entries (a 16-bit flag, a category
// name, a 32-bit offset of the category's phrase block), then blocks of 100
// fixed-size phrases. The 8-bit builds store code-page-936 text in 24-byte
// entries and 17-byte phrases, the UTF-16 builds UTF-16 text in 40-byte entries
// and 17-unit phrases. An entry is in use when its flag is 2 or more.

// The names of the categories in use, in entry order. Entries past the end of
// the file count as free.
std::vector<std::string> NarrowPhraseCategories(std::span<const std::uint8_t> file);
std::vector<std::u16string> WidePhraseCategories(std::span<const std::uint8_t> file);

// The phrases of the first category in use with exactly that name, up to the
// first empty one; phrases past the end of the file count as empty.
std::vector<std::string> NarrowPhrases(std::span<const std::uint8_t> file, std::string_view category);
std::vector<std::u16string> WidePhrases(std::span<const std::uint8_t> file, std::u16string_view category);
