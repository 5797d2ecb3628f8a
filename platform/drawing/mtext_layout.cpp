#include "platform/drawing/mtext_layout.h"

#include <algorithm>
#include <utility>

#include "platform/win/hex_digit.h"

namespace db {
namespace {

enum class Piece { Glyph, EastAsian, Blank, LineEnd, End };

struct Unit {
  Piece piece;
  double width = 0;
};

// The UTF-8 character at `at`, which moves past it; a byte that starts no
// character stands for itself.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
  const unsigned char lead = static_cast<unsigned char>(text[at++]);
  const int trail = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t c = trail ? lead & (0x3F >> trail) : lead;
  for (int k = 0; k < trail && at < text.size() && (text[at] & 0xC0) == 0x80; ++k)
    c = c << 6 | (static_cast<unsigned char>(text[at++]) & 0x3F);
  return c;
}

// The scripts the host breaks between any two characters: CJK radicals to Yi
// (ideographs, kana, bopomofo, Hangul letters, CJK punctuation), Hangul
// syllables, compatibility ideographs and forms, full-width forms and the
// supplementary ideographs.
bool IsEastAsian(char32_t c) {
  return (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// The value of the hex digits text[at, at + count); -1 when one is none.
long HexAt(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return -1;
  long value = 0;
  for (char digit : text.substr(at, count)) {
    const int v = win::HexDigit(digit);
    if (v < 0) return -1;
    value = value << 4 | v;
  }
  return value;
}

// A stack's parts stand over each other, split at the first "/", "#" or "^"
// that no backslash escapes; `at` moves past the stack's ";".
double StackWidth(std::string_view text, std::size_t& at) {
  double parts[2] = {0, 0};
  int part = 0;
  while (at < text.size() && text[at] != ';') {
    const char c = text[at];
    if (part == 0 && (c == '/' || c == '#' || c == '^')) {
      part = 1;
      ++at;
      continue;
    }
    if (c == '\\' && at + 1 < text.size()) ++at;
    NextCharacter(text, at);
    ++parts[part];
  }
  if (at < text.size()) ++at;
  return std::max(parts[0], parts[1]);
}

// The next piece of the contents from `at`, which moves past it and past any
// formatting before it. A code that should run to ";" and has none runs to the
// end; a backslash before anything that is no code stands for itself.
Unit NextUnit(std::string_view text, std::size_t& at) {
  while (at < text.size()) {
    const char c = text[at];
    if (c == '{' || c == '}') {
      ++at;
      continue;
    }
    if (c == '\n') {
      ++at;
      return {Piece::LineEnd};
    }
    if (c == ' ') {
      ++at;
      return {Piece::Blank, 1};
    }
    if (c != '\\' || at + 1 == text.size()) return {IsEastAsian(NextCharacter(text, at)) ? Piece::EastAsian : Piece::Glyph, 1};
    const char code = text[at + 1];
    at += 2;
    switch (code) {
      case 'P':
        return {Piece::LineEnd};
      case '~':
      case '\\':
      case '{':
      case '}':
        return {Piece::Glyph, 1};
      case 'S':
        return {Piece::Glyph, StackWidth(text, at)};
      case 'L':
      case 'l':
      case 'O':
      case 'o':
      case 'K':
      case 'k':
        continue;
      case 'A':
      case 'C':
      case 'c':
      case 'F':
      case 'f':
      case 'H':
      case 'p':
      case 'Q':
      case 'T':
      case 'W':
        at = std::min(text.find(';', at), text.size());
        if (at < text.size()) ++at;
        continue;
      case 'U':
        if (text.substr(at).starts_with('+')) {
          if (const long unit = HexAt(text, at + 1, 4); unit >= 0) {
            at += 5;
            return {IsEastAsian(static_cast<char32_t>(unit)) ? Piece::EastAsian : Piece::Glyph, 1};
          }
        }
        break;
      case 'M':
        // A double-byte character of an East Asian code page (N picks the page).
        if (text.substr(at).starts_with('+') && HexAt(text, at + 1, 5) >= 0) {
          at += 6;
          return {Piece::EastAsian, 1};
        }
        break;
      default:
        break;
    }
    at -= 1;
    return {Piece::Glyph, 1};
  }
  return {Piece::End};
}

}  // namespace

MtextLines LayOutMtext(std::string_view contents, double columns) {
  MtextLines layout{1, 0};
  // The current line's width up to its last word, the blanks after that word,
  // and the word being read, not yet placed.
  double used = 0, blanks = 0, word = 0;
  bool started = false;  // the line holds a word
  const auto place = [&](double width) {
    if (started && used + blanks + width > columns) {
      ++layout.lines;
      used = width;
    } else {
      used += blanks + width;
    }
    started = true;
    blanks = 0;
    layout.widest = std::max(layout.widest, used);
  };
  for (std::size_t at = 0;;) {
    const Unit unit = NextUnit(contents, at);
    if (unit.piece == Piece::Glyph) {
      word += unit.width;
      continue;
    }
    if (word > 0) place(std::exchange(word, 0.0));
    if (unit.piece == Piece::EastAsian) {
      place(unit.width);
    } else if (unit.piece == Piece::Blank) {
      blanks += unit.width;
    } else {
      // Blanks at the line's end are drawn where they fit.
      if (!started || used + blanks <= columns) used += blanks;
      layout.widest = std::max(layout.widest, used);
      if (unit.piece == Piece::End) return layout;
      ++layout.lines;
      used = blanks = 0;
      started = false;
    }
  }
}

}  // namespace db
