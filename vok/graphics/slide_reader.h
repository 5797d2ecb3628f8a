#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Slides (SLD, version 2): a 31-byte header and 16-bit records. The header's
// test word tells the byte order: when it does not read 0x1234 little-endian,
// every 16-bit word of the file is big-endian; single bytes are never swapped.

struct SlidePixel {
  int x = 0;
  int y = 0;
  bool operator==(const SlidePixel&) const = default;
};

struct SlideRecord {
  enum class Kind {
    Vector,          // from, to (absolute)
    OffsetVector,    // 0xFE: from the last point by delta
    CommonEndpoint,  // 0xFB: from last point + delta to last point + delta2
    Colour,          // 0xFF: colour
    Fill,            // 0xFD: vertices
  };
  Kind kind = Kind::Vector;
  SlidePixel from, to;          // Vector
  SlidePixel delta, delta2;     // OffsetVector (delta), CommonEndpoint (both)
  int colour = 0;               // Colour
  int count = 0;                // Fill: the vertex count the record announced
  std::vector<SlidePixel> vertices;  // Fill: the vertices read, in file order
};

struct Slide {
  int width = 0;   // high x dot
  int height = 0;  // high y dot
  std::vector<SlideRecord> records;
};

// Nothing when the header is not a version-2 slide's, is short, or gives a zero
// width or height. A slide that stops inside a record, or a fill whose vertex
// marker is wrong, ends there; what came before is kept.
std::optional<Slide> ReadSlide(std::span<const std::uint8_t> bytes);
