/*
 * Reads a phrase library held in memory in either of two layouts, chosen by a Layout record of
 * sizes, and returns either the names of the categories in use or the phrases of one category.
 * CategoriesInUse walks the fixed header entry by entry and keeps entries whose flag is 2 or more.
 * Names keeps only their names, while Phrases seeks to the first matching category's offset and
 * reads fixed-size phrase fields. The overloaded Field picks 8-bit or 16-bit little-endian text by
 * the string type, so each template serves both layouts.
 */
#include "vok/graphics/phrase_library.h"

#include <algorithm>

#include "common/byte_reader.h"

namespace {

constexpr int kCategories = 50;
constexpr int kPhrases = 100;
constexpr std::size_t kPhraseUnits = 17;

// The two layouts differ only in sizes and in the width of a character.
struct Layout {
  std::size_t entrySize;
  std::size_t nameUnits;
  std::size_t offsetAt;
  std::size_t unitSize;
};
// Narrow: a 2-byte flag plus an 18-byte name ends at byte 20, where the offset sits in a 24-byte
// entry. Wide: the flag plus 17 two-byte units ends at byte 36, in a 40-byte entry.
constexpr Layout kNarrow{24, 18, 20, 1};
constexpr Layout kWide{40, 17, 36, 2};

bool Field(ByteReader& r, std::size_t units, std::string& out) {
  return r.CString(units, out);
}
bool Field(ByteReader& r, std::size_t units, std::u16string& out) {
  return r.CString16LE(units, out);
}

template <typename Text>
struct Category {
  Text name;
  std::uint32_t offset = 0;
};

template <typename Text>
std::vector<Category<Text>> CategoriesInUse(std::span<const std::uint8_t> file, const Layout& layout) {
  std::vector<Category<Text>> out;
  for (int i = 0; i < kCategories; ++i) {
    std::span<const std::uint8_t> raw;
    ByteReader r(file);
    // Each entry is reached by skipping i·entrySize bytes from the file start (narrow entry 3
    // skips 72). A file too short for an entry stops the scan, so it and all later entries count
    // as free.
    if (!r.Skip(i * layout.entrySize) || !r.Span(layout.entrySize, raw)) break;
    ByteReader entry(raw);
    std::int16_t flag;
    Category<Text> c;
    entry.I16LE(flag);
    Field(entry, layout.nameUnits, c.name);
    // Seeking places the offset by the layout, whatever distance the name read advanced.
    entry.Seek(layout.offsetAt);
    entry.U32LE(c.offset);
    // Names of entries whose flag is below 2 are read but dropped.
    if (flag >= 2) out.push_back(std::move(c));
  }
  return out;
}

template <typename Text>
std::vector<Text> Names(std::span<const std::uint8_t> file, const Layout& layout) {
  std::vector<Text> names;
  for (auto& c : CategoriesInUse<Text>(file, layout)) names.push_back(std::move(c.name));
  return names;
}

template <typename Text>
std::vector<Text> Phrases(std::span<const std::uint8_t> file, const Layout& layout,
                          std::basic_string_view<typename Text::value_type> category) {
  std::vector<Text> phrases;
  for (const auto& c : CategoriesInUse<Text>(file, layout)) {
    // Only the first category in use with exactly this name is read; the return inside the loop
    // ends the search.
    if (c.name != category) continue;
    ByteReader r(file);
    if (!r.Seek(c.offset)) return phrases;
    for (int i = 0; i < kPhrases; ++i) {
      // A phrase cut by the end of the file keeps what is there.
      const std::size_t units = std::min(kPhraseUnits, r.Remaining() / layout.unitSize);
      Text phrase;
      // Zero units left or an empty phrase ends the block.
      if (units == 0 || !Field(r, units, phrase) || phrase.empty()) break;
      phrases.push_back(std::move(phrase));
      // A shortened phrase used up the file, so nothing follows it.
      if (units < kPhraseUnits) break;
    }
    return phrases;
  }
  return phrases;
}

}  // namespace

std::vector<std::string> NarrowPhraseCategories(std::span<const std::uint8_t> file) {
  return Names<std::string>(file, kNarrow);
}
std::vector<std::u16string> WidePhraseCategories(std::span<const std::uint8_t> file) {
  return Names<std::u16string>(file, kWide);
}
std::vector<std::string> NarrowPhrases(std::span<const std::uint8_t> file, std::string_view category) {
  return Phrases<std::string>(file, kNarrow, category);
}
std::vector<std::u16string> WidePhrases(std::span<const std::uint8_t> file, std::u16string_view category) {
  return Phrases<std::u16string>(file, kWide, category);
}
