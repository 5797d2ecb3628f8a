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

// Texts of drawing files in any 8-bit code page a drawing can be in (below; its
// iconv name, "CP1252"). A drawing's texts must come back byte for byte when it
// is saved, even where they are not valid in the code page it names: a byte
// without a character of its own, or one of a character that would write back
// as other bytes, reads as the private-use character U+F700 + byte (a kept
// byte), which writes back as that byte, and bytes that are not UTF-8 write as
// they are. Only bytes from 0x80 on are kept, as ASCII reads as itself: no other
// character writes as a line break, a carriage return or a NUL. Characters the
// code page lacks write as escapes (below) and read back.
// A code page a drawing can be in: iconv knows it, and it reads ASCII as ASCII,
// as the file's structure needs (EBCDIC pages do not).
bool KnownCodePage(std::string_view codePage);
std::string CodePageToUtf8(std::string_view bytes, std::string_view codePage);
// The same in two steps: the file's characters as they stand, its escapes as
// text, which write back as the very bytes read; then its escapes read.
std::string CodePageCharactersToUtf8(std::string_view bytes, std::string_view codePage);
std::string FileEscapesToUtf8(std::string utf8);
std::string Utf8ToCodePage(std::string_view utf8, std::string_view codePage);
// The same for drawing files in UTF-8, which need no escapes: bytes that are not
// UTF-8, and the three bytes that spell a kept byte's own character, read as kept
// bytes.
std::string Utf8FileToUtf8(std::string_view bytes);
std::string Utf8ToUtf8File(std::string_view utf8);
// A UTF-8 file's text made ready for an 8-bit file: the characters U+F700..U+F7FF,
// which it holds as the kept bytes of their three UTF-8 bytes, become escapes,
// as every character an 8-bit file's code page lacks is written.
std::string EscapeUtf8FilesOwnKeptBlock(std::string_view utf8);

// 8-bit text carries a character its code page lacks as \U+XXXX (four hex digits;
// one beyond them as its two UTF-16 halves), as the host hands such characters to
// 8-bit code; a kept byte too, so that it comes back as the same byte. Bytes that
// are not UTF-8 become '?'.
std::string Utf8ToCp936Escaped(std::string_view utf8);
std::string Cp936EscapedToUtf8(std::string_view bytes);
// Whether the text starts with such an escape (seven bytes).
bool StartsWithEscape(std::string_view text);

}  // namespace win
