#include "platform/win/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>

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
    const size_t skip = fallback(reinterpret_cast<const unsigned char*>(inPtr), inLeft, bytes);
    inPtr += skip;
    inLeft -= skip;
  }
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

constexpr char32_t kKeptByte = 0xF700;

// A byte without a character of its own, kept as U+F700 + byte (three UTF-8 bytes).
size_t KeepByte(const unsigned char* in, size_t, std::string& out) {
  const char32_t c = kKeptByte + in[0];
  out += static_cast<char>(0xE0 | (c >> 12));
  out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (c & 0x3F));
  return 1;
}

}  // namespace

bool KnownCodePage(std::string_view codePage) { return NamedDescriptor("UTF-8", codePage).valid(); }

std::string CodePageToUtf8(std::string_view bytes, std::string_view codePage) {
  if (IsAscii(bytes)) return std::string(bytes);
  Descriptor& descriptor = NamedDescriptor("UTF-8", codePage);
  if (!descriptor.valid()) return std::string(bytes.size(), '?');
  return Convert<std::string>(descriptor, bytes, KeepByte);
}

std::string Utf8ToCodePage(std::string_view utf8, std::string_view codePage) {
  if (IsAscii(utf8)) return std::string(utf8);
  Descriptor& descriptor = NamedDescriptor(codePage, "UTF-8");
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  std::string out;
  std::size_t start = 0;
  for (std::size_t i = 0; i + 2 < utf8.size(); ++i) {
    // A kept byte is U+F780..U+F7FF: EF 9E 80 .. EF 9F BF.
    if (byte(i) != 0xEF || (byte(i + 1) & 0xFE) != 0x9E || (byte(i + 2) & 0xC0) != 0x80) continue;
    out += Convert<std::string>(descriptor, utf8.substr(start, i - start), Question<char, Utf8Sequence>);
    out += static_cast<char>(0x80 | (byte(i + 1) & 0x01) << 6 | (byte(i + 2) & 0x3F));
    i += 2;
    start = i + 1;
  }
  return out + Convert<std::string>(descriptor, utf8.substr(start), Question<char, Utf8Sequence>);
}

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
