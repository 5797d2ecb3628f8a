/*
 * Builds version-2 slide files for tests in either byte order, one call per record, with each call
 * returning the writer so that calls chain. The constructor writes the header, and every word
 * after it, record codes included, follows the chosen order. Fill can be given a count that
 * differs from its vertices.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vok/graphics/slide_reader.h"

// Writes version-2 slides for tests, in either byte order.
class SldWriter {
 public:
  SldWriter(int width, int height, bool bigEndian = false, int level = 2) : big_(bigEndian) {
    // The literal is taken with its explicit length of 16 characters, and the zero byte after it
    // is appended on its own.
    bytes_ = std::string("AutoCAD Slide\r\n\x1A", 16);
    bytes_.push_back('\0');
    bytes_.push_back('V');
    bytes_.push_back(static_cast<char>(level));
    Word(width);
    Word(height);
    bytes_.append(4, '\0');  // aspect ratio
    Word(0);                 // hardware fill
    Word(0x1234);
  }
  SldWriter& Word(int w) {
    // Only the low 16 bits of w are written.
    const char hi = static_cast<char>((w >> 8) & 0xFF), lo = static_cast<char>(w & 0xFF);
    bytes_ += big_ ? std::string{hi, lo} : std::string{lo, hi};
    return *this;
  }
  SldWriter& Byte(int b) {
    bytes_.push_back(static_cast<char>(b));
    return *this;
  }
  SldWriter& Vector(int fx, int fy, int tx, int ty) { return Word(fx).Word(fy).Word(tx).Word(ty); }
  SldWriter& Offset(int dx, int dy) { return Word(0xFE00 | (dx & 0xFF)).Byte(dy); }
  SldWriter& Common(int dx0, int dy0, int dx1, int dy1) {
    return Word(0xFB00 | (dx0 & 0xFF)).Byte(dy0).Byte(dx1).Byte(dy1);
  }
  SldWriter& Colour(int n) { return Word(0xFF00 | n); }
  SldWriter& Fill(const std::vector<SlidePixel>& vertices, int count = -1) {
    Word(0xFD00).Word(count < 0 ? static_cast<int>(vertices.size()) : count).Word(0);
    for (const SlidePixel& p : vertices) Word(0xFD00).Word(p.x).Word(p.y);
    return *this;
  }
  SldWriter& End() { return Word(0xFC00); }
  const std::string& Bytes() const { return bytes_; }

 private:
  bool big_;
  std::string bytes_;
};
