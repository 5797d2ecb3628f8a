/*
 * Reads and rewrites slide libraries held as bytes in memory. Every edit takes the same path:
 * ReadSlideDirectory parses the header and directory, and Pieces turns each entry into a name and
 * a view of its data, refusing damaged directories. The edit then changes that list, and
 * BuildLibrary lays out a fresh head whose slide views still point into the input. The Parts
 * functions return that layout and the others join it into one string, so the input bytes must
 * outlive any SlideLibraryParts made from them.
 */
#include "vok/graphics/slide_library.h"

#include <cstdlib>
#include <limits>

#include "common/byte_reader.h"

namespace {

// One slide of a library being rebuilt: its name and bytes.
struct SlidePiece {
  std::string_view name;
  std::string_view data;
};

// Writes v as four bytes, least significant first: 0x120 becomes 20 01 00 00.
void PutU32LE(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Lays the pieces out as a library: header, entries, end marker, data. The data
// of each slide is stored whole, so every offset is the sum of the sizes before it.
std::optional<SlideLibraryParts> BuildLibrary(const std::vector<SlidePiece>& pieces) {
  SlideLibraryParts parts;
  parts.head = SlideLibraryHeader();
  // The first slide starts after the header, one entry per piece and the end marker. For two
  // pieces that is 32 + 36 * 3 = 140, and if the first slide is 100 bytes the second entry gets
  // 240.
  std::size_t offset = kSlideLibraryHeaderSize + kSlideEntrySize * (pieces.size() + 1);
  for (const SlidePiece& piece : pieces) {
    // Each offset is checked before it is written to its 32-bit field, so a library that grows too
    // large yields nothing rather than a wrapped offset.
    if (offset > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    // Names are cut to the 32 bytes before the offset and NUL-padded to fill them.
    const std::string_view name = piece.name.substr(0, kSlideEntrySize - 4);
    parts.head += name;
    parts.head.append(kSlideEntrySize - 4 - name.size(), '\0');
    PutU32LE(parts.head, static_cast<std::uint32_t>(offset));
    offset += piece.data.size();
    parts.slides.push_back(piece.data);
  }
  if (offset - 1 > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  // This all-zero entry is the end marker that ReadSlideDirectory stops at.
  parts.head.append(kSlideEntrySize, '\0');
  return parts;
}

// A failed layout passes through as nothing, so the string-returning edits fail exactly when their
// Parts functions do.
std::optional<std::string> Joined(const std::optional<SlideLibraryParts>& parts) {
  if (!parts) return std::nullopt;
  return parts->Joined();
}

// The slides of a library as pieces; nothing when its directory cannot be trusted
// for moving data.
std::optional<std::vector<SlidePiece>> Pieces(std::string_view library, const SlideDirectory& dir) {
  // With valid offsets, each one lies between dataStart and the file size and is never below the
  // one before, so every SlideData call below returns a value and the dereference holds.
  if (!dir.offsetsValid || !dir.hasEndMarker) return std::nullopt;
  std::vector<SlidePiece> pieces;
  for (std::size_t i = 0; i < dir.entries.size(); ++i) {
    pieces.push_back({dir.entries[i].name, *SlideData(library, dir, i)});
  }
  return pieces;
}

// New names must be non-empty, at most 31 bytes and free of NUL, so each is stored whole and still
// has at least one NUL pad in its 32-byte field.
bool FitsEntry(std::string_view name) {
  return !name.empty() && name.size() <= kSlideNameMax && name.find('\0') == std::string_view::npos;
}

}  // namespace

std::string SlideLibraryHeader() {
  // The fixed 32 bytes are the text line, an end-of-file byte and four NULs, and
  // ReadSlideDirectory requires exactly these bytes.
  std::string header = "AutoCAD Slide Library 1.0\r\n\x1A";
  header.append(4, '\0');
  return header;
}

std::optional<SlideDirectory> ReadSlideDirectory(std::string_view library) {
  ByteReader reader(AsBytes(library));
  const std::string header = SlideLibraryHeader();
  if (!reader.Expect(AsBytes(header))) return std::nullopt;
  SlideDirectory dir;
  std::span<const std::uint8_t> raw;
  // Each 36-byte entry is read whole, and one whose first name byte is zero is the end marker. A
  // file that ends inside the directory just stops the loop, leaving hasEndMarker false.
  while (reader.Span(kSlideEntrySize, raw)) {
    if (raw[0] == 0) {
      dir.hasEndMarker = true;
      break;
    }
    ByteReader fields(raw);
    SlideEntry entry;
    fields.CString(kSlideEntrySize - 4, entry.name);
    fields.U32LE(entry.offset);
    dir.entries.push_back(std::move(entry));
  }
  dir.dataStart = reader.Position();
  std::size_t floor = dir.dataStart;
  dir.offsetsValid = true;
  // Offsets are checked in directory order: the first must be at least dataStart, each later one
  // at least its predecessor, and all at most the file size. Equal offsets, which mean empty
  // slides, pass.
  for (const SlideEntry& entry : dir.entries) {
    if (entry.offset < floor || entry.offset > library.size()) {
      dir.offsetsValid = false;
      break;
    }
    floor = entry.offset;
  }
  return dir;
}

// The search is linear and compares bytes exactly, so with duplicate names the first entry wins.
std::optional<std::size_t> FindSlideEntry(const SlideDirectory& dir, std::string_view name) {
  for (std::size_t i = 0; i < dir.entries.size(); ++i) {
    if (dir.entries[i].name == name) return i;
  }
  return std::nullopt;
}

// Only the second byte counts: "A1X" and "B1Y" are one group, and every name of one byte or none
// is in the group of any key of one byte or none.
bool InSlideGroup(std::string_view name, std::string_view key) {
  const char a = name.size() > 1 ? name[1] : '\0';
  const char b = key.size() > 1 ? key[1] : '\0';
  return a == b;
}

std::size_t CountSlideGroup(const SlideDirectory& dir, std::string_view key) {
  std::size_t n = 0;
  for (const SlideEntry& entry : dir.entries) n += InSlideGroup(entry.name, key) ? 1 : 0;
  return n;
}

std::optional<std::string_view> SlideData(std::string_view library, const SlideDirectory& dir,
                                          std::size_t index) {
  if (index >= dir.entries.size()) return std::nullopt;
  // A slide runs to the next entry's offset, and the last slide to the end of the file. The bounds
  // are checked here too, so a directory that failed offsetsValid gets nothing rather than a bad
  // range.
  const std::size_t begin = dir.entries[index].offset;
  const std::size_t end =
      index + 1 < dir.entries.size() ? dir.entries[index + 1].offset : library.size();
  if (begin < dir.dataStart || begin > end || end > library.size()) return std::nullopt;
  return library.substr(begin, end - begin);
}

std::string SlideLibraryParts::Joined() const {
  // The total is summed first so the output string is allocated once.
  std::size_t size = head.size();
  for (std::string_view slide : slides) size += slide.size();
  std::string out;
  out.reserve(size);
  out += head;
  for (std::string_view slide : slides) out += slide;
  return out;
}

std::optional<SlideLibraryParts> PutSlideParts(std::string_view library, std::string_view name,
                                               std::string_view slide) {
  if (!FitsEntry(name)) return std::nullopt;
  // An empty library becomes a new one holding just this slide. A non-empty one must parse and
  // have a usable directory.
  if (library.empty()) return BuildLibrary({{name, slide}});
  const auto dir = ReadSlideDirectory(library);
  if (!dir) return std::nullopt;
  auto pieces = Pieces(library, *dir);
  if (!pieces) return std::nullopt;
  // A replaced slide keeps its place, while a new name goes last. With duplicate names, only the
  // first entry is replaced.
  if (const auto at = FindSlideEntry(*dir, name)) {
    (*pieces)[*at].data = slide;
  } else {
    pieces->push_back({name, slide});
  }
  return BuildLibrary(*pieces);
}

std::optional<std::string> PutSlide(std::string_view library, std::string_view name,
                                    std::string_view slide) {
  return Joined(PutSlideParts(library, name, slide));
}

std::optional<SlideLibraryParts> RemoveSlideParts(std::string_view library, std::string_view name) {
  const auto dir = ReadSlideDirectory(library);
  if (!dir) return std::nullopt;
  const auto at = FindSlideEntry(*dir, name);
  auto pieces = Pieces(library, *dir);
  // Both the entry and a usable directory are needed, and only the first entry of that name is
  // removed.
  if (!at || !pieces) return std::nullopt;
  pieces->erase(pieces->begin() + static_cast<std::ptrdiff_t>(*at));
  return BuildLibrary(*pieces);
}

std::optional<std::string> RemoveSlide(std::string_view library, std::string_view name) {
  return Joined(RemoveSlideParts(library, name));
}

std::optional<SlideLibraryParts> RemoveSlideGroupParts(std::string_view library, std::string_view key,
                                                       std::vector<std::string>& removed) {
  // Cleared first, so names from an earlier call never remain.
  removed.clear();
  const auto dir = ReadSlideDirectory(library);
  // An empty group yields nothing, the same as a damaged library.
  if (!dir || CountSlideGroup(*dir, key) == 0) return std::nullopt;
  const auto pieces = Pieces(library, *dir);
  if (!pieces) return std::nullopt;
  std::vector<SlidePiece> kept;
  for (const SlidePiece& piece : *pieces) {
    if (InSlideGroup(piece.name, key)) {
      removed.emplace_back(piece.name);
    } else {
      kept.push_back(piece);
    }
  }
  return BuildLibrary(kept);
}

std::optional<std::string> RemoveSlideGroup(std::string_view library, std::string_view key,
                                            std::vector<std::string>& removed) {
  return Joined(RemoveSlideGroupParts(library, key, removed));
}

std::vector<std::optional<std::string>> SlideGroupByNumber(const SlideDirectory& dir,
                                                           std::string_view key) {
  std::vector<std::optional<std::string>> slots;
  for (const SlideEntry& entry : dir.entries) {
    if (!InSlideGroup(entry.name, key)) continue;
    // The number after the second character, read as far as it goes.
    const std::string tail = entry.name.size() > 2 ? entry.name.substr(2) : std::string();
    // strtoll stops at the first non-digit, so "AB12X" gives 12 and "AB" or "ABX" gives 0.
    const long long number = std::strtoll(tail.c_str(), nullptr, 10);
    if (number < 0) continue;
    // Numbers of 1000 or more share slot 999. The vector grows to the highest index used, with
    // empty slots for the gaps, and a later entry overwrites an earlier one at the same index.
    const std::size_t index = number >= 1000 ? 999 : static_cast<std::size_t>(number);
    if (slots.size() <= index) slots.resize(index + 1);
    slots[index] = entry.name;
  }
  return slots;
}
