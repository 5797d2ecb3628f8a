#pragma once

#include <string>
#include <string_view>

#include "platform/host/export.h"

// The text type of a host generation: 8-bit code-page-936 text for 15 and 16,
// UTF-16 for 17 and 18. HOST_GEN is set per target by the build.
#ifndef HOST_GEN
#error "HOST_GEN must be defined"
#endif

#if HOST_GEN >= 17
#define HOST_UNICODE 1
using ACHAR = char16_t;
#else
#define HOST_UNICODE 0
using ACHAR = char;
#endif

using HostString = std::basic_string<ACHAR>;
using HostStringView = std::basic_string_view<ACHAR>;

// Conversions at the edges: source literals and the console are UTF-8, data files
// code page 936. Characters without a form in the target become '?'.
HOST_API HostString HostFromUtf8(std::string_view utf8);
HOST_API std::string HostToUtf8(HostStringView text);
HOST_API HostString HostFromCp936(std::string_view bytes);
HOST_API std::string HostToCp936(HostStringView text);

// Upper- and lower-casing of ASCII letters only: never touches a trail byte of a
// double-byte character.
HOST_API HostString HostUpper(HostStringView text);
HOST_API HostString HostLower(HostStringView text);
HOST_API bool HostEqualNoCase(HostStringView a, HostStringView b);
