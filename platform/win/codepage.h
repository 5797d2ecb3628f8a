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

// Texts of drawing files in any 8-bit code page iconv knows (its name, "CP1252").
// A drawing's texts must come back byte for byte when it is saved, even where
// they are not valid in the code page it names: a byte without a character of
// its own reads as the private-use character U+F700 + byte, which writes back as
// that byte. Characters the code page lacks write as '?'.
bool KnownCodePage(std::string_view codePage);
std::string CodePageToUtf8(std::string_view bytes, std::string_view codePage);
std::string Utf8ToCodePage(std::string_view utf8, std::string_view codePage);

}  // namespace win
