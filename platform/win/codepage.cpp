#include "platform/win/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>

#include "platform/win/hex_digit.h"

namespace win {
namespace {

// One conversion descriptor per direction, opened at first use and kept: opening
// one loads and sets up the converter, which costs far more than most texts do.
// A conversion holds the descriptor's lock, as iconv keeps state in it.
class Descriptor {
 public:
  Descriptor(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Descriptor() {
    if (valid()) iconv_close(cd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }
  std::mutex& lock() { return lock_; }

 private:
  iconv_t cd_;
  std::mutex lock_;
};

// What a conversion puts in place of input it cannot convert: it appends the
// replacement's bytes to the output and answers how many input bytes it stands for.
using Fallback = size_t (*)(const unsigned char* in, size_t left, std::string& out);

// A well-formed UTF-8 sequence is one character, however many bytes it takes; a
// stray or broken byte counts alone.
size_t Utf8Sequence(const unsigned char* in, size_t left) {
  const size_t length = in[0] >= 0xF0 && in[0] <= 0xF4 ? 4 : in[0] >= 0xE0 ? 3 : in[0] >= 0xC2 ? 2 : 1;
  if (length > left || in[0] > 0xF4) return 1;
  for (size_t k = 1; k < length; ++k)
    if ((in[k] & 0xC0) != 0x80) return 1;
  return length;
}

// One '?' of the output's unit for one input character.
template <typename Unit, size_t (*CharacterLength)(const unsigned char*, size_t)>
size_t Question(const unsigned char* in, size_t left, std::string& out) {
  const Unit replacement = '?';
  out.append(reinterpret_cast<const char*>(&replacement), sizeof replacement);
  return std::min(left, CharacterLength(in, left));
}

template <size_t Bytes>
size_t Fixed(const unsigned char*, size_t) {
  return Bytes;
}

// What a conversion still holds, and the bytes that return it to its initial
// state: a decoder may keep its last character back to join it with a combining
// mark that follows (1258), an encoder may stand in a shift (EBCDIC's double
// bytes). Taken before a fallback's bytes and at the end.
void Flush(iconv_t cd, std::string& bytes) {
  char buffer[64];
  char* outPtr = buffer;
  size_t outLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  bytes.append(buffer, outPtr);
}

// Converts through iconv; input the target has no form for goes to the fallback
// and the conversion goes on after it.
template <typename Out>
Out Convert(Descriptor& descriptor, std::string_view in, Fallback fallback) {
  if (!descriptor.valid()) return {};
  const std::lock_guard<std::mutex> hold(descriptor.lock());
  iconv_t cd = descriptor.get();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // the initial shift state
  std::string bytes;
  bytes.reserve(in.size() * 2);
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  while (inLeft > 0) {
    char buffer[1024];
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    const int failure = errno;
    bytes.append(buffer, outPtr);
    if (rc != static_cast<size_t>(-1) || failure == E2BIG) continue;
    Flush(cd, bytes);
    const size_t skip = fallback(reinterpret_cast<const unsigned char*>(inPtr), inLeft, bytes);
    inPtr += skip;
    inLeft -= skip;
  }
  Flush(cd, bytes);
  using Unit = typename Out::value_type;
  Out out(bytes.size() / sizeof(Unit), Unit{});
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(Unit));
  return out;
}

// ASCII reads the same in every encoding converted here, and most texts the host
// converts (names, paths, LISP source) are ASCII only: those are copied unit for
// unit, without iconv and its lock.
template <typename Unit>
bool IsAscii(std::basic_string_view<Unit> text) {
  return std::all_of(text.begin(), text.end(),
                     [](Unit unit) { return static_cast<std::make_unsigned_t<Unit>>(unit) < 0x80; });
}

// Descriptors for code pages named at run time, kept like the fixed ones above.
Descriptor& NamedDescriptor(std::string_view to, std::string_view from) {
  static std::mutex lock;
  static auto* descriptors = new std::map<std::string, std::unique_ptr<Descriptor>, std::less<>>();
  const std::string key = std::string(to) + '<' + std::string(from);
  const std::lock_guard<std::mutex> hold(lock);
  auto& descriptor = (*descriptors)[key];
  if (!descriptor) descriptor = std::make_unique<Descriptor>(std::string(to).c_str(), std::string(from).c_str());
  return *descriptor;
}

// A byte kept as it is reads as U+F700 + byte. Only bytes from 0x80 on are ever
// kept, as ASCII reads as itself in every drawing's code page: no kept byte is a
// line break, a carriage return or a NUL. The characters U+F700..U+F77F, which
// would stand for the others, are never read from a file (their bytes are kept):
// an 8-bit program sees them as escapes and could not hand them back.
constexpr char32_t kKeptByte = 0xF700;
constexpr char32_t kFirstKeptByte = kKeptByte + 0x80;

bool IsKeptByte(char32_t c) { return c >= kFirstKeptByte && c <= kKeptByte + 0xFF; }

// Whether the UTF-8 text holds one of U+F700..U+F77F (EF 9C 80 .. EF 9D BF).
bool HoldsKeptBlockBelowBytes(std::string_view utf8) {
  for (std::size_t at = utf8.find('\xEF'); at != std::string_view::npos && at + 1 < utf8.size();
       at = utf8.find('\xEF', at + 1))
    if ((static_cast<unsigned char>(utf8[at + 1]) & 0xFE) == 0x9C) return true;
  return false;
}

// The byte a kept byte at utf8[at] stands for (U+F780..U+F7FF: EF 9E 80 .. EF 9F
// BF), or -1 where none stands there.
int KeptByteAt(std::string_view utf8, std::size_t at) {
  if (at + 2 >= utf8.size() || static_cast<unsigned char>(utf8[at]) != 0xEF) return -1;
  const auto second = static_cast<unsigned char>(utf8[at + 1]), third = static_cast<unsigned char>(utf8[at + 2]);
  if ((second & 0xFE) != 0x9E || (third & 0xC0) != 0x80) return -1;
  return (second & 0x03) << 6 | (third & 0x3F);
}

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendEscape(char32_t unit, std::string& out) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\U+%04X", static_cast<unsigned>(unit));
  out += buffer;
}

// A character the target lacks as \U+XXXX, one beyond four hex digits as its two
// UTF-16 halves. Bytes that are no UTF-8 go to Broken.
template <Fallback Broken>
size_t Escape(const unsigned char* in, size_t left, std::string& out) {
  const size_t length = Utf8Sequence(in, left);
  char32_t c = length == 1 ? in[0] : in[0] & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) c = c << 6 | (in[k] & 0x3F);
  const char32_t least = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0;
  if ((length == 1 && c >= 0x80) || c < least || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)
    return Broken(in, left, out);
  if (c >= 0x10000) {
    AppendEscape(0xD800 + ((c - 0x10000) >> 10), out);
    AppendEscape(0xDC00 + ((c - 0x10000) & 0x3FF), out);
  } else {
    AppendEscape(c, out);
  }
  return length;
}

size_t SameByte(const unsigned char* in, size_t, std::string& out) {
  out += static_cast<char>(in[0]);
  return 1;
}

// The \U+XXXX at the text's start, or 0: four hex digits of a character that
// an escape stands for, never ASCII nor one of the kept bytes' block. A kept
// byte's escape stands for it only in text the host handed out: in a file it is
// text the file holds, and reading it as the byte would change the file on its
// next save.
char32_t EscapeAt(std::string_view text, bool keptBytes) {
  if (text.size() < 7 || !text.starts_with("\\U+")) return 0;
  char32_t unit = 0;
  for (char digit : text.substr(3, 4)) {
    const int value = HexDigit(digit);
    if (value < 0) return 0;
    unit = unit << 4 | value;
  }
  if (unit < 0x80 || (unit >= kKeptByte && unit <= kKeptByte + 0xFF && !(keptBytes && IsKeptByte(unit)))) return 0;
  return unit;
}

// Escaped characters back to UTF-8; an escape of half a character alone stays as
// it is.
std::string Unescape(std::string text, bool keptBytes) {
  if (text.find("\\U+") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  const std::string_view all(text);
  for (std::size_t i = 0; i < all.size();) {
    const char32_t unit = EscapeAt(all.substr(i), keptBytes);
    const bool high = unit >= 0xD800 && unit < 0xDC00, low = unit >= 0xDC00 && unit < 0xE000;
    const char32_t next = high ? EscapeAt(all.substr(i + 7), keptBytes) : 0;
    if (high && next >= 0xDC00 && next < 0xE000) {
      AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00), out);
      i += 14;
    } else if (unit && !high && !low) {
      AppendUtf8(unit, out);
      i += 7;
    } else {
      out += all[i++];
    }
  }
  return out;
}

// A byte without a character of its own, kept as U+F700 + byte (three UTF-8
// bytes); an ASCII byte is its own character wherever it stands.
size_t KeepByte(const unsigned char* in, size_t, std::string& out) {
  if (in[0] < 0x80) {
    out += static_cast<char>(in[0]);
    return 1;
  }
  const char32_t c = kKeptByte + in[0];
  out += static_cast<char>(0xE0 | (c >> 12));
  out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (c & 0x3F));
  return 1;
}

enum class Run { Read, Cut, Bad };

// How a short run of bytes reads, by iconv alone: whole (its characters in out),
// cut off inside a character, or bad.
Run ReadRun(Descriptor& descriptor, std::string_view in, std::string& out) {
  const std::lock_guard<std::mutex> hold(descriptor.lock());
  iconv_t cd = descriptor.get();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char buffer[64];
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  char* outPtr = buffer;
  size_t outLeft = sizeof buffer;
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
    return errno == EINVAL ? Run::Cut : Run::Bad;
  out.assign(buffer, outPtr);
  Flush(cd, out);
  return Run::Read;
}

// A text read character by character, each taken only where it writes back as
// the bytes it was read from, else its first byte kept: a code page may read two
// byte sequences as one character and write it as one of them (the rows of
// duplicates in 932), and UTF-8 spells the kept bytes' own characters.
std::string ReadByCharacter(Descriptor& descriptor, std::string_view bytes, std::string_view codePage) {
  constexpr std::size_t kLongestCharacter = 4;
  std::string out, character;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t taken = 0;
    for (std::size_t length = 1; length <= kLongestCharacter && at + length <= bytes.size(); ++length) {
      const std::string_view run = bytes.substr(at, length);
      const Run read = ReadRun(descriptor, run, character);
      if (read == Run::Cut) continue;
      if (read == Run::Read && !HoldsKeptBlockBelowBytes(character) && Utf8ToCodePage(character, codePage) == run)
        taken = length;
      break;
    }
    if (taken == 0) {
      taken = KeepByte(reinterpret_cast<const unsigned char*>(bytes.data() + at), 1, out);
    } else {
      out += character;
    }
    at += taken;
  }
  return out;
}

// A file's text in UTF-8 that writes back as the very same bytes.
std::string ReadExactly(std::string_view bytes, std::string_view codePage) {
  Descriptor& descriptor = NamedDescriptor("UTF-8", codePage);
  if (!descriptor.valid()) return std::string(bytes.size(), '?');
  std::string text = Convert<std::string>(descriptor, bytes, KeepByte);
  // Most texts write back as they read in one go; the others are read again with care.
  if (HoldsKeptBlockBelowBytes(text) || Utf8ToCodePage(text, codePage) != bytes)
    text = ReadByCharacter(descriptor, bytes, codePage);
  return text;
}

}  // namespace

bool KnownCodePage(std::string_view codePage) {
  Descriptor& descriptor = NamedDescriptor("UTF-8", codePage);
  if (!descriptor.valid()) return false;
  std::string ascii;
  for (int c = 1; c < 0x80; ++c) ascii += static_cast<char>(c);
  return Convert<std::string>(descriptor, ascii, KeepByte) == ascii;
}

std::string CodePageToUtf8(std::string_view bytes, std::string_view codePage) {
  return FileEscapesToUtf8(CodePageCharactersToUtf8(bytes, codePage));
}

std::string CodePageCharactersToUtf8(std::string_view bytes, std::string_view codePage) {
  if (IsAscii(bytes)) return std::string(bytes);
  return ReadExactly(bytes, codePage);
}

std::string FileEscapesToUtf8(std::string utf8) { return Unescape(std::move(utf8), false); }

std::string EscapeUtf8FilesOwnKeptBlock(std::string_view utf8) {
  if (utf8.find('\xEF') == std::string_view::npos) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    // U+F700..U+F7FF in UTF-8: EF, then 9C..9F, then 80..BF.
    const int lead = KeptByteAt(utf8, i), second = KeptByteAt(utf8, i + 3), third = KeptByteAt(utf8, i + 6);
    if (lead == 0xEF && (second & 0xFC) == 0x9C && (third & 0xC0) == 0x80) {
      AppendEscape(kKeptByte + ((second & 0x03) << 6 | (third & 0x3F)), out);
      i += 9;
    } else {
      out += utf8[i++];
    }
  }
  return out;
}

std::string Utf8FileToUtf8(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  return ReadExactly(bytes, "UTF-8");
}

std::string Utf8ToUtf8File(std::string_view utf8) { return Utf8ToCodePage(utf8, "UTF-8"); }

std::string Utf8ToCodePage(std::string_view utf8, std::string_view codePage) {
  if (IsAscii(utf8)) return std::string(utf8);
  Descriptor& descriptor = NamedDescriptor(codePage, "UTF-8");
  std::string out;
  std::size_t start = 0;
  for (std::size_t i = 0; i + 2 < utf8.size(); ++i) {
    const int kept = KeptByteAt(utf8, i);
    if (kept < 0) continue;
    out += Convert<std::string>(descriptor, utf8.substr(start, i - start), Escape<SameByte>);
    out += static_cast<char>(kept);
    i += 2;
    start = i + 1;
  }
  return out + Convert<std::string>(descriptor, utf8.substr(start), Escape<SameByte>);
}

std::string Utf8ToCp936Escaped(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  static Descriptor descriptor("CP936", "UTF-8");
  return Convert<std::string>(descriptor, utf8, Escape<Question<char, Fixed<1>>>);
}

std::string Cp936EscapedToUtf8(std::string_view bytes) { return Unescape(Cp936ToUtf8(bytes), true); }

bool StartsWithEscape(std::string_view text) { return EscapeAt(text, true) != 0; }

std::string Cp936ToUtf8(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  static Descriptor descriptor("UTF-8", "CP936");
  return Convert<std::string>(descriptor, bytes, Question<char, Fixed<1>>);
}

std::string Utf8ToCp936(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  static Descriptor descriptor("CP936", "UTF-8");
  return Convert<std::string>(descriptor, utf8, Question<char, Utf8Sequence>);
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  if (IsAscii(utf8)) return std::u16string(utf8.begin(), utf8.end());
  static Descriptor descriptor("UTF-16LE", "UTF-8");
  return Convert<std::u16string>(descriptor, utf8, Question<char16_t, Utf8Sequence>);
}

std::string Utf16ToUtf8(std::u16string_view text) {
  if (IsAscii(text)) return std::string(text.begin(), text.end());
  static Descriptor descriptor("UTF-8", "UTF-16LE");
  const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  return Convert<std::string>(descriptor, bytes, Question<char, Fixed<2>>);
}

std::string Cp850ToUtf8(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  static Descriptor descriptor("UTF-8", "CP850");
  return Convert<std::string>(descriptor, bytes, Question<char, Fixed<1>>);
}

std::string Utf8ToCp850(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  static Descriptor descriptor("CP850", "UTF-8");
  return Convert<std::string>(descriptor, utf8, Question<char, Utf8Sequence>);
}

}  // namespace win
