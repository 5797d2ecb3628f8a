/*
 * In UTF-16 builds this converts between the build's text and code page 936, going through UTF-8,
 * into static buffers. There are three 8-bit slots and two wide slots, each 1024 units; slot
 * numbers out of range are clamped to the nearest one.
 */
#include "vok/spine/text_conversion.h"

#if HOST_UNICODE

#include <algorithm>

#include "platform/win/code_page_936.h"
#include "platform/win/codepage.h"

namespace {

constexpr size_t SlotSize = 1024;
char ansiSlots[3][SlotSize];
char16_t wideSlots[2][SlotSize];

// Bytes of a code-page-936 text that fit max without splitting a double-byte character.
size_t AnsiFit(const std::string& text, size_t max) {
  size_t i = 0;
  while (i < text.size()) {
    // For example, with max 1023 a lead byte at 1022 has width 2, and 1024 > 1023 stops the count
    // at 1022.
    size_t width = win::IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + width > max) break;
    i += width;
  }
  // A final lead byte with no trail byte would put i past the end; min caps it at the size.
  return std::min(i, text.size());
}

// UTF-16 units that fit max without splitting a surrogate pair.
size_t WideFit(const std::u16string& text, size_t max) {
  if (text.size() <= max) return text.size();
  size_t n = max;
  // A high surrogate as the last kept unit is dropped, so its pair is not split.
  if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  return n;
}

}  // namespace

const char* WideToAnsi(HostStringView text, int slot) {
  char* buffer = ansiSlots[std::clamp(slot, 0, 2)];
  std::string ansi = win::Utf8ToCp936(win::Utf16ToUtf8(text));
  size_t n = AnsiFit(ansi, SlotSize - 1);
  std::copy_n(ansi.data(), n, buffer);
  buffer[n] = 0;
  return buffer;
}

const char16_t* AnsiToWide(std::string_view text, int slot) {
  char16_t* buffer = wideSlots[std::clamp(slot, 0, 1)];
  std::u16string wide = win::Utf8ToUtf16(win::Cp936ToUtf8(text));
  size_t n = WideFit(wide, SlotSize - 1);
  std::copy_n(wide.data(), n, buffer);
  buffer[n] = 0;
  return buffer;
}

#endif
