#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Reads a file's bytes through one checked cursor. Every read first checks that
// enough bytes remain; a failed read answers false, leaves the output untouched
// and does not move the cursor, so a hostile file can never make a parser read
// past its end. Offsets and counts taken from a file go through Seek/Skip, which
// refuse anything beyond the end.
class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  ByteReader(const void* data, std::size_t size)
      : bytes_(static_cast<const std::uint8_t*>(data), size) {}

  std::size_t Size() const { return bytes_.size(); }
  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  std::span<const std::uint8_t> Bytes() const { return bytes_; }

  // Moves to an absolute offset; the end itself is a valid position.
  bool Seek(std::size_t offset) {
    if (offset > bytes_.size()) return false;
    pos_ = offset;
    return true;
  }
  bool Skip(std::size_t count) {
    if (count > Remaining()) return false;
    pos_ += count;
    return true;
  }

  bool U8(std::uint8_t& out) {
    if (Remaining() < 1) return false;
    out = bytes_[pos_++];
    return true;
  }
  bool I8(std::int8_t& out) {
    std::uint8_t v;
    if (!U8(v)) return false;
    out = static_cast<std::int8_t>(v);
    return true;
  }
  bool U16LE(std::uint16_t& out) { return Unsigned(2, false, out); }
  bool U16BE(std::uint16_t& out) { return Unsigned(2, true, out); }
  bool U32LE(std::uint32_t& out) { return Unsigned(4, false, out); }
  bool U32BE(std::uint32_t& out) { return Unsigned(4, true, out); }
  bool I16LE(std::int16_t& out) { return Signed(false, out); }
  bool I16BE(std::int16_t& out) { return Signed(true, out); }
  // A 16-bit word in the given order (big-endian when swapped is true).
  bool U16(bool bigEndian, std::uint16_t& out) { return Unsigned(2, bigEndian, out); }

  // The next count bytes as a view into the buffer.
  bool Span(std::size_t count, std::span<const std::uint8_t>& out) {
    if (count > Remaining()) return false;
    out = bytes_.subspan(pos_, count);
    pos_ += count;
    return true;
  }
  // Whether the next bytes equal expected; takes them only when they do.
  bool Expect(std::span<const std::uint8_t> expected) {
    if (expected.size() > Remaining()) return false;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (bytes_[pos_ + i] != expected[i]) return false;
    }
    pos_ += expected.size();
    return true;
  }

  // A field of exactly fieldSize bytes holding a NUL-terminated text: the text
  // is what precedes the first NUL, or the whole field when it has none.
  bool CString(std::size_t fieldSize, std::string& out) {
    std::span<const std::uint8_t> field;
    if (!Span(fieldSize, field)) return false;
    std::size_t n = 0;
    while (n < field.size() && field[n] != 0) ++n;
    out.assign(reinterpret_cast<const char*>(field.data()), n);
    return true;
  }
  // The same for a field of 16-bit little-endian units.
  bool CString16LE(std::size_t units, std::u16string& out) {
    if (units > Remaining() / 2) return false;
    std::u16string text;
    std::size_t at = pos_;
    for (std::size_t i = 0; i < units; ++i, at += 2) {
      const char16_t c = static_cast<char16_t>(bytes_[at] | (bytes_[at + 1] << 8));
      if (c == 0) break;
      text.push_back(c);
    }
    pos_ += units * 2;
    out = std::move(text);
    return true;
  }

 private:
  template <typename T>
  bool Unsigned(std::size_t n, bool bigEndian, T& out) {
    if (Remaining() < n) return false;
    T v = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t at = bigEndian ? pos_ + i : pos_ + n - 1 - i;
      v = static_cast<T>((v << 8) | bytes_[at]);
    }
    pos_ += n;
    out = v;
    return true;
  }
  bool Signed(bool bigEndian, std::int16_t& out) {
    std::uint16_t v;
    if (!Unsigned(2, bigEndian, v)) return false;
    out = static_cast<std::int16_t>(v);
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// A text's bytes as the byte reader takes them.
inline std::span<const std::uint8_t> AsBytes(std::string_view bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}
