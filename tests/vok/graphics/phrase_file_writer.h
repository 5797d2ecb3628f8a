#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds phrase-library files of either layout for tests: 8-bit (24-byte
// entries, 17-byte phrases) or UTF-16 (40-byte entries, 17-unit phrases).
class PhraseFileWriter {
 public:
  explicit PhraseFileWriter(bool wide) : wide_(wide), bytes_(wide ? 2000 : 1200, '\0') {}

  // Sets entry i; its block of phrases is appended to the file.
  void Category(int i, int flag, const std::u16string& name, const std::vector<std::u16string>& phrases) {
    const std::size_t at = i * EntrySize();
    Put16(at, static_cast<std::uint16_t>(flag));
    PutText(at + 2, name, wide_ ? 17 : 18);
    const std::size_t block = bytes_.size();
    Put32(at + (wide_ ? 36 : 20), static_cast<std::uint32_t>(block));
    bytes_.resize(block + 100 * 17 * Unit(), '\0');
    for (std::size_t p = 0; p < phrases.size(); ++p) PutText(block + p * 17 * Unit(), phrases[p], 17);
  }
  // Writes the raw offset of entry i.
  void Offset(int i, std::uint32_t offset) { Put32(i * EntrySize() + (wide_ ? 36 : 20), offset); }
  std::string& Bytes() { return bytes_; }

 private:
  std::size_t EntrySize() const { return wide_ ? 40 : 24; }
  std::size_t Unit() const { return wide_ ? 2 : 1; }
  void Put16(std::size_t at, std::uint16_t v) {
    bytes_[at] = static_cast<char>(v & 0xFF);
    bytes_[at + 1] = static_cast<char>(v >> 8);
  }
  void Put32(std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes_[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
  }
  // Fills the field with the text, cut to the field (no terminator when it fills it).
  // The 8-bit layout takes the units as bytes (tests use ASCII there or raw bytes).
  void PutText(std::size_t at, const std::u16string& text, std::size_t units) {
    for (std::size_t k = 0; k < text.size() && k < units; ++k) {
      if (wide_) {
        Put16(at + 2 * k, text[k]);
      } else {
        bytes_[at + k] = static_cast<char>(text[k]);
      }
    }
  }

  bool wide_;
  std::string bytes_;
};
