#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Slide libraries (SLB 1.0): a 32-byte header, 36-byte directory entries (a
// NUL-padded name of at most 31 bytes and the 32-bit little-endian offset of the
// slide's data), an all-zero end marker and the slides' SLD bytes in directory
// order. A library is held as its bytes; the edits answer the new bytes and leave
// writing them to the caller, so a library on disk is replaced whole or not at all.

inline constexpr std::size_t kSlideLibraryHeaderSize = 32;
inline constexpr std::size_t kSlideEntrySize = 36;
inline constexpr std::size_t kSlideNameMax = 31;

struct SlideEntry {
  std::string name;
  std::uint32_t offset = 0;
};

struct SlideDirectory {
  std::vector<SlideEntry> entries;
  // Where the slide data begins: just past the end marker (or past the last whole
  // entry when the file ends inside the directory).
  std::size_t dataStart = 0;
  bool hasEndMarker = false;
  // Every offset lies in [dataStart, file size] and none is below its predecessor:
  // only then can slide data be cut out or moved.
  bool offsetsValid = false;
};

std::string SlideLibraryHeader();
// Nothing when the first 32 bytes are not exactly the library header. Short
// reads end the directory as the end marker does.
std::optional<SlideDirectory> ReadSlideDirectory(std::string_view library);

// The index of the entry of that name, or nothing.
std::optional<std::size_t> FindSlideEntry(const SlideDirectory& dir, std::string_view name);
// A group is every entry whose second byte equals the key's second byte (a
// missing byte counts as 0); the bytes are compared as they are, case included.
bool InSlideGroup(std::string_view name, std::string_view key);
std::size_t CountSlideGroup(const SlideDirectory& dir, std::string_view key);
// The slide's bytes: from its offset to the next entry's, or to the end of the file
// for the last one. Nothing when the offsets do not fit the file.
std::optional<std::string_view> SlideData(std::string_view library, const SlideDirectory& dir,
                                          std::size_t index);

// The library with the slide added (as the last entry) or replaced in place. An
// empty library makes a new one. Nothing when the library's header is bad, its
// directory is damaged, the name does not fit an entry or the result would pass
// 32-bit offsets.
std::optional<std::string> PutSlide(std::string_view library, std::string_view name,
                                    std::string_view slide);

// A library laid out but not joined: its head (header, directory and end marker)
// and the bytes of its slides, which still lie where they were read. Written one
// after the other, the parts are the library; a rewrite of a big library then
// copies its slides no more than writing the file does.
struct SlideLibraryParts {
  std::string head;
  std::vector<std::string_view> slides;
  std::string Joined() const;
};
// PutSlide, RemoveSlide and RemoveSlideGroup, answering the parts.
std::optional<SlideLibraryParts> PutSlideParts(std::string_view library, std::string_view name,
                                               std::string_view slide);
std::optional<SlideLibraryParts> RemoveSlideParts(std::string_view library, std::string_view name);
std::optional<SlideLibraryParts> RemoveSlideGroupParts(std::string_view library, std::string_view key,
                                                       std::vector<std::string>& removed);
// The library without the named slide; nothing when it is not there (or as above).
std::optional<std::string> RemoveSlide(std::string_view library, std::string_view name);
// The library without the key's group; removed receives the removed names in
// directory order. Nothing when the group is empty (or as above).
std::optional<std::string> RemoveSlideGroup(std::string_view library, std::string_view key,
                                            std::vector<std::string>& removed);

// The group of the key by number: element i is the name of the group's slide
// whose name carries the number i after its second character (none reads 0, 1000
// and more count as 999, negative numbers are left out); a later entry with the
// same number replaces an earlier one. Empty when nothing matches.
std::vector<std::optional<std::string>> SlideGroupByNumber(const SlideDirectory& dir,
                                                           std::string_view key);
