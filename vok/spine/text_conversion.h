#pragma once

#include "platform/host/text.h"

// Conversion between the build's text and 8-bit code-page-936 text, into one of
// the module's static slots: a converted text stays valid until the next
// conversion into the same slot. A text longer than a slot (1023 units) is cut at
// a character boundary. The identity in the 8-bit builds.
#if HOST_UNICODE
const char* WideToAnsi(HostStringView text, int slot);
const char16_t* AnsiToWide(std::string_view text, int slot);
#else
inline const char* WideToAnsi(const char* text, int) { return text; }
inline const char* AnsiToWide(const char* text, int) { return text; }
#endif
