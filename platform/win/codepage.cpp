#include "platform/win/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace win {
namespace {

// Converts through iconv; an input sequence without a form in the target becomes
// '?' (in the target's encoding) and the conversion goes on after it.
template <typename Out>
Out Convert(const char* to, const char* from, const char* in, size_t inBytes, size_t unitIn) {
  using Unit = typename Out::value_type;
  Out out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  std::string buffer(inBytes * 4 + 16, '\0');
  char* inPtr = const_cast<char*>(in);
  size_t inLeft = inBytes;
  std::string result;
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    result.append(buffer.data(), buffer.size() - outLeft);
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // Invalid or incomplete input: replace one input unit and go on.
    const Unit replacement = '?';
    result.append(reinterpret_cast<const char*>(&replacement), sizeof(Unit));
    size_t skip = inLeft < unitIn ? inLeft : unitIn;
    inPtr += skip;
    inLeft -= skip;
  }
  iconv_close(cd);
  out.resize(result.size() / sizeof(Unit));
  std::memcpy(out.data(), result.data(), out.size() * sizeof(Unit));
  return out;
}

}  // namespace

std::string Cp936ToUtf8(std::string_view bytes) {
  return Convert<std::string>("UTF-8", "CP936", bytes.data(), bytes.size(), 1);
}

std::string Utf8ToCp936(std::string_view utf8) {
  return Convert<std::string>("CP936", "UTF-8", utf8.data(), utf8.size(), 1);
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  return Convert<std::u16string>("UTF-16LE", "UTF-8", utf8.data(), utf8.size(), 1);
}

std::string Utf16ToUtf8(std::u16string_view text) {
  return Convert<std::string>("UTF-8", "UTF-16LE", reinterpret_cast<const char*>(text.data()),
                              text.size() * 2, 2);
}

std::string Cp850ToUtf8(std::string_view bytes) {
  return Convert<std::string>("UTF-8", "CP850", bytes.data(), bytes.size(), 1);
}

std::string Utf8ToCp850(std::string_view utf8) {
  return Convert<std::string>("CP850", "UTF-8", utf8.data(), utf8.size(), 1);
}

}  // namespace win
