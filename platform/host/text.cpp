/*
 * Converts between the build's host text type and UTF-8 or code page 936, and changes the case of
 * ASCII letters. In a UTF-16 build each conversion passes through UTF-8; in an 8-bit build, host
 * text already is code page 936.
 */
#include "platform/host/text.h"

#include <type_traits>

#include "platform/win/code_page_936.h"
#include "platform/win/codepage.h"

HostString HostFromUtf8(std::string_view utf8) {
#if HOST_UNICODE
  return win::Utf8ToUtf16(utf8);
#else
  return win::Utf8ToCp936Escaped(utf8);
#endif
}

std::string HostToUtf8(HostStringView text) {
#if HOST_UNICODE
  return win::Utf16ToUtf8(text);
#else
  return win::Cp936EscapedToUtf8(text);
#endif
}

HostString HostFromCp936(std::string_view bytes) {
#if HOST_UNICODE
  return win::Utf8ToUtf16(win::Cp936ToUtf8(bytes));
#else
  return HostString(bytes);
#endif
}

std::string HostToCp936(HostStringView text) {
#if HOST_UNICODE
  return win::Utf8ToCp936(win::Utf16ToUtf8(text));
#else
  return std::string(text);
#endif
}

namespace {

// A two-byte character of code page 936 is stepped over whole: its trail byte may
// look like an ASCII letter.
template <typename Map>
HostString MapAscii(HostStringView text, Map map) {
  HostString out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    auto unit = static_cast<std::make_unsigned_t<ACHAR>>(out[i]);
    // The lead byte is skipped here and its trail byte by the loop's own increment. UTF-16 builds
    // never take this branch.
    if (!HOST_UNICODE && win::IsLeadByte(static_cast<unsigned char>(unit))) {
      ++i;
      continue;
    }
    out[i] = map(out[i]);
  }
  return out;
}

}  // namespace

HostString HostUpper(HostStringView text) {
  return MapAscii(text, [](ACHAR c) { return (c >= 'a' && c <= 'z') ? ACHAR(c - 'a' + 'A') : c; });
}

HostString HostLower(HostStringView text) {
  return MapAscii(text, [](ACHAR c) { return (c >= 'A' && c <= 'Z') ? ACHAR(c - 'A' + 'a') : c; });
}

bool HostEqualNoCase(HostStringView a, HostStringView b) {
  // Comparing lengths first avoids both copies when they differ. Casing keeps the length, so equal
  // uppercase forms mean a case-blind match.
  return a.size() == b.size() && HostUpper(a) == HostUpper(b);
}
