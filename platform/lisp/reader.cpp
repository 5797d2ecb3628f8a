/*
 * Turns LISP source text into values, one expression per Read call, keeping the offset in at_ so
 * callers can resume at Position. Read skips blanks and comments through More, then dispatches on
 * the first character to ReadList, ReadString, the quote shorthand or ReadAtom. ReadAtom tries
 * ParseNumber before interning a symbol. Lists and quotes nest under a NestingGuard on depth_, and
 * in 8-bit builds Advance keeps double-byte characters whole.
 */
#include "platform/lisp/reader.h"

#include <charconv>
#include <limits>
#include <string>
#include <type_traits>

#include "platform/lisp/errors.h"
#include "platform/win/code_page_936.h"
#include "platform/win/codepage.h"

namespace lisp {

namespace {

bool IsBlank(ACHAR c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool IsDelimiter(ACHAR c) { return IsBlank(c) || c == '(' || c == ')' || c == '"' || c == ';' || c == '\''; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Numbers follow [+-] (digits [. digits] | . digits) [e [+-] digits]; without a
// point or exponent they are integers, which become reals beyond 32 bits.
Ref ParseNumber(HostStringView token) {
  std::string text;
  for (ACHAR c : token) {
    // Any unit above 127 rules out a number, so the token is read as a symbol.
    if (static_cast<std::make_unsigned_t<ACHAR>>(c) > 127) return nullptr;
    text += static_cast<char>(c);
  }
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  bool integral = true;
  if (i < text.size() && text[i] == '.') {
    integral = false;
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // A lone sign or point has no digits and reads as a symbol; 1. and .5 are both reals.
  if (digits == 0) return nullptr;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    integral = false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    // An e without exponent digits, as in 1e, makes the token a symbol.
    if (exponentDigits == 0) return nullptr;
  }
  if (i != text.size()) return nullptr;
  // text is non-empty here because digits is positive; a leading + is dropped because from_chars
  // does not accept it.
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  const char* last = text.data() + text.size();
  if (integral) {
    long long v = 0;
    auto result = std::from_chars(first, last, v);
    // An integer beyond 32 bits, or beyond long long, falls through to the real parse: 3000000000
    // reads as 3000000000.0.
    if (result.ec == std::errc() && v >= std::numeric_limits<std::int32_t>::min() &&
        v <= std::numeric_limits<std::int32_t>::max())
      return MakeInt(static_cast<std::int32_t>(v));
  }
  double v = 0;
  auto result = std::from_chars(first, last, v);
  // Only a real outside a double's range is an error: 1e999 fails.
  if (result.ec == std::errc::result_out_of_range) Fail("invalid number on input");
  return MakeReal(v);
}

}  // namespace

void Reader::Advance() {
#if !HOST_UNICODE
  const auto byte = static_cast<unsigned char>(source_[at_]);
  if (win::IsLeadByte(byte) && at_ + 1 < source_.size()) {
    at_ += 2;
    return;
  }
#endif
  ++at_;
}

bool Reader::More() {
  while (!AtEnd()) {
    ACHAR c = Peek();
    if (IsBlank(c)) {
      ++at_;
    } else if (c == ';') {
      while (!AtEnd() && Peek() != '\n') Advance();
    } else if (c == '#' && at_ + 1 < source_.size() && source_[at_ + 1] == '|') {
      SkipBlockComment();
    } else {
      return true;
    }
  }
  return false;
}

void Reader::SkipBlockComment() {
  at_ += 2;
  // An unterminated block comment runs to the end of the text.
  while (!AtEnd()) {
    if (Peek() == '|' && at_ + 1 < source_.size() && source_[at_ + 1] == '#') {
      at_ += 2;
      return;
    }
    Advance();
  }
}

Ref Reader::Read() {
  // Reaching the end with no expression left is reported as a malformed list.
  if (!More()) Fail("malformed list on input");
  ACHAR c = Peek();
  if (c == '(') {
    ++at_;
    return ReadList();
  }
  if (c == ')') {
    ++at_;
    Fail("extra right paren on input");
  }
  if (c == '"') {
    ++at_;
    return ReadString();
  }
  if (c == '\'') {
    ++at_;
    NestingGuard guard(depth_);
    Ref quoted = Read();
    // 'x reads as (QUOTE x).
    return Cons(Intern(Ascii("QUOTE")), Cons(std::move(quoted), nullptr));
  }
  return ReadAtom();
}

Ref Reader::ReadList() {
  NestingGuard guard(depth_);
  std::vector<Ref> items;
  while (true) {
    if (!More()) Fail("malformed list on input");
    if (Peek() == ')') {
      ++at_;
      return ListOf(items);
    }
    // A point counts as a dot only before a delimiter or the end, so .5 and .x stay atoms; a dot
    // before any item is read as an ordinary atom.
    const bool dot = Peek() == '.' && (at_ + 1 >= source_.size() || IsDelimiter(source_[at_ + 1]));
    if (dot && !items.empty()) {
      ++at_;
      Ref tail = Read();
      // Exactly one expression may follow the dot: (a . b c) fails.
      if (!More() || Peek() != ')') Fail("malformed list on input");
      ++at_;
      return ListOf(items, std::move(tail));
    }
    items.push_back(Read());
  }
}

Ref Reader::ReadString() {
  HostString text;
  while (true) {
    if (AtEnd()) Fail("malformed string on input");
    ACHAR c = Peek();
    if (c == '"') {
      ++at_;
      return MakeString(std::move(text));
    }
    if (c != '\\') {
      std::size_t start = at_;
      Advance();
      text.append(source_.substr(start, at_ - start));
      continue;
    }
    ++at_;
    if (AtEnd()) Fail("malformed string on input");
    c = Peek();
    // Up to three octal digits form one code: \101 gives code 65, and \0 alone gives 0.
    if (c >= '0' && c <= '7') {
      unsigned code = 0;
      for (int n = 0; n < 3 && !AtEnd() && Peek() >= '0' && Peek() <= '7'; ++n, ++at_)
        code = code * 8 + static_cast<unsigned>(Peek() - '0');
      text += static_cast<ACHAR>(code);
      continue;
    }
    switch (c) {
      case 'n': text += ACHAR('\n'); break;
      case 'r': text += ACHAR('\r'); break;
      case 't': text += ACHAR('\t'); break;
      case 'e': text += ACHAR(27); break;
      default: {
#if !HOST_UNICODE
        // A character the code page lacks, as the 8-bit host hands it over, is
        // one character: kept whole.
        if (win::StartsWithEscape(source_.substr(at_ - 1))) {
          // at_ - 1 is the backslash, so the seven units start there and the skip of six ends just
          // past them.
          text.append(source_.substr(at_ - 1, 7));
          at_ += 6;
          continue;
        }
#endif
        // \\, \" and any other character stand for themselves.
        std::size_t start = at_;
        Advance();
        text.append(source_.substr(start, at_ - start));
        continue;
      }
    }
    // Steps over the letter of a named escape.
    ++at_;
  }
}

Ref Reader::ReadAtom() {
  std::size_t start = at_;
  while (!AtEnd() && !IsDelimiter(Peek())) Advance();
  HostStringView token = source_.substr(start, at_ - start);
  if (Ref number = ParseNumber(token)) return number;
  Ref symbol = Intern(token);
  // The symbol NIL reads as nil, the empty value.
  if (symbol->text == Ascii("NIL")) return nullptr;
  return symbol;
}

}  // namespace lisp
