#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/byte_reader.h"

// One SHX font file held in memory: a shapes file or a unifont (the normal font
// of a text) or a big font. Loading checks every count, length and offset against
// the file's size once, so that a lookup never reads outside the file.
enum class ShxKind { Shapes, Unifont, BigFont };

struct ShxLookup {
  enum Status : std::uint8_t {
    Missing,  // the font has no such code
    Found,
    Broken,   // reaching the code's definition runs into a damaged part of the file
  };
  Status status = Missing;
  // The definition: its NUL-terminated name followed by its shape bytes.
  std::span<const std::uint8_t> definition;
};

// A big font's index: after the header and its ranges, one entry per position,
// the font information first.
struct BigFontIndexEntry {
  std::uint16_t code = 0;
  std::uint16_t length = 0;
  std::uint32_t offset = 0;
};
struct BigFontIndexHead {
  std::int16_t count = 0;      // entries, the information entry included
  std::size_t entriesAt = 0;   // file offset of the information entry
  BigFontIndexEntry info;
};
// Reads from the entry count (offset 27) through the information entry; false
// when a count is negative or short, or the information lies outside the file
// or is shorter than four bytes.
bool ReadBigFontIndexHead(ByteReader& in, BigFontIndexHead& head);
bool ReadBigFontIndexEntry(ByteReader& in, BigFontIndexEntry& entry);

class ShxFont {
 public:
  // A shapes file or a unifont; nothing when the signature is not one of theirs
  // or the scale divisor cannot be used.
  static std::optional<ShxFont> LoadNormal(std::vector<std::uint8_t> bytes);
  // A big font; nothing when the signature is not a big font's.
  static std::optional<ShxFont> LoadBig(std::vector<std::uint8_t> bytes);

  ShxKind Kind() const { return kind_; }
  // Glyph units per text height; never 0.
  int Divisor() const { return divisor_; }
  ShxLookup Find(std::uint16_t code) const;

 private:
  struct Slot {
    std::uint32_t offset = 0;
    std::uint16_t length = 0;
    ShxLookup::Status status = ShxLookup::Missing;
  };

  explicit ShxFont(ShxKind kind, std::vector<std::uint8_t> bytes);
  void LoadShapes();
  void LoadUnifont();
  void LoadBigIndex();
  // Every code not yet placed becomes Broken: a scan for it would run into the
  // damage found at this point of the file.
  void BreakUnplaced(int above);
  void BreakAll() { BreakUnplaced(-1); }
  void Place(std::uint16_t code, std::size_t offset, std::size_t length);

  ShxKind kind_;
  int divisor_ = 0;
  std::vector<std::uint8_t> bytes_;
  std::vector<Slot> slots_;  // one per 16-bit code
};
