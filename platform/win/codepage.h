#pragma once

#include <string>
#include <string_view>

// Code-page conversions through iconv, independent of the host generation.
// Characters without a form in the target become '?'.
namespace win {

std::string Cp936ToUtf8(std::string_view bytes);
std::string Utf8ToCp936(std::string_view utf8);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);
std::string Cp850ToUtf8(std::string_view bytes);
std::string Utf8ToCp850(std::string_view utf8);

}  // namespace win
