/*
 * Parses a version-2 slide file into records. ReadSlide checks the fixed identifier and reads the
 * test word to pick the byte order. It then reads width and height and walks 16-bit record words
 * until the end-of-slide word or the end of the bytes. SlideWords applies the chosen byte order to
 * every word, while single bytes pass through unchanged. A truncated record stops the walk, but
 * the records before it are kept.
 */
#include "vok/graphics/slide_reader.h"

#include <array>

#include "common/byte_reader.h"

namespace {

constexpr std::array<std::uint8_t, 19> kSlideId = {'A', 'u', 't', 'o', 'C', 'A', 'D', ' ', 'S', 'l',
                                                   'i', 'd', 'e', '\r', '\n', 0x1A, 0x00, 'V', 2};
constexpr std::uint16_t kFillMarker = 0xFD00;
constexpr std::uint16_t kEndOfSlide = 0xFC00;

class SlideWords {
 public:
  SlideWords(ByteReader& reader, bool bigEndian) : reader_(reader), bigEndian_(bigEndian) {}
  bool Word(std::uint16_t& out) { return reader_.U16(bigEndian_, out); }
  bool Signed(int& out) {
    std::uint16_t w;
    if (!Word(w)) return false;
    // The word is reinterpreted as two's complement, so 0xFFFF reads as -1.
    out = static_cast<std::int16_t>(w);
    return true;
  }
  bool Unsigned(int& out) {
    std::uint16_t w;
    if (!Word(w)) return false;
    out = w;
    return true;
  }
  bool Byte(int& out) {
    std::int8_t b;
    if (!reader_.I8(b)) return false;
    out = b;
    return true;
  }

 private:
  ByteReader& reader_;
  bool bigEndian_;
};

// Reads the vertex records of a fill; false when the slide ends inside them.
bool ReadFill(SlideWords& words, SlideRecord& fill) {
  int y;
  // The count is followed by one word that is read and dropped.
  if (!words.Unsigned(fill.count) || !words.Signed(y)) return false;
  // Every announced vertex is read, also past the four a fill can use, so the
  // records after it are read from where they start.
  for (int i = 0; i < fill.count; ++i) {
    std::uint16_t marker;
    SlidePixel p;
    // Each vertex is the fill marker followed by x and y. Any other word ends the fill, and with
    // it the slide.
    if (!words.Word(marker) || marker != kFillMarker || !words.Signed(p.x) || !words.Signed(p.y)) {
      return false;
    }
    fill.vertices.push_back(p);
  }
  return true;
}

}  // namespace

std::optional<Slide> ReadSlide(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  if (!reader.Expect(kSlideId)) return std::nullopt;
  std::uint16_t testWord;
  // The test word is always read little-endian, and any value other than 0x1234 selects big-endian
  // for every later word.
  if (!reader.Seek(29) || !reader.U16LE(testWord)) return std::nullopt;
  const bool bigEndian = testWord != 0x1234;
  SlideWords words(reader, bigEndian);
  Slide slide;
  // Back at offset 19, width and height are read in the chosen order. A zero is refused because
  // MapSlideToView divides by the height.
  reader.Seek(19);
  if (!words.Unsigned(slide.width) || !words.Unsigned(slide.height)) return std::nullopt;
  if (slide.width == 0 || slide.height == 0) return std::nullopt;
  reader.Seek(31);

  std::uint16_t word;
  while (words.Word(word) && word != kEndOfSlide) {
    SlideRecord record;
    const int high = word >> 8;
    // The low byte is sign-extended: 0xFE05 is an offset vector with delta x 5, and 0xFEFB one
    // with delta x -5.
    const int low = static_cast<std::int8_t>(word & 0xFF);
    // A word below 0x8000 is the from x of an absolute vector, followed by three more words.
    if (word < 0x8000) {
      record.kind = SlideRecord::Kind::Vector;
      record.from.x = word;
      if (!words.Unsigned(record.from.y) || !words.Unsigned(record.to.x) || !words.Unsigned(record.to.y)) break;
    } else if (high == 0xFE) {
      record.kind = SlideRecord::Kind::OffsetVector;
      record.delta.x = low;
      if (!words.Byte(record.delta.y)) break;
    } else if (high == 0xFB) {
      record.kind = SlideRecord::Kind::CommonEndpoint;
      record.delta.x = low;
      if (!words.Byte(record.delta.y) || !words.Byte(record.delta2.x) || !words.Byte(record.delta2.y)) break;
    } else if (high == 0xFF) {
      record.kind = SlideRecord::Kind::Colour;
      record.colour = word & 0xFF;
    } else if (word == kFillMarker) {
      record.kind = SlideRecord::Kind::Fill;
      // A fill of no vertices is kept: it still ends the line being drawn.
      const bool whole = ReadFill(words, record);
      slide.records.push_back(std::move(record));
      if (!whole) break;
      continue;
    } else {
      // Unknown words, including other 0xFD and 0xFC words, are skipped one word at a time.
      continue;
    }
    slide.records.push_back(std::move(record));
  }
  return slide;
}
