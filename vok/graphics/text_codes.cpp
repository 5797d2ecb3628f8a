/*
 * Converts code page 936 text for code-page-850 fonts in one left-to-right pass. At each position
 * a known \U+ escape becomes one byte, and a double-byte character is either mapped through its
 * table or copied as a pair. Any other byte is copied as it is. Both tables are scanned linearly,
 * and the result is returned only when it differs from the input.
 */
#include "vok/graphics/text_codes.h"

#include <cstdint>

#include "platform/win/code_page_936.h"

namespace {

struct Escape {
  const char* digits;
  std::uint8_t byte;
};

// Each byte is the character's position in code page 850; the prime, which that
// code page lacks, takes the acute accent's place.
constexpr Escape kEscapes[] = {
    {"00F1", 0xA4}, {"00D1", 0xA5}, {"00AA", 0xA6}, {"00BA", 0xA7}, {"00BF", 0xA8}, {"00AE", 0xA9},
    {"00AC", 0xAA}, {"00BD", 0xAB}, {"00BC", 0xAC}, {"00A1", 0xAD}, {"00AB", 0xAE}, {"00BB", 0xAF},
    {"2591", 0xB0}, {"2592", 0xB1}, {"2593", 0xB2}, {"2502", 0xB3}, {"2524", 0xB4}, {"00C2", 0xB6},
    {"00A9", 0xB8}, {"2563", 0xB9}, {"2551", 0xBA}, {"2557", 0xBB}, {"255D", 0xBC}, {"2510", 0xBF},
    {"2514", 0xC0}, {"2534", 0xC1}, {"252C", 0xC2}, {"251C", 0xC3}, {"2500", 0xC4}, {"253C", 0xC5},
    {"00E3", 0xC6}, {"00C3", 0xC7}, {"255A", 0xC8}, {"2554", 0xC9}, {"2569", 0xCA}, {"2566", 0xCB},
    {"2560", 0xCC}, {"2550", 0xCD}, {"256C", 0xCE}, {"00F0", 0xD0}, {"00D0", 0xD1}, {"00CB", 0xD3},
    {"0131", 0xD5}, {"00CE", 0xD7}, {"00CF", 0xD8}, {"2518", 0xD9}, {"250C", 0xDA}, {"2588", 0xDB},
    {"2584", 0xDC}, {"00A6", 0xDD}, {"2580", 0xDF}, {"00DF", 0xE1}, {"00D4", 0xE2}, {"00F5", 0xE4},
    {"00D5", 0xE5}, {"00FE", 0xE7}, {"00DE", 0xE8}, {"00DB", 0xEA}, {"00FD", 0xEC}, {"00DD", 0xED},
    {"2032", 0xEF}, {"00AD", 0xF0}, {"2017", 0xF2}, {"00BE", 0xF3}, {"00B6", 0xF4}, {"00B8", 0xF7},
    {"00B9", 0xFB}, {"00B3", 0xFC}, {"00B2", 0xFD}, {"25A0", 0xFE},
};

struct DoubleByte {
  std::uint8_t lead;
  std::uint8_t trail;
  std::uint8_t byte;
};

constexpr DoubleByte kDoubleBytes[] = {
    {0xA1, 0xE9, 0xBD}, {0xA1, 0xE8, 0xCF}, {0xA1, 0xA5, 0xEE}, {0xA1, 0xC0, 0xF1}, {0xA1, 0xEC, 0xF5},
    {0xA1, 0xC2, 0xF6}, {0xA1, 0xE3, 0xF8}, {0xA1, 0xA7, 0xF9}, {0xA1, 0xA4, 0xFA}, {0xA3, 0xA4, 0xBE},
    {0xA6, 0xCF, 0xE6}, {0xA8, 0xAE, 0xA2}, {0xA8, 0xB2, 0xA3}, {0xA8, 0xA2, 0xB5}, {0xA8, 0xA4, 0xB7},
    {0xA8, 0xBA, 0xD2}, {0xA8, 0xA8, 0xD4}, {0xA8, 0xAA, 0xD6}, {0xA8, 0xAC, 0xDE}, {0xA8, 0xB0, 0xE3},
    {0xA8, 0xB4, 0xEB},
};

// Trail bytes are 0x40 to 0xFE except 0x7F. A lead byte followed by anything else is copied as a
// single byte.
bool IsTrail(std::uint8_t b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

}  // namespace

std::optional<std::string> ConvertTextCodes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // Exactly four characters must follow and match a table entry, case included. Lower-case hex
    // digits, or an escape cut short by the end of the text, find nothing.
    if (text.substr(i, 3) == "\\U+") {
      const std::string_view digits = text.substr(i + 3, 4);
      const Escape* match = nullptr;
      for (const Escape& e : kEscapes) {
        if (digits == e.digits) {
          match = &e;
          break;
        }
      }
      if (match) {
        out.push_back(static_cast<char>(match->byte));
        i += 7;
      } else {
        // An unknown escape keeps its three characters and the scan resumes after them, so the
        // digits are then copied one by one: "\U+12" comes out unchanged.
        out.append("\\U+");
        i += 3;
      }
      continue;
    }
    const auto lead = static_cast<std::uint8_t>(text[i]);
    // A double-byte character is taken whole, so that its trail byte is never
    // read as a backslash or as the lead of another character.
    if (win::IsLeadByte(lead) && i + 1 < text.size() && IsTrail(static_cast<std::uint8_t>(text[i + 1]))) {
      const auto trail = static_cast<std::uint8_t>(text[i + 1]);
      const DoubleByte* match = nullptr;
      for (const DoubleByte& d : kDoubleBytes) {
        if (d.lead == lead && d.trail == trail) {
          match = &d;
          break;
        }
      }
      if (match) {
        out.push_back(static_cast<char>(match->byte));
      } else {
        // A double-byte character with no table entry is copied as both bytes.
        out.append(text.substr(i, 2));
      }
      i += 2;
      continue;
    }
    out.push_back(text[i++]);
  }
  // Nothing is returned when no change was made, which includes empty text.
  if (out == text) return std::nullopt;
  return out;
}
